#!/usr/bin/env python3
"""Builds CartaEnvioBordero.docx beside this script: the letter that goes with the
bordereaux and accounts of a bordereau date to each reinsurer or intermediary their
lines are placed with. One letter per record: the date, the addressee, and the
cedent, quarter and year the bordereaux are of.

Its merge fields are the names of the records the program writes for the letter.
Only the standard library is used; running it again gives the same bytes.
"""
from make_contract_templates import PORTRAIT, addressee, dated, document
from make_samples import HERE, paragraph, run, simple_field
from make_settlement_templates import write_document


def period():
    """ "<quarter>º trimestre de <year>" """
    return simple_field("Trimestre") + run("º trimestre de ") + simple_field("Ann")


def cover_letter():
    body = "".join([
        dated(),
        *addressee("Reass"),
        paragraph(""),
        paragraph(run("Asunto: ", bold=True) + run("Bordereaux de ") +
                  simple_field("NomCedent") + run(", ") + period()),
        paragraph(""),
        paragraph(run("Muy Sres. nuestros:")),
        paragraph(run("Adjunto les remitimos los bordereaux de ") + simple_field("NomCedent") +
                  run(" correspondientes al ") + period() +
                  run(", junto con las cuentas técnicas y financieras de ese periodo.")),
        paragraph(run("Les rogamos nos devuelvan la copia adjunta firmada en señal de "
                      "conformidad y nos comuniquen cualquier diferencia que observen.")),
        paragraph(""),
        paragraph(run("Sin otro particular, les saludamos atentamente.")),
        paragraph(""),
        paragraph(run("R.I. Dovrel", bold=True)),
    ])
    return document(body, PORTRAIT)


if __name__ == "__main__":
    write_document(HERE / "CartaEnvioBordero.docx", cover_letter())
