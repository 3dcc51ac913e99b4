#!/usr/bin/env python3
"""Builds the template of the premium-payment notice beside this script:

- AvisoPagoPrima.docx, the letter reminding a cedent (or the contract's producer)
  of a premium falling due: the addressee, the contract, the insured, the due date
  and the movement's total once, and a row per breakdown row of the movement (the
  reinsurer and its share of the premium), marked with the bookmark "Registres".

Its merge fields are the names of the records the program writes for a notice.
Only the standard library is used; running it again gives the same bytes.
"""
from make_contract_templates import PORTRAIT, addressee, document
from make_samples import HERE, paragraph, run, simple_field
from make_settlement_templates import field_row, placement_table, table, write_document

NOTICE_TERMS = [
    ("Contrato / Contract", "Codi"),
    ("Asegurado / Insured", "Assegurat"),
    ("Vencimiento / Due date", "DataVenciment"),
    ("Prima total / Total premium", "PrimaTotal"),
]
NOTICE_SHARES = [
    ("Reasegurador / Reinsurer", "NomReass"),
    ("Prima / Premium", "PrimaReass"),
]


def aviso_pago_prima():
    body = "".join([
        *addressee("Cedent"),
        paragraph(""),
        paragraph(run("AVISO DE PAGO DE PRIMA / PREMIUM PAYMENT NOTICE", bold=True),
                  align="center"),
        paragraph(run("Muy Sres. nuestros:")),
        paragraph(run("Les recordamos que la prima del contrato indicado vence en la fecha "
                      "señalada y que debe estar pagada a los reaseguradores siguientes:")),
        table([3200, 5800], [field_row(label, field) for label, field in NOTICE_TERMS]),
        paragraph(""),
        placement_table([6000, 3000], NOTICE_SHARES),
        paragraph(""),
        paragraph(run("Sin otro particular, les saludamos atentamente.")),
    ])
    return document(body, PORTRAIT)


if __name__ == "__main__":
    write_document(HERE / "AvisoPagoPrima.docx", aviso_pago_prima())
