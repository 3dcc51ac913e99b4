#!/usr/bin/env python3
"""Builds the templates of the account statements of a bordereau date beside this script:

- CuentasFinancierasCedente.docx, the cedent's account statement: the addressee, the
  bordereau's number, business and branch, and the balance rolled forward (technical
  balance, previous balance, collections and payments, final balance), one record;
- CuentasFinancierasReas.docx, the statement of a reinsurer placed directly or of an
  intermediary's own account: the same, with the cedent's name, one record;
- CuentasFinancierasRea2.docx, an intermediary's statement over the reinsurers behind it:
  a row per reinsurer's account marked with the bookmark "Registres", so that the merge
  writes it once per record.

Their merge fields are the names of the records the program writes for each kind.
Only the standard library is used; running it again gives the same bytes.
"""
from make_contract_templates import PORTRAIT, addressee, dated, document
from make_samples import HERE, paragraph, run
from make_settlement_templates import field_row, placement_table, table, write_document

BUSINESS = [
    ("Bordereau nº / Bordereau no.", "NumBorder"),
    ("Negocio", "NomNegoci"),
    ("Business", "NomNegociAngles"),
    ("Ramo", "NomRam"),
    ("Class", "NomRamAngles"),
]
REINSURER_BUSINESS = BUSINESS + [("Cedente / Reinsured", "NomCedent")]
BALANCE = [
    ("Saldo técnico / Technical balance", "SaldoTecnic"),
    ("Saldo anterior / Previous balance", "SaldoFinancerAnterior"),
    ("Cobros y pagos / Collections and payments", "TotalCobraments"),
    ("Saldo final / Final balance", "SaldoFinancerFinal"),
]
REINSURER_WIDTHS = [2600, 1600, 1600, 1600, 1600]
REINSURER_BALANCES = [("Reasegurador / Reinsurer", "NomReasseguradora")] + BALANCE
# Which way a balance runs: the office keeps each statement from its own side, so that
# what the cedent or the reinsurer owes is positive and what is owed to them negative.
CEDENT_DIRECTION = ("Saldo positivo a nuestro favor; negativo, a favor de la cedente. / "
                    "A positive balance is due to us; a negative one, to the reinsured.")
REINSURER_DIRECTION = ("Saldo positivo a nuestro favor; negativo, a favor del reasegurador. / "
                       "A positive balance is due to us; a negative one, to the reinsurer.")


def statement(suffix, business, balance, direction):
    """The addressee of the suffix's fields, the business, the balance and which way it
    runs."""
    body = "".join([
        dated(),
        *addressee(suffix),
        paragraph(""),
        paragraph(run("CUENTA FINANCIERA / STATEMENT OF ACCOUNT", bold=True), align="center"),
        table([3800, 5200], [field_row(label, field) for label, field in business]),
        paragraph(""),
        balance,
        paragraph(""),
        paragraph(run(direction)),
        paragraph(run("Les rogamos comprueben el saldo indicado y nos comuniquen cualquier "
                      "diferencia. / Please check the balance shown and let us know of any "
                      "difference.")),
        paragraph(run("Atentamente, / Yours faithfully,")),
    ])
    return document(body, PORTRAIT)


def balance_table():
    return table([3800, 5200], [field_row(label, field) for label, field in BALANCE])


if __name__ == "__main__":
    write_document(HERE / "CuentasFinancierasCedente.docx",
                   statement("Cedent", BUSINESS, balance_table(), CEDENT_DIRECTION))
    write_document(HERE / "CuentasFinancierasReas.docx",
                   statement("Reass", REINSURER_BUSINESS, balance_table(), REINSURER_DIRECTION))
    write_document(HERE / "CuentasFinancierasRea2.docx",
                   statement("Reass", REINSURER_BUSINESS,
                             placement_table(REINSURER_WIDTHS, REINSURER_BALANCES),
                             REINSURER_DIRECTION))
