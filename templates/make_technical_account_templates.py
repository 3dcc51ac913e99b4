#!/usr/bin/env python3
"""Builds the templates of a bordereau date's technical accounts beside this script:

- CuentasTecnicas.docx, the account of one reinsurer (or of an intermediary's lines
  without a reinsurer): the addressee, the bordereau's business, class and cedent, and
  the premiums, their commissions, the claims and the balance;
- CuentasTecnica2.docx, an intermediary's accounts: the same heading, and a row per
  reinsurer placed through it, marked with the bookmark "Registres" so that the merge
  writes it once per record.

Their merge fields are the names of the records the program writes for each kind.
Only the standard library is used; running it again gives the same bytes.
"""
from make_contract_templates import PORTRAIT, addressee, document
from make_samples import HERE, paragraph, run, simple_field
from make_settlement_templates import field_row, placement_table, table, write_document

HEADING = [
    ("Bordereau", "NumBorder"),
    ("Negocio", "NomNegoci"),
    ("Business", "NomNegociAngles"),
    ("Ramo", "NomRam"),
    ("Class", "NomRamAngles"),
    ("Cedente / Reinsured", "NomCedent"),
]
TOTALS = [
    ("Primas / Premiums", "TotalPrimes"),
    ("Comisiones / Commissions", "TotalComissions"),
    ("Siniestros / Claims", "TotalSinistres"),
    ("Saldo / Balance", "SaldoFinal"),
]
REINSURER_WIDTHS = [2200, 1700, 1700, 1700, 1700]


def account(totals):
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        *addressee("Reass"),
        paragraph(""),
        paragraph(run("CUENTA TÉCNICA / TECHNICAL ACCOUNT", bold=True), align="center"),
        table([3200, 5800], [field_row(label, field) for label, field in HEADING]),
        paragraph(""),
        totals,
        paragraph(""),
        paragraph(run("Saldo positivo a favor del reasegurador; negativo, a favor de la "
                      "cedente. / A positive balance is due to the reinsurer; a negative "
                      "one, to the reinsured.")),
    ])
    return document(body, PORTRAIT)


if __name__ == "__main__":
    write_document(HERE / "CuentasTecnicas.docx", account(
        table([3200, 5800], [field_row(label, field) for label, field in TOTALS])))
    write_document(HERE / "CuentasTecnica2.docx", account(
        placement_table(REINSURER_WIDTHS,
                        [("Reasegurador / Reinsurer", "NomReasseguradora")] + TOTALS)))
