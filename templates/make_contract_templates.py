#!/usr/bin/env python3
"""Builds the templates of a contract's documents beside this script:

- LayOffSheet.docx, the lay-off sheet: the contract's terms once, a row per
  placement line marked with the bookmark "Registres", and the lines'
  observations after the table;
- CartaDebitNote.docx, the letter that goes with the debit note;
- DebitNote.docx, the debit note: the date, the addressee and the contract's terms
  once, and a row per placement line, marked with the bookmark "Registres" so that
  the merge writes it once per record.

Their merge fields are the names of the records the program writes for each kind.
Only the standard library is used; running it again gives the same bytes.
"""
from make_samples import HERE, R, W, paragraph, run, simple_field
from make_settlement_templates import field_row, write_document

# A4 portrait and landscape (the debit note's placement rows have seven columns).
PORTRAIT = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
            '<w:pgMar w:top="1417" w:right="1417" w:bottom="1417" w:left="1417" '
            'w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>')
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


def addressee(suffix="Desti"):
    """The addressee's block, from the fields Nom, Contacte, Adreca... + suffix."""
    return [
        paragraph(simple_field("Nom" + suffix, bold=True)),
        paragraph(run("Att. ") + simple_field("Contacte" + suffix)),
        paragraph(simple_field("Adreca" + suffix)),
        paragraph(simple_field("CP" + suffix) + run(" ") + simple_field("Poblacio" + suffix)),
        paragraph(simple_field("Provincia" + suffix)),
        paragraph(simple_field("Pais" + suffix)),
    ]


def placement_table(widths, columns):
    """A heading row and the row written once per record."""
    return table(widths, [
        row(widths, [run(label, bold=True) for label, _ in columns]),
        records_row(widths, [field for _, field in columns]),
    ])


# --- the lay-off sheet --------------------------------------------------------

LAY_OFF_TERMS = [
    ("Contrato / Contract", "Codi"),
    ("Asegurado / Insured", "Assegurat"),
    ("Cedente / Reinsured", "NomCedent"),
    ("Por mediación de / Through", "NomCedentDovrel"),
    ("Contacto / Contact", "ContacteCedentDovrel"),
    ("Vigencia / Period", "Vigencia"),
    ("Prima total / Total premium", "PrimaTotal"),
    ("Comisión / Commission", "ComisioCedentDovrel"),
    ("Suma asegurada / Sum insured", "SumaAssegurada"),
    ("Corretaje / Brokerage", "ImportCorretatge"),
    ("Orden / Order", "Ordre"),
]
LAY_OFF_WIDTHS = [2800, 1600, 1500, 1700, 1400]
LAY_OFF_PLACEMENT = [
    ("Reasegurador / Reinsurer", "NomReasseguradoraDovrel"),
    ("País / Country", "PaisReasseguradoraDovrel"),
    ("Comisión / Commission", "ComisioReasseguradoraDovrel"),
    ("Referencia / Reference", "ReferenciaReasseguradora"),
    ("Participación / Share", "Percentatge"),
]


def lay_off_sheet():
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        paragraph(run("LAY-OFF SHEET", bold=True), align="center"),
        table([3200, 5800], [field_row(label, field) for label, field in LAY_OFF_TERMS]),
        paragraph(""),
        placement_table(LAY_OFF_WIDTHS, LAY_OFF_PLACEMENT),
        paragraph(""),
        paragraph(run("Observaciones / Subjectivities", bold=True)),
        paragraph(simple_field("ObservacionsGlobal")),
    ])
    return document(body, PORTRAIT)


# --- the debit note's covering letter -------------------------------------------

def carta_debit_note():
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        *addressee("Cedent"),
        paragraph(""),
        paragraph(run("Ref.: ", bold=True) + simple_field("Codi")),
        paragraph(""),
        paragraph(run("Muy Sres. nuestros:")),
        paragraph(run("Adjunto les remitimos la Debit Note del contrato de la referencia, "
                      "cuyo importe les rogamos abonen a su vencimiento.")),
        paragraph(run("Sin otro particular, les saludamos atentamente.")),
    ])
    return document(body, PORTRAIT)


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
    placement = placement_table(PLACEMENT_WIDTHS, PLACEMENT)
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
    write_document(HERE / "LayOffSheet.docx", lay_off_sheet())
    write_document(HERE / "CartaDebitNote.docx", carta_debit_note())
    write_document(HERE / "DebitNote.docx", debit_note())
