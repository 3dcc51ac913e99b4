#!/usr/bin/env python3
"""Builds the sample templates CartaMostra.docx, RegistresMostra.docx and LlibreMostra.xlsx
beside this script. RegistresMostra lists its records in the rows of a table that the
bookmark "Registres" marks, with a total below them.

Only the standard library is used. The zip entries carry a fixed date, so that
running the script again gives the same bytes.
"""
import pathlib
import zipfile
from xml.sax.saxutils import escape

HERE = pathlib.Path(__file__).resolve().parent
STAMP = (2024, 1, 1, 0, 0, 0)
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
TYPES = "http://schemas.openxmlformats.org/package/2006/content-types"
SML = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = R + "/"


def write_package(path, parts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in parts:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, (DECL + text).encode("utf-8"))


def relationships(items):
    rows = "".join(
        f'<Relationship Id="{rid}" Type="{kind}" Target="{target}"/>'
        for rid, kind, target in items)
    return f'<Relationships xmlns="{PKG_RELS}">{rows}</Relationships>'


def content_types(overrides):
    rows = "".join(f'<Override PartName="{part}" ContentType="{kind}"/>'
                   for part, kind in overrides)
    return (f'<Types xmlns="{TYPES}">'
            '<Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            f'{rows}</Types>')


# --- the letter ------------------------------------------------------------

def run(text, bold=False):
    props = "<w:rPr><w:b/></w:rPr>" if bold else ""
    return f'<w:r>{props}<w:t xml:space="preserve">{text}</w:t></w:r>'


def simple_field(name, switches="\\* MERGEFORMAT", bold=False):
    props = "<w:rPr><w:b/><w:noProof/></w:rPr>" if bold else "<w:rPr><w:noProof/></w:rPr>"
    instruction = escape(f" MERGEFIELD {name} {switches} ", {'"': "&quot;"})
    return (f'<w:fldSimple w:instr="{instruction}">'
            f'<w:r>{props}<w:t>«{name}»</w:t></w:r></w:fldSimple>')


def complex_field(name, instruction_pieces):
    """A field in Word's long form; its instruction split over several runs."""
    pieces = "".join(f'<w:r><w:instrText xml:space="preserve">{piece}</w:instrText></w:r>'
                     for piece in instruction_pieces)
    return ('<w:r><w:fldChar w:fldCharType="begin"/></w:r>' + pieces +
            '<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
            f'<w:r><w:rPr><w:noProof/></w:rPr><w:t>«{name}»</w:t></w:r>'
            '<w:r><w:fldChar w:fldCharType="end"/></w:r>')


def paragraph(content, align=None, style=None):
    props = ""
    if style or align:
        props = "<w:pPr>"
        props += f'<w:pStyle w:val="{style}"/>' if style else ""
        props += f'<w:jc w:val="{align}"/>' if align else ""
        props += "</w:pPr>"
    return f"<w:p>{props}{content}</w:p>"


def table_row(label, value):
    cell = '<w:tc><w:tcPr><w:tcW w:w="{w}" w:type="dxa"/></w:tcPr>{p}</w:tc>'
    return ("<w:tr>" + cell.format(w=3000, p=paragraph(run(label, bold=True))) +
            cell.format(w=6000, p=paragraph(value)) + "</w:tr>")


def page(body):
    """A document of the body on A4 pages, under the header."""
    section = ('<w:sectPr><w:headerReference w:type="default" r:id="rId2"/>'
               '<w:pgSz w:w="11906" w:h="16838"/>'
               '<w:pgMar w:top="1417" w:right="1701" w:bottom="1417" w:left="1701" '
               'w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>')
    return (f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body}{section}'
            '</w:body></w:document>')


def letter_document():
    table = (
        '<w:tbl><w:tblPr><w:tblStyle w:val="TablaCuadricula"/><w:tblW w:w="9000" w:type="dxa"/>'
        '</w:tblPr><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="6000"/></w:tblGrid>' +
        table_row("Contrato", simple_field("Codi")) +
        table_row("Asegurado", complex_field("Assegurat", [" MERGEFIELD  Assegurat ",
                                                           "\\* MERGEFORMAT "])) +
        table_row("Prima", simple_field("PrimaTotal", '\\# "#,##0.00" \\* MERGEFORMAT')) +
        "</w:tbl>")
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        paragraph(simple_field("NomCedent", bold=True)),
        paragraph(simple_field("Dirección")),
        paragraph(complex_field("Població", [" MERGE", "FIELD Població", " \\* Upper "])),
        paragraph(""),
        paragraph(run("Estimados señores:")),
        paragraph(run("Les comunicamos los datos del contrato de reaseguro que nos ocupa, "
                      "tal como constan en nuestros registros:")),
        table,
        paragraph(""),
        paragraph(run("Observaciones:", bold=True)),
        paragraph(simple_field("Observacions")),
        paragraph(""),
        paragraph(run("Atentamente,")),
    ])
    return page(body)


def letter_header():
    content = paragraph(run("KELTO REASEGUROS", bold=True) + run(" · Ref. ") +
                        simple_field("Codi"), align="right")
    return f'<w:hdr xmlns:w="{W}" xmlns:r="{R}">{content}</w:hdr>'


def letter_styles():
    return (
        f'<w:styles xmlns:w="{W}"><w:docDefaults><w:rPrDefault><w:rPr>'
        '<w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif" w:cs="Liberation Serif"/>'
        '<w:sz w:val="22"/><w:lang w:val="es-ES"/></w:rPr></w:rPrDefault>'
        '<w:pPrDefault><w:pPr><w:spacing w:after="120"/></w:pPr></w:pPrDefault></w:docDefaults>'
        '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
        '</w:style>'
        '<w:style w:type="table" w:styleId="TablaCuadricula"><w:name w:val="Table Grid"/>'
        '<w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
        '<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
        '<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
        '<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
        '<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
        '<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
        '</w:tblBorders></w:tblPr></w:style></w:styles>')


def statement_document():
    cell = '<w:tc><w:tcPr><w:tcW w:w="{w}" w:type="dxa"/>{span}</w:tcPr>{p}</w:tc>'

    def row(*cells):
        return "<w:tr>" + "".join(
            cell.format(w=width, span=f'<w:gridSpan w:val="{span}"/>' if span > 1 else "",
                        p=paragraph(content))
            for content, width, span in cells) + "</w:tr>"

    table = (
        '<w:tbl><w:tblPr><w:tblStyle w:val="TablaCuadricula"/><w:tblW w:w="9000" w:type="dxa"/>'
        '</w:tblPr><w:tblGrid><w:gridCol w:w="4000"/><w:gridCol w:w="2500"/>'
        '<w:gridCol w:w="2500"/></w:tblGrid>' +
        row((run("Reaseguradora", bold=True), 4000, 1),
            (run("Participación", bold=True), 2500, 1), (run("Prima", bold=True), 2500, 1)) +
        row(('<w:bookmarkStart w:id="0" w:name="Registres"/>' + simple_field("NomCia"), 4000, 1),
            (simple_field("Participacio"), 2500, 1), (simple_field("Prima"), 2500, 1)) +
        row((simple_field("Observacions") + '<w:bookmarkEnd w:id="0"/>', 9000, 3)) +
        row((run("Total", bold=True), 6500, 2), (simple_field("PrimaTotal", bold=True), 2500, 1)) +
        "</w:tbl>")
    body = "".join([
        paragraph(run("Madrid, ") + simple_field("DataActual"), align="right"),
        paragraph(simple_field("NomCedent", bold=True)),
        paragraph(run("Contrato ") + simple_field("Codi")),
        table,
        paragraph(run("Atentamente,")),
    ])
    return page(body)


def make_letter(path, document):
    doc_type = "application/vnd.openxmlformats-officedocument.wordprocessingml"
    write_package(path, [
        ("[Content_Types].xml", content_types([
            ("/word/document.xml", doc_type + ".document.main+xml"),
            ("/word/styles.xml", doc_type + ".styles+xml"),
            ("/word/settings.xml", doc_type + ".settings+xml"),
            ("/word/header1.xml", doc_type + ".header+xml"),
        ])),
        ("_rels/.rels", relationships([("rId1", REL + "officeDocument", "word/document.xml")])),
        ("word/_rels/document.xml.rels", relationships([
            ("rId1", REL + "styles", "styles.xml"),
            ("rId2", REL + "header", "header1.xml"),
            ("rId3", REL + "settings", "settings.xml"),
        ])),
        ("word/document.xml", document),
        ("word/header1.xml", letter_header()),
        ("word/styles.xml", letter_styles()),
        ("word/settings.xml", f'<w:settings xmlns:w="{W}"><w:defaultTabStop w:val="708"/>'
                              '</w:settings>'),
    ])


# --- the workbook ----------------------------------------------------------

MONTHS = ["Enero", "Febrero", "Marzo", "Abril", "Mayo"]
PREMIUMS = [1250.5, 980.25, 1430.0, 1105.75, 1620.0]


def data_sheet():
    rows = ['<row r="1"><c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="1" t="s"><v>1</v></c></row>']
    for i, premium in enumerate(PREMIUMS, start=2):
        rows.append(f'<row r="{i}"><c r="A{i}" t="s"><v>{i}</v></c>'
                    f'<c r="B{i}" s="2"><v>{premium}</v></c></row>')
    return (f'<worksheet xmlns="{SML}" xmlns:r="{R}"><dimension ref="A1:B6"/>'
            '<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
            '<sheetFormatPr defaultRowHeight="15"/><cols><col min="1" max="2" width="14" '
            'customWidth="1"/></cols><sheetData>' + "".join(rows) + '</sheetData>'
            '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" '
            'footer="0.3"/><drawing r:id="rId1"/></worksheet>')


def summary_sheet():
    total = sum(PREMIUMS)
    return (f'<worksheet xmlns="{SML}" xmlns:r="{R}"><dimension ref="A1:B1"/>'
            '<sheetViews><sheetView workbookViewId="0"/></sheetViews>'
            '<sheetFormatPr defaultRowHeight="15"/><sheetData>'
            '<row r="1"><c r="A1" s="1" t="s"><v>7</v></c>'
            f'<c r="B1" s="2"><f>SUM(Datos!B2:B6)</f><v>{total}</v></c></row>'
            '</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" '
            'header="0.3" footer="0.3"/></worksheet>')


def shared_strings():
    texts = ["Mes", "Prima"] + MONTHS + ["Total"]
    items = "".join(f"<si><t>{t}</t></si>" for t in texts)
    return f'<sst xmlns="{SML}" count="{len(texts)}" uniqueCount="{len(texts)}">{items}</sst>'


def workbook_styles():
    return (
        f'<styleSheet xmlns="{SML}">'
        '<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.00\\ &quot;€&quot;"/></numFmts>'
        '<fonts count="2"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font>'
        '<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>'
        '<fills count="2"><fill><patternFill patternType="none"/></fill>'
        '<fill><patternFill patternType="gray125"/></fill></fills>'
        '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
        '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
        '<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
        '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
        '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
        '</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/>'
        '</cellStyles></styleSheet>')


def workbook():
    return (f'<workbook xmlns="{SML}" xmlns:r="{R}">'
            '<bookViews><workbookView activeTab="0"/></bookViews><sheets>'
            '<sheet name="Datos" sheetId="1" r:id="rId1"/>'
            '<sheet name="Resumen" sheetId="2" r:id="rId2"/></sheets>'
            '<definedNames><definedName name="Primas">Datos!$B$2:$B$6</definedName></definedNames>'
            '<calcPr calcId="191029"/></workbook>')


def drawing():
    xdr = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
    a = "http://schemas.openxmlformats.org/drawingml/2006/main"
    c = "http://schemas.openxmlformats.org/drawingml/2006/chart"
    return (f'<xdr:wsDr xmlns:xdr="{xdr}" xmlns:a="{a}"><xdr:twoCellAnchor>'
            '<xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row>'
            '<xdr:rowOff>0</xdr:rowOff></xdr:from>'
            '<xdr:to><xdr:col>10</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>16</xdr:row>'
            '<xdr:rowOff>0</xdr:rowOff></xdr:to>'
            '<xdr:graphicFrame macro=""><xdr:nvGraphicFramePr><xdr:cNvPr id="2" name="Primas"/>'
            '<xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x="0" y="0"/>'
            '<a:ext cx="0" cy="0"/></xdr:xfrm><a:graphic>'
            f'<a:graphicData uri="{c}"><c:chart xmlns:c="{c}" xmlns:r="{R}" r:id="rId1"/>'
            '</a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/>'
            '</xdr:twoCellAnchor></xdr:wsDr>')


def chart():
    c = "http://schemas.openxmlformats.org/drawingml/2006/chart"
    a = "http://schemas.openxmlformats.org/drawingml/2006/main"
    categories = "".join(f'<c:pt idx="{i}"><c:v>{m}</c:v></c:pt>' for i, m in enumerate(MONTHS))
    values = "".join(f'<c:pt idx="{i}"><c:v>{p}</c:v></c:pt>' for i, p in enumerate(PREMIUMS))
    return (
        f'<c:chartSpace xmlns:c="{c}" xmlns:a="{a}" xmlns:r="{R}"><c:chart>'
        '<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>Primas por mes</a:t></a:r></a:p>'
        '</c:rich></c:tx><c:overlay val="0"/></c:title><c:autoTitleDeleted val="0"/>'
        '<c:plotArea><c:barChart><c:barDir val="col"/><c:grouping val="clustered"/>'
        '<c:varyColors val="0"/><c:ser><c:idx val="0"/><c:order val="0"/>'
        '<c:tx><c:strRef><c:f>Datos!$B$1</c:f><c:strCache><c:ptCount val="1"/>'
        '<c:pt idx="0"><c:v>Prima</c:v></c:pt></c:strCache></c:strRef></c:tx>'
        f'<c:cat><c:strRef><c:f>Datos!$A$2:$A$6</c:f><c:strCache><c:ptCount val="5"/>{categories}'
        '</c:strCache></c:strRef></c:cat>'
        f'<c:val><c:numRef><c:f>Datos!$B$2:$B$6</c:f><c:numCache><c:formatCode>General'
        f'</c:formatCode><c:ptCount val="5"/>{values}</c:numCache></c:numRef></c:val></c:ser>'
        '<c:axId val="1001"/><c:axId val="1002"/></c:barChart>'
        '<c:catAx><c:axId val="1001"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
        '<c:delete val="0"/><c:axPos val="b"/><c:crossAx val="1002"/></c:catAx>'
        '<c:valAx><c:axId val="1002"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
        '<c:delete val="0"/><c:axPos val="l"/><c:crossAx val="1001"/></c:valAx></c:plotArea>'
        '<c:plotVisOnly val="1"/></c:chart></c:chartSpace>')


def make_workbook(path):
    sml = "application/vnd.openxmlformats-officedocument.spreadsheetml"
    dml = "application/vnd.openxmlformats-officedocument.drawing"
    write_package(path, [
        ("[Content_Types].xml", content_types([
            ("/xl/workbook.xml", sml + ".sheet.main+xml"),
            ("/xl/worksheets/sheet1.xml", sml + ".worksheet+xml"),
            ("/xl/worksheets/sheet2.xml", sml + ".worksheet+xml"),
            ("/xl/styles.xml", sml + ".styles+xml"),
            ("/xl/sharedStrings.xml", sml + ".sharedStrings+xml"),
            ("/xl/drawings/drawing1.xml", dml + "+xml"),
            ("/xl/charts/chart1.xml", dml + "ml.chart+xml"),
        ])),
        ("_rels/.rels", relationships([("rId1", REL + "officeDocument", "xl/workbook.xml")])),
        ("xl/workbook.xml", workbook()),
        ("xl/_rels/workbook.xml.rels", relationships([
            ("rId1", REL + "worksheet", "worksheets/sheet1.xml"),
            ("rId2", REL + "worksheet", "worksheets/sheet2.xml"),
            ("rId3", REL + "styles", "styles.xml"),
            ("rId4", REL + "sharedStrings", "sharedStrings.xml"),
        ])),
        ("xl/worksheets/sheet1.xml", data_sheet()),
        ("xl/worksheets/_rels/sheet1.xml.rels",
         relationships([("rId1", REL + "drawing", "../drawings/drawing1.xml")])),
        ("xl/worksheets/sheet2.xml", summary_sheet()),
        ("xl/drawings/drawing1.xml", drawing()),
        ("xl/drawings/_rels/drawing1.xml.rels",
         relationships([("rId1", REL + "chart", "../charts/chart1.xml")])),
        ("xl/charts/chart1.xml", chart()),
        ("xl/styles.xml", workbook_styles()),
        ("xl/sharedStrings.xml", shared_strings()),
    ])


if __name__ == "__main__":
    make_letter(HERE / "CartaMostra.docx", letter_document())
    make_letter(HERE / "RegistresMostra.docx", statement_document())
    make_workbook(HERE / "LlibreMostra.xlsx")
