#!/usr/bin/env python3
"""Builds the templates of a contract's documents beside this script:

- DebitNote.docx, the debit note: the date, the addressee and the contract's terms
  once, and a row per placement line, marked with the bookmark "Registres" so that
  the merge writes it once per record.

Their merge fields are the names of the records the program writes for each kind.
Only the standard library is used; running it again gives the same bytes.
"""
from make_samples import HERE, R, W, paragraph, run, simple_field
from make_settlement_templates import field_row, write_document

# A4 landscape: the placement rows have seven columns.
LANDSCAPE = ('<w:sectPr><w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>'
             '<w:pgMar w:top="1134" w:right="1417" w:bottom="1134" w:left="1417" '
             'w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>')


def document(body, section):
    return (f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body}{section}'
            '</w:body></w:document>')


def table(widths, rows):
    grid = "".join(f'<w:gridCol w:w="{w}"/>' for w in widths)
    return ('<w:tbl><w:tblPr><w:tblStyle w:val="TablaCuadricula"/>'
            f'<w:tblW w:w="{sum(widths)}" w:type="dxa"/></w:tblPr>'
            f'<w:tblGrid>{grid}</w:tblGrid>{"".join(rows)}</w:tbl>')


def row(widths, contents):
    cells = "".join(f'<w:tc><w:tcPr><w:tcW w:w="{w}" w:type="dxa"/></w:tcPr>'
                    f'{paragraph(content)}</w:tc>' for w, content in zip(widths, contents))
    return f"<w:tr>{cells}</w:tr>"


def records_row(widths, fields):
    """The row written once per record: the bookmark "Registres" around it."""
    contents = [simple_field(field) for field in fields]
    contents[0] = '<w:bookmarkStart w:id="0" w:name="Registres"/>' + contents[0]
    contents[-1] += '<w:bookmarkEnd w:id="0"/>'
    return row(widths, contents)


def addressee():
    return [
        paragraph(simple_field("NomDesti", bold=True)),
        paragraph(run("Att. ") + simple_field("ContacteDesti")),
        paragraph(simple_field("AdrecaDesti")),
        paragraph(simple_field("CPDesti") + run(" ") + simple_field("PoblacioDesti")),
        paragraph(simple_field("ProvinciaDesti")),
        paragraph(simple_field("PaisDesti")),
    ]


# --- the debit note ---------------------------------------------------------

TERMS = [
    ("Contrato / Contract", "Codi"),
    ("Tipo", "Tipus"),
    ("Type", "TipusAngles"),
    ("Cedente / Reinsured", "NomCedent"),
    ("Por mediación de / Through", "NomCedentDovrel"),
    ("Asegurado / Insured", "Assegurat"),
    ("Ramo", "NomRam"),
    ("Class", "NomRamAngles"),
    ("Vigencia", "Vigencia"),
    ("Period", "VigenciaAngles"),
    ("Orden / Order", "Ordre"),
    ("Prima total / Total premium", "PrimaTotal"),
    ("Pago a días / Payment in days", "ClausulaPagament"),
]
PLACEMENT_WIDTHS = [3400, 2600, 1300, 1300, 1500, 1400, 1500]
PLACEMENT = [
    ("Reasegurador / Reinsurer", "NomReasseguradoraDovrel"),
    ("Vía / Through", "NomRIDovrel"),
    ("Comisión / Commission %", "ComisioCedentDovrel"),
    ("Participación / Share", "Percentatge"),
    ("Prima cedida / Ceded premium", "PrimaCedida"),
    ("Comisión / Commission", "ImportComisio"),
    ("Prima neta / Net premium", "PrimaNeta"),
]


def debit_note():
    terms = table([3200, 5800], [field_row(label, field) for label, field in TERMS])
    placement = table(PLACEMENT_WIDTHS, [
        row(PLACEMENT_WIDTHS, [run(label, bold=True) for label, _ in PLACEMENT]),
        records_row(PLACEMENT_WIDTHS, [field for _, field in PLACEMENT]),
    ])
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        *addressee(),
        paragraph(""),
        paragraph(run("DEBIT NOTE", bold=True), align="center"),
        terms,
        paragraph(""),
        placement,
        paragraph(""),
        paragraph(run("Les rogamos abonen los importes netos indicados. / "
                      "Please remit the net amounts shown.")),
    ])
    return document(body, LANDSCAPE)


if __name__ == "__main__":
    write_document(HERE / "DebitNote.docx", debit_note())
