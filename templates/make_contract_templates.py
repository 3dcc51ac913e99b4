#!/usr/bin/env python3
"""Builds the templates of a contract's documents beside this script:

- LayOffSheet.docx, the lay-off sheet: the contract's terms once, a row per
  placement line marked with the bookmark "Registres", and the lines'
  observations after the table;
- CartaDebitNote.docx, the letter that goes with the debit note;
- CoverNote.docx, the cover note: the addressee, the order, a row per placement line
  marked "Registres", the observations, and a pie chart of the placement whose data
  lie in the workbook embedded behind it (sheet "Dades": the company in column A,
  its share as a fraction in column B, titles in row 1);
- DebitNote.docx, the debit note: the date, the addressee and the contract's terms
  once, and a row per placement line, marked with the bookmark "Registres" so that
  the merge writes it once per record;
- DebitNoteSupl.docx and CreditNoteSupl.docx, a movement's supplements: the same
  terms with the movement's period, total and number, and a row per breakdown row of
  the movement marked "Registres";
- RIEndorsement.docx, a movement's endorsement for the reinsurers: the terms, the
  movement's concept and observations, and a row per breakdown row with its
  placement's share and reference, marked "Registres".
- CartaAvisoSiniestro.docx, CartaSiniestroContado.docx and CartaAvisoReserva.docx, the
  claim letters to one reinsurer or intermediary: the addressee, the claim's references,
  and the observations (claim advice), the cedent's account and the amount to pay (cash
  claim), or the reserve's terms and the reinsurer's share (reserve advice); one letter
  per record.

Their merge fields are the names of the records the program writes for each kind.
Only the standard library is used; running it again gives the same bytes.
"""
import io
import zipfile

from make_samples import (DECL, HERE, R, REL, SML, STAMP, W, content_types, paragraph,
                          relationships, run, simple_field, workbook_styles)
from make_settlement_templates import (field_row, one_sheet_workbook, order_styles,
                                       placement_table, table, write_document)

A = "http://schemas.openxmlformats.org/drawingml/2006/main"
C = "http://schemas.openxmlformats.org/drawingml/2006/chart"
WP = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"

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


def dated():
    return paragraph(run("Madrid, ") + simple_field("DataActual"), align="right")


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
LAY_OFF_WIDTHS = [2300, 1500, 1800, 1600, 1800]
LAY_OFF_PLACEMENT = [
    ("Reasegurador / Reinsurer", "NomReasseguradoraDovrel"),
    ("País / Country", "PaisReasseguradoraDovrel"),
    ("Comisión / Commission", "ComisioReasseguradoraDovrel"),
    ("Referencia / Reference", "ReferenciaReasseguradora"),
    ("Participación / Share", "Percentatge"),
]


def lay_off_sheet():
    body = "".join([
        dated(),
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
        dated(),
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
# The width between the landscape margins, no column narrower than its longest word.
PLACEMENT_WIDTHS = [3004, 2000, 1800, 1800, 1800, 1800, 1800]
PLACEMENT = [
    ("Reasegurador / Reinsurer", "NomReasseguradoraDovrel"),
    ("Vía / Through", "NomRIDovrel"),
    ("Comisión / Commission %", "ComisioCedentDovrel"),
    ("Participación / Share", "Percentatge"),
    ("Prima cedida / Ceded premium", "PrimaCedida"),
    ("Comisión / Commission", "ImportComisio"),
    ("Prima neta / Net premium", "PrimaNeta"),
]


MOVEMENT = ("Movimiento / Movement", "NumMoviment")


def fields_table(rows):
    """Two columns: each label beside its field."""
    return table([3200, 5800], [field_row(label, field) for label, field in rows])


def terms_table(*extra):
    return fields_table(TERMS + list(extra))


def note(title, terms, ending=()):
    """A debit note or a supplement: the addressee, the terms and a row per line."""
    body = "".join([
        dated(),
        *addressee(),
        paragraph(""),
        paragraph(run(title, bold=True), align="center"),
        terms,
        paragraph(""),
        placement_table(PLACEMENT_WIDTHS, PLACEMENT),
        *ending,
    ])
    return document(body, LANDSCAPE)


def debit_note():
    return note("DEBIT NOTE", terms_table(), [
        paragraph(""),
        paragraph(run("Les rogamos abonen los importes netos indicados. / "
                      "Please remit the net amounts shown.")),
    ])


def supplement(title):
    return note(title, terms_table(MOVEMENT))


ENDORSEMENT_WIDTHS = PLACEMENT_WIDTHS
ENDORSEMENT = [
    ("Reasegurador / Reinsurer", "NomReasseguradoraDovrel"),
    ("Referencia / Reference", "RefReadovrel"),
    ("Resto / Remainder", "ComisioCedentDovrel"),
    ("Participación / Share", "Percentatge"),
    ("Prima cedida / Ceded premium", "PrimaCedida"),
    ("Comisión / Commission", "ImportComisio"),
    ("Prima neta / Net premium", "PrimaNeta"),
]


def ri_endorsement():
    body = "".join([
        dated(),
        paragraph(run("REINSURANCE ENDORSEMENT", bold=True), align="center"),
        terms_table(MOVEMENT, ("Concepto / Concept", "ConcepteMov")),
        paragraph(""),
        placement_table(ENDORSEMENT_WIDTHS, ENDORSEMENT),
        paragraph(""),
        paragraph(simple_field("ObservMov")),
    ])
    return document(body, LANDSCAPE)


# --- the claim letters ------------------------------------------------------------

CLAIM_REFERENCES = [
    ("Contrato / Contract", "Codi"),
    ("Siniestro / Claim", "RefSinistre"),
    ("Cedente / Reinsured", "NomCedent"),
]


def claim_letter(title, references, paragraphs):
    """A letter to the reinsurer or intermediary of one placement line."""
    body = "".join([
        dated(),
        *addressee("Reass"),
        paragraph(""),
        paragraph(run(title, bold=True), align="center"),
        fields_table(references),
        paragraph(""),
        *paragraphs,
        paragraph(run("Sin otro particular, les saludamos atentamente. / Yours faithfully.")),
    ])
    return document(body, PORTRAIT)


def carta_aviso_siniestro():
    return claim_letter("AVISO DE SINIESTRO / CLAIM ADVICE", CLAIM_REFERENCES, [
        paragraph(run("Les informamos del siniestro de la referencia. / "
                      "We advise you of the claim referred to above.")),
        paragraph(run("Observaciones / Remarks", bold=True)),
        paragraph(simple_field("Observacions")),
        paragraph(""),
    ])


def carta_siniestro_contado():
    account = [
        ("Su parte / Your share", '" Import"'),
        ("Titular / Account holder", "TitularBanc"),
        ("Banco / Bank", "NomBanc"),
        ("IBAN", "IBAN"),
    ]
    return claim_letter("RECLAMACIÓN DE SINIESTRO AL CONTADO / CASH CALL", CLAIM_REFERENCES, [
        paragraph(run("Les rogamos abonen su parte del siniestro de la referencia en la "
                      "cuenta indicada. / Please pay your share of the claim above into "
                      "the account below.")),
        fields_table(account),
        paragraph(""),
    ])


RESERVE_TERMS = [
    ("Modalidad / Type", "Modalitat"),
    ("Ramo / Class", "NomRam"),
    ("Asegurado / Insured", "NomAssegurat"),
    ("Referencia / Reference", "Referencia"),
    ("Fecha del siniestro / Date of loss", "DataSinistre"),
    ("Su referencia / Your reference", "ConcepteCostos"),
    ("Reserva al 100% / Reserve 100%", "ImportTotal"),
    ("Su participación / Your share %", "PercReass"),
    ("Su parte / Your share", "ImportReass"),
]


def carta_aviso_reserva():
    return claim_letter("AVISO DE RESERVA / RESERVE ADVICE",
                        CLAIM_REFERENCES + RESERVE_TERMS, [
        paragraph(run("Les informamos de la reserva constituida para el siniestro de la "
                      "referencia. / We advise you of the reserve set up for the claim above.")),
        paragraph(""),
    ])


# --- the cover note ------------------------------------------------------------

def zip_bytes(parts, path=None):
    """A package of the parts (text parts get the XML declaration); its bytes, or
    written to path."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(path or buffer, "w", zipfile.ZIP_DEFLATED) as package:
        for name, content in parts:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, content if isinstance(content, bytes)
                             else (DECL + content).encode("utf-8"))
    return buffer.getvalue()


CHART_TITLES = ["Compañía", "Participación"]
# A share as Spanish writes it, "50,00 %", whatever the reader's settings.
SHARE_PERCENT = "[$-C0A]0.00\\ %"


def chart_workbook():
    """The workbook behind the chart: "Dades" with the column titles only."""
    sheet = (f'<worksheet xmlns="{SML}" xmlns:r="{R}"><dimension ref="A1:B1"/>'
             '<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
             '<sheetFormatPr defaultRowHeight="15"/><cols><col min="1" max="2" width="24" '
             'customWidth="1"/></cols><sheetData><row r="1">'
             '<c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="1" t="s"><v>1</v></c>'
             '</row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" '
             'header="0.3" footer="0.3"/></worksheet>')
    return zip_bytes(one_sheet_workbook("Dades", sheet, workbook_styles(), CHART_TITLES))


def placement_chart():
    """A pie of one series: its name B1, categories from A2 and values from B2 of
    "Dades", empty until the program writes the placement."""
    return (
        f'<c:chartSpace xmlns:c="{C}" xmlns:a="{A}" xmlns:r="{R}">'
        '<c:roundedCorners val="0"/><c:chart><c:autoTitleDeleted val="1"/><c:plotArea>'
        '<c:layout/><c:pieChart><c:varyColors val="1"/><c:ser><c:idx val="0"/>'
        '<c:order val="0"/><c:tx><c:strRef><c:f>Dades!$B$1</c:f><c:strCache>'
        f'<c:ptCount val="1"/><c:pt idx="0"><c:v>{CHART_TITLES[1]}</c:v></c:pt></c:strCache>'
        '</c:strRef></c:tx><c:spPr><a:ln><a:solidFill><a:srgbClr val="404040"/></a:solidFill>'
        f'</a:ln></c:spPr><c:dLbls><c:numFmt formatCode="{SHARE_PERCENT}" sourceLinked="0"/>'
        '<c:showLegendKey val="0"/><c:showVal val="1"/><c:showCatName val="0"/>'
        '<c:showSerName val="0"/><c:showPercent val="0"/><c:showBubbleSize val="0"/>'
        '<c:showLeaderLines val="1"/></c:dLbls>'
        '<c:cat><c:strRef><c:f>Dades!$A$2:$A$2</c:f><c:strCache><c:ptCount val="0"/>'
        '</c:strCache></c:strRef></c:cat>'
        f'<c:val><c:numRef><c:f>Dades!$B$2:$B$2</c:f><c:numCache><c:formatCode>{SHARE_PERCENT}'
        '</c:formatCode><c:ptCount val="0"/></c:numCache></c:numRef></c:val></c:ser>'
        '<c:firstSliceAng val="0"/></c:pieChart></c:plotArea><c:legend>'
        '<c:legendPos val="r"/><c:overlay val="0"/></c:legend><c:plotVisOnly val="1"/>'
        '</c:chart><c:externalData r:id="rId1"><c:autoUpdate val="0"/></c:externalData>'
        '</c:chartSpace>')


def chart_drawing(rid, width=5400000, height=3200000):
    """The chart in the text, as Word places one."""
    return (
        f'<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0" xmlns:wp="{WP}">'
        f'<wp:extent cx="{width}" cy="{height}"/><wp:docPr id="1" name="Grafic"/>'
        f'<a:graphic xmlns:a="{A}"><a:graphicData uri="{C}">'
        f'<c:chart xmlns:c="{C}" r:id="{rid}"/></a:graphicData></a:graphic>'
        '</wp:inline></w:drawing></w:r>')


COVER_WIDTHS = [5200, 2200]
COVER_PLACEMENT = [
    ("Compañía / Company", "NomReasseguradora"),
    ("Participación / Share", "Percentatge"),
]


def cover_note():
    body = "".join([
        dated(),
        *addressee("Cedent"),
        paragraph(""),
        paragraph(run("COVER NOTE", bold=True), align="center"),
        paragraph(run("Contrato / Contract: ", bold=True) + simple_field("Codi")),
        paragraph(run("Orden / Order: ", bold=True) + simple_field("Ordre")),
        paragraph(""),
        placement_table(COVER_WIDTHS, COVER_PLACEMENT),
        paragraph(""),
        paragraph(run("Observaciones / Subjectivities", bold=True)),
        paragraph(simple_field("ObservacionsGlobal")),
        paragraph(chart_drawing("rId2"), align="center"),
    ])
    return document(body, PORTRAIT)


def write_cover_note(path):
    doc_type = "application/vnd.openxmlformats-officedocument.wordprocessingml"
    zip_bytes([
        ("[Content_Types].xml", content_types([
            ("/word/document.xml", doc_type + ".document.main+xml"),
            ("/word/styles.xml", doc_type + ".styles+xml"),
            ("/word/charts/chart1.xml",
             "application/vnd.openxmlformats-officedocument.drawingml.chart+xml"),
        ]).replace("<Default Extension=\"xml\"",
                   '<Default Extension="xlsx" ContentType="application/'
                   'vnd.openxmlformats-officedocument.spreadsheetml.sheet"/>'
                   "<Default Extension=\"xml\"")),
        ("_rels/.rels", relationships([("rId1", REL + "officeDocument", "word/document.xml")])),
        ("word/_rels/document.xml.rels", relationships([
            ("rId1", REL + "styles", "styles.xml"),
            ("rId2", REL + "chart", "charts/chart1.xml"),
        ])),
        ("word/document.xml", cover_note()),
        ("word/styles.xml", order_styles()),
        ("word/charts/chart1.xml", placement_chart()),
        ("word/charts/_rels/chart1.xml.rels", relationships([
            ("rId1", REL + "package", "../embeddings/Microsoft_Excel_Worksheet.xlsx"),
        ])),
        ("word/embeddings/Microsoft_Excel_Worksheet.xlsx", chart_workbook()),
    ], path)


if __name__ == "__main__":
    write_document(HERE / "LayOffSheet.docx", lay_off_sheet())
    write_document(HERE / "CartaDebitNote.docx", carta_debit_note())
    write_document(HERE / "DebitNote.docx", debit_note())
    write_document(HERE / "DebitNoteSupl.docx", supplement("DEBIT NOTE - SUPLEMENTO / SUPPLEMENT"))
    write_document(HERE / "CreditNoteSupl.docx",
                   supplement("CREDIT NOTE - SUPLEMENTO / SUPPLEMENT"))
    write_document(HERE / "RIEndorsement.docx", ri_endorsement())
    write_document(HERE / "CartaAvisoSiniestro.docx", carta_aviso_siniestro())
    write_document(HERE / "CartaSiniestroContado.docx", carta_siniestro_contado())
    write_document(HERE / "CartaAvisoReserva.docx", carta_aviso_reserva())
    write_cover_note(HERE / "CoverNote.docx")
