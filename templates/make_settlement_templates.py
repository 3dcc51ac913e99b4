#!/usr/bin/env python3
"""Builds the settlement documents' templates beside this script:

- LiquidacioCompanyies.xlsx (columns A to P) and LiquidacioCompanyies2-3.xlsx (A to N),
  the settlement workbook: headings, the values B7 to B10, the formatted line row 13
  and the totals row 14, which the program fills and moves down; the lines' column
  headings (row 12) printed again atop every page;
- OrdrePagament.docx and AutoritzacioOrdrePagament.docx, the payment order and its
  authorisation, with the nine merge fields;
- RebutComissionsSubAgent.docx, a sub-agent's commission receipt: the sub-agent's
  address, a row per commission line marked with the bookmark "Registres" so that the
  merge writes it once per record (its heading repeated atop each page, no row split
  across two), and the totals with the withholding.

Only the standard library is used; running it again gives the same bytes.
"""
from xml.sax.saxutils import escape

from make_samples import (HERE, R, REL, SML, W, content_types, paragraph, relationships,
                          run, simple_field, write_package)

# --- the settlement workbooks ----------------------------------------------

# Styles by index; see workbook_styles().
PLAIN, TITLE, LABEL, HEADING, TEXT, DATE, NUMBER, AMOUNT, PERCENT, TOTAL_LABEL, TOTAL = range(11)
# A rate written as a fraction (0,125), shown as a percentage (12,50 %).
RATE = 11
# A text that may be longer than its column, its letters made smaller to fit it.
LONG_TEXT = 12

# The page setup that prints every column on one page width, as many pages
# down as the rows need: the sheet's properties ask for it, the setup says how.
FIT_TO_PAGE = '<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'


def page_setup(orientation):
    return (f'<pageSetup paperSize="9" orientation="{orientation}" fitToWidth="1" '
            'fitToHeight="0"/>')

STANDARD = [
    ("Contrato", TEXT, 26), ("Contraparte", TEXT, 24), ("Reaseguradora", TEXT, 18),
    ("Referencia", TEXT, 14), ("F. inicial", DATE, 11), ("F. final", DATE, 11),
    ("Nº Gral.", NUMBER, 9), ("Asegurado / Observaciones", TEXT, 30),
    ("Ref. siniestro", TEXT, 14), ("F. siniestro", DATE, 11), ("Importe", AMOUNT, 14),
    ("% Comisión", PERCENT, 10), ("Comisión", AMOUNT, 13), ("Neto", AMOUNT, 14),
    ("% Corretaje", PERCENT, 10), ("Corretaje", AMOUNT, 13),
]
CROSS = STANDARD[:10] + [
    ("Importe", AMOUNT, 14), ("% Corretaje", PERCENT, 10), ("Corretaje", AMOUNT, 13),
    ("Neto", AMOUNT, 14),
]
HEAD_LABELS = ["Compañía:", "Fecha:", "Nº liquidación:", "Tipo:"]


def column(n):
    return chr(ord("A") + n - 1)


def cell_text(ref, style, index):
    return f'<c r="{ref}" s="{style}" t="s"><v>{index}</v></c>'


def cell_empty(ref, style):
    return f'<c r="{ref}" s="{style}"/>'


def settlement_sheet(columns, strings):
    def text(value):
        if value not in strings:
            strings.append(value)
        return strings.index(value)

    last = column(len(columns))
    rows = [f'<row r="1" ht="21" customHeight="1">'
            f'{cell_text("A1", TITLE, text("LIQUIDACIÓN DE CUENTAS CON COMPAÑÍAS"))}</row>',
            f'<row r="3">{cell_text("A3", PLAIN, text("Dovrel · Correduría de reaseguros"))}</row>']
    for i, label in enumerate(HEAD_LABELS, start=7):
        rows.append(f'<row r="{i}">{cell_text(f"A{i}", LABEL, text(label))}'
                    f'{cell_empty(f"B{i}", PLAIN)}</row>')
    headings = "".join(cell_text(f"{column(i)}12", HEADING, text(title))
                       for i, (title, _, _) in enumerate(columns, start=1))
    rows.append(f'<row r="12" ht="30" customHeight="1">{headings}</row>')
    line = "".join(cell_empty(f"{column(i)}13", style)
                   for i, (_, style, _) in enumerate(columns, start=1))
    rows.append(f'<row r="13">{line}</row>')
    totals = cell_text("A14", TOTAL_LABEL, text("Totales"))
    totals += "".join(cell_empty(f"{column(i)}14", TOTAL if style in (AMOUNT, PERCENT) else
                                 TOTAL_LABEL)
                      for i, (_, style, _) in enumerate(columns[1:], start=2))
    rows.append(f'<row r="14">{totals}</row>')
    widths = "".join(f'<col min="{i}" max="{i}" width="{width}" customWidth="1"/>'
                     for i, (_, _, width) in enumerate(columns, start=1))
    return (f'<worksheet xmlns="{SML}" xmlns:r="{R}">{FIT_TO_PAGE}<dimension ref="A1:{last}14"/>'
            '<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
            f'<sheetFormatPr defaultRowHeight="15"/><cols>{widths}</cols>'
            '<sheetData>' + "".join(rows) + '</sheetData>'
            '<pageMargins left="0.4" right="0.4" top="0.6" bottom="0.6" header="0.3" '
            'footer="0.3"/>' + page_setup("landscape") + '</worksheet>')


def settlement_styles():
    thin = ('<left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/>'
            '</right><top style="thin"><color auto="1"/></top><bottom style="thin">'
            '<color auto="1"/></bottom><diagonal/>')
    xf = '<xf numFmtId="{n}" fontId="{f}" fillId="{fill}" borderId="{b}" xfId="0"{extra}/>'

    def style(number=0, font=0, fill=0, border=0, align=None):
        extra = ' applyNumberFormat="1"' if number else ""
        extra += ' applyFont="1"' if font else ""
        extra += ' applyFill="1"' if fill else ""
        extra += ' applyBorder="1"' if border else ""
        body = xf.format(n=number, f=font, fill=fill, b=border, extra=extra)
        if align:
            body = body[:-2] + f' applyAlignment="1"><alignment {align}/></xf>'
        return body

    centred = 'wrapText="1" vertical="center" horizontal="center"'
    xfs = [
        style(),                                          # PLAIN
        style(font=2),                                    # TITLE
        style(font=1),                                    # LABEL
        style(font=1, fill=2, border=1, align=centred),  # HEADING
        style(border=1),                                  # TEXT
        style(number=14, border=1),                       # DATE
        style(number=1, border=1),                        # NUMBER
        style(number=164, border=1),                      # AMOUNT
        style(number=4, border=1),                        # PERCENT
        style(font=1, border=2),                          # TOTAL_LABEL
        style(number=164, font=1, border=2),              # TOTAL
        style(number=10, border=1),                       # RATE
        style(border=1, align='shrinkToFit="1"'),         # LONG_TEXT
    ]
    return (
        f'<styleSheet xmlns="{SML}">'
        '<numFmts count="1"><numFmt numFmtId="164" '
        'formatCode="#,##0.00\\ &quot;€&quot;;\\-#,##0.00\\ &quot;€&quot;;&quot;&quot;"/></numFmts>'
        '<fonts count="3"><font><sz val="10"/><name val="Arial"/><family val="2"/></font>'
        '<font><b/><sz val="10"/><name val="Arial"/><family val="2"/></font>'
        '<font><b/><sz val="14"/><name val="Arial"/><family val="2"/></font></fonts>'
        '<fills count="3"><fill><patternFill patternType="none"/></fill>'
        '<fill><patternFill patternType="gray125"/></fill>'
        '<fill><patternFill patternType="solid"><fgColor rgb="FFD9D9D9"/><bgColor indexed="64"/>'
        '</patternFill></fill></fills>'
        '<borders count="3"><border><left/><right/><top/><bottom/><diagonal/></border>'
        f'<border>{thin}</border>'
        '<border><left/><right/><top style="medium"><color auto="1"/></top><bottom/><diagonal/>'
        '</border></borders>'
        '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
        f'<cellXfs count="{len(xfs)}">' + "".join(xfs) + '</cellXfs>'
        '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
        '</styleSheet>')


def print_titles(sheet_name, rows):
    """The defined name that repeats the rows ("13:13") atop each printed page of the
    first sheet; nothing without rows."""
    if not rows:
        return ""
    first, last = rows.split(":")
    return ('<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">'
            f"'{escape(sheet_name)}'!${first}:${last}</definedName></definedNames>")


def one_sheet_workbook(name, sheet, styles, strings, title_rows=None):
    """The parts of a workbook of one sheet, its styles and its shared texts; the rows
    `title_rows` ("13:13"), when given, printed again at the top of every page."""
    items = "".join(f"<si><t>{escape(t)}</t></si>" for t in strings)
    sst = f'<sst xmlns="{SML}" count="{len(strings)}" uniqueCount="{len(strings)}">{items}</sst>'
    sml = "application/vnd.openxmlformats-officedocument.spreadsheetml"
    return [
        ("[Content_Types].xml", content_types([
            ("/xl/workbook.xml", sml + ".sheet.main+xml"),
            ("/xl/worksheets/sheet1.xml", sml + ".worksheet+xml"),
            ("/xl/styles.xml", sml + ".styles+xml"),
            ("/xl/sharedStrings.xml", sml + ".sharedStrings+xml"),
        ])),
        ("_rels/.rels", relationships([("rId1", REL + "officeDocument", "xl/workbook.xml")])),
        ("xl/workbook.xml",
         f'<workbook xmlns="{SML}" xmlns:r="{R}"><bookViews><workbookView activeTab="0"/>'
         f'</bookViews><sheets><sheet name="{name}" sheetId="1" r:id="rId1"/></sheets>'
         f'{print_titles(name, title_rows)}'
         '<calcPr calcId="191029" fullCalcOnLoad="1"/></workbook>'),
        ("xl/_rels/workbook.xml.rels", relationships([
            ("rId1", REL + "worksheet", "worksheets/sheet1.xml"),
            ("rId2", REL + "styles", "styles.xml"),
            ("rId3", REL + "sharedStrings", "sharedStrings.xml"),
        ])),
        ("xl/worksheets/sheet1.xml", sheet),
        ("xl/styles.xml", styles),
        ("xl/sharedStrings.xml", sst),
    ]


def write_workbook(path, sheet_name, sheet, strings, title_rows=None):
    """A one-sheet workbook of the sheet's XML and its shared texts, in the settlement styles,
    its rows `title_rows` printed atop every page."""
    write_package(path, one_sheet_workbook(sheet_name, sheet, settlement_styles(), strings,
                                           title_rows))


def make_settlement_workbook(path, columns):
    strings = []
    sheet = settlement_sheet(columns, strings)
    write_workbook(path, "Liquidación", sheet, strings, "12:12")


# --- the payment orders ----------------------------------------------------

# The paragraph style of a list's cells: smaller text, so that the columns
# hold their longest words.
TABLE_TEXT = "TextTaula"


def table(widths, rows):
    grid = "".join(f'<w:gridCol w:w="{w}"/>' for w in widths)
    return ('<w:tbl><w:tblPr><w:tblStyle w:val="TablaCuadricula"/>'
            f'<w:tblW w:w="{sum(widths)}" w:type="dxa"/></w:tblPr>'
            f'<w:tblGrid>{grid}</w:tblGrid>{"".join(rows)}</w:tbl>')


def row(widths, contents, heading=False):
    """A row of a list, in the smaller text of tables, never split across pages; a
    heading is repeated on each page and kept with the first row after it."""
    keep = "<w:keepNext/>" if heading else ""
    cells = "".join(f'<w:tc><w:tcPr><w:tcW w:w="{w}" w:type="dxa"/></w:tcPr>'
                    f'<w:p><w:pPr><w:pStyle w:val="{TABLE_TEXT}"/>{keep}</w:pPr>{content}</w:p>'
                    '</w:tc>' for w, content in zip(widths, contents))
    properties = "<w:cantSplit/><w:tblHeader/>" if heading else "<w:cantSplit/>"
    return f"<w:tr><w:trPr>{properties}</w:trPr>{cells}</w:tr>"


def records_row(widths, fields):
    """The row written once per record: the bookmark "Registres" around it."""
    contents = [simple_field(field) for field in fields]
    contents[0] = '<w:bookmarkStart w:id="0" w:name="Registres"/>' + contents[0]
    contents[-1] += '<w:bookmarkEnd w:id="0"/>'
    return row(widths, contents)


def placement_table(widths, columns):
    """A heading row and the row written once per record."""
    return table(widths, [
        row(widths, [run(label, bold=True) for label, _ in columns], heading=True),
        records_row(widths, [field for _, field in columns]),
    ])


def field_row(label, field, switches="\\* MERGEFORMAT"):
    cell = '<w:tc><w:tcPr><w:tcW w:w="{w}" w:type="dxa"/></w:tcPr>{p}</w:tc>'
    return ("<w:tr>" +
            cell.format(w=3200, p=paragraph(run(label, bold=True), style=TABLE_TEXT)) +
            cell.format(w=5800, p=paragraph(simple_field(field, switches), style=TABLE_TEXT)) +
            "</w:tr>")


def order_document(title, request):
    table = (
        '<w:tbl><w:tblPr><w:tblStyle w:val="TablaCuadricula"/><w:tblW w:w="9000" w:type="dxa"/>'
        '</w:tblPr><w:tblGrid><w:gridCol w:w="3200"/><w:gridCol w:w="5800"/></w:tblGrid>' +
        field_row("Beneficiario", "NomCia") +
        field_row("Banco", "NomBanc") +
        field_row("Dirección", "AdrecaBanc") +
        field_row("Código postal", "CPBanc") +
        field_row("Población", "PoblacioBanc") +
        field_row("Cuenta (IBAN / CCC)", "CCC") +
        field_row("Moneda", "NomMoneda") +
        field_row("Importe", "Import") +
        field_row("Concepto", "Concepte") +
        "</w:tbl>")
    body = "".join([
        paragraph(run("DOVREL · Correduría de reaseguros", bold=True), align="right"),
        paragraph(""),
        paragraph(run(title, bold=True), align="center"),
        paragraph(""),
        paragraph(run("Muy señores nuestros:")),
        paragraph(run(request)),
        table,
        paragraph(""),
        paragraph(run("Atentamente,")),
        paragraph(""),
        paragraph(run("Firma autorizada")),
    ])
    return a4_document(body, 1701)


def a4_document(body, side_margin):
    """The document of the body on A4 portrait pages with those left and right margins."""
    section = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
               f'<w:pgMar w:top="1417" w:right="{side_margin}" w:bottom="1417" '
               f'w:left="{side_margin}" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>')
    return (f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body}{section}'
            '</w:body></w:document>')


def order_styles():
    border = '<w:{side} w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
    borders = "".join(border.format(side=s)
                      for s in ("top", "left", "bottom", "right", "insideH", "insideV"))
    return (
        f'<w:styles xmlns:w="{W}"><w:docDefaults><w:rPrDefault><w:rPr>'
        '<w:rFonts w:ascii="Liberation Sans" w:hAnsi="Liberation Sans" w:cs="Liberation Sans"/>'
        '<w:sz w:val="22"/><w:lang w:val="es-ES"/></w:rPr></w:rPrDefault>'
        '<w:pPrDefault><w:pPr><w:spacing w:after="120"/></w:pPr></w:pPrDefault></w:docDefaults>'
        '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
        '</w:style>'
        f'<w:style w:type="paragraph" w:styleId="{TABLE_TEXT}"><w:name w:val="Table Text"/>'
        '<w:basedOn w:val="Normal"/><w:pPr><w:spacing w:after="0"/></w:pPr>'
        '<w:rPr><w:sz w:val="20"/></w:rPr></w:style>'
        '<w:style w:type="table" w:styleId="TablaCuadricula">'
        f'<w:name w:val="Table Grid"/><w:tblPr><w:tblBorders>{borders}</w:tblBorders></w:tblPr>'
        '</w:style></w:styles>')


def write_document(path, document):
    """A Word document of the body and section given, in the orders' styles."""
    doc_type = "application/vnd.openxmlformats-officedocument.wordprocessingml"
    write_package(path, [
        ("[Content_Types].xml", content_types([
            ("/word/document.xml", doc_type + ".document.main+xml"),
            ("/word/styles.xml", doc_type + ".styles+xml"),
        ])),
        ("_rels/.rels", relationships([("rId1", REL + "officeDocument", "word/document.xml")])),
        ("word/_rels/document.xml.rels", relationships([("rId1", REL + "styles", "styles.xml")])),
        ("word/document.xml", document),
        ("word/styles.xml", order_styles()),
    ])


# --- the sub-agents' commission receipt --------------------------------------

# The effect date's column holds a whole date on one line.
RECEIPT_LINES = [
    ("Referencia", "Codi"), ("Ramo", "NomRam"), ("Efecto", "DataEfecte"),
    ("Asegurado", "Assegurat"), ("Comisión", "Comissio"),
]
RECEIPT_WIDTHS = [1900, 1800, 1400, 2600, 1800]
RECEIPT_TOTALS = [
    ("Total comisiones", "Total"), ("% I.R.P.F.", "PercentIRPF"),
    ("Retención I.R.P.F.", "ImportIRPF"), ("Neto a percibir", "Net"),
]


def receipt_document():
    totals = table([3200, 5800], [field_row(label, field) for label, field in RECEIPT_TOTALS])
    body = "".join([
        paragraph(run("DOVREL · Correduría de reaseguros", bold=True), align="right"),
        paragraph(simple_field("NomSub", bold=True)),
        paragraph(simple_field("AdrecaSub")),
        paragraph(simple_field("CPSub") + run(" ") + simple_field("PoblacioSub")),
        paragraph(simple_field("ProvinciaSub") + run(" ") + simple_field("PaisSub")),
        paragraph(run("NIF: ") + simple_field("NIFSub")),
        paragraph(""),
        paragraph(run("RECIBO DE COMISIONES", bold=True), align="center"),
        paragraph(run("Comisiones liquidadas:")),
        placement_table(RECEIPT_WIDTHS, RECEIPT_LINES),
        paragraph(""),
        totals,
        paragraph(""),
        paragraph(run("Recibí,")),
    ])
    return a4_document(body, 1134)


def make_order(path, title, request):
    write_document(path, order_document(title, request))


if __name__ == "__main__":
    make_settlement_workbook(HERE / "LiquidacioCompanyies.xlsx", STANDARD)
    make_settlement_workbook(HERE / "LiquidacioCompanyies2-3.xlsx", CROSS)
    make_order(HERE / "OrdrePagament.docx", "ORDEN DE PAGO",
               "Les rogamos que, con cargo a nuestra cuenta, efectúen la siguiente transferencia:")
    make_order(HERE / "AutoritzacioOrdrePagament.docx", "AUTORIZACIÓN DE ORDEN DE PAGO",
               "Por la presente autorizamos el pago que se detalla a continuación:")
    write_document(HERE / "RebutComissionsSubAgent.docx", receipt_document())
