#!/usr/bin/env python3
"""Builds the templates of the account statements of a bordereau date beside this script:

- CuentasFinancierasCedente.docx, the cedent's account statement: the addressee, the
  bordereau's number, business and branch, and the balance rolled forward (technical
  balance, previous balance, collections and payments, final balance), one record.

Their merge fields are the names of the records the program writes for each kind.
Only the standard library is used; running it again gives the same bytes.
"""
from make_contract_templates import PORTRAIT, addressee, document, table
from make_samples import HERE, paragraph, run, simple_field
from make_settlement_templates import field_row, write_document

BUSINESS = [
    ("Bordereau nº / Bordereau no.", "NumBorder"),
    ("Negocio", "NomNegoci"),
    ("Business", "NomNegociAngles"),
    ("Ramo", "NomRam"),
    ("Class", "NomRamAngles"),
]
BALANCE = [
    ("Saldo técnico / Technical balance", "SaldoTecnic"),
    ("Saldo anterior / Previous balance", "SaldoFinancerAnterior"),
    ("Cobros y pagos / Collections and payments", "TotalCobraments"),
    ("Saldo final / Final balance", "SaldoFinancerFinal"),
]


def cedent_statement():
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        *addressee("Cedent"),
        paragraph(""),
        paragraph(run("CUENTA FINANCIERA / STATEMENT OF ACCOUNT", bold=True), align="center"),
        table([3800, 5200], [field_row(label, field) for label, field in BUSINESS]),
        paragraph(""),
        table([3800, 5200], [field_row(label, field) for label, field in BALANCE]),
        paragraph(""),
        paragraph(run("Les rogamos comprueben el saldo indicado y nos comuniquen cualquier "
                      "diferencia. / Please check the balance shown and let us know of any "
                      "difference.")),
        paragraph(run("Atentamente, / Yours faithfully,")),
    ])
    return document(body, PORTRAIT)


if __name__ == "__main__":
    write_document(HERE / "CuentasFinancierasCedente.docx", cedent_statement())
