#!/usr/bin/env python3
"""Builds the bordereau workbooks' templates beside this script, which the program fills
for each reinsurer and intermediary and moves down as it inserts the lines:

- BordereauxPrimes.xlsx: the heading values C7 to C11, the date L2 and the code L3, the
  formatted line row 14 with a spare row 15, the totals row 16 and the date B21;
- BordereauxSinistres.xlsx: the same heading, the settled claims from row 16 and the
  pending ones from row 26, each with a spare row and a subtotal, the date B34;
- BordereauxReserves.xlsx: the same heading, the reserves from row 16, the totals row 18
  and the date B24.

Each prints its first block's headings again at the top of every page, and every
column on one page's width, a long concept made smaller to fit its column.

Only the standard library is used; running it again gives the same bytes.
"""
from make_samples import HERE, R, SML
from make_settlement_templates import (AMOUNT, FIT_TO_PAGE, HEADING, LABEL, LONG_TEXT, PLAIN,
                                       RATE, TEXT, TITLE, TOTAL, TOTAL_LABEL, cell_empty, cell_text,
                                       column, page_setup, write_workbook)

HEAD_LABELS = ["Tipo de negocio / Business:", "Ramo / Class:", "Intermediario / Broker:",
               "Reasegurador / Reinsurer:", "Cedente / Ceding company:"]

PREMIUMS = [
    ("Contrato", TEXT, 26), ("Referencia", TEXT, 14), ("Desde", TEXT, 12), ("Hasta", TEXT, 12),
    ("Asegurado / Observaciones", TEXT, 30), ("Suma asegurada", AMOUNT, 15),
    ("Prima 100%", AMOUNT, 14), ("Participación", RATE, 13), ("Prima cedida", AMOUNT, 14),
    ("% Comisión", RATE, 10), ("Comisión", AMOUNT, 13), ("Neto", AMOUNT, 14),
]
CLAIMS = [
    ("Contrato", TEXT, 26), ("Referencia", TEXT, 14), ("Desde", TEXT, 12), ("Hasta", TEXT, 12),
    ("Asegurado / Observaciones", TEXT, 30), ("Ref. siniestro", TEXT, 14),
    ("F. siniestro", TEXT, 12), ("Importe 100%", AMOUNT, 14), ("Participación", RATE, 13),
    ("", TEXT, 3), ("Importe neto", AMOUNT, 14), ("Concepto", LONG_TEXT, 40),
]


class Sheet:
    """The rows of a sheet as they are added, with the texts they share."""

    def __init__(self):
        self.strings = []
        self.rows = {}

    def text(self, value):
        if value not in self.strings:
            self.strings.append(value)
        return self.strings.index(value)

    def put(self, row, xml, attributes=""):
        self.rows.setdefault(row, [attributes, ""])[1] += xml

    def label(self, ref, value, style=LABEL):
        self.put(int(ref[1:]), cell_text(ref, style, self.text(value)))

    def xml(self, columns):
        widths = "".join(f'<col min="{i}" max="{i}" width="{width}" customWidth="1"/>'
                         for i, (_, _, width) in enumerate(columns, start=1))
        rows = "".join(f'<row r="{n}"{attributes}>{cells}</row>'
                       for n, (attributes, cells) in sorted(self.rows.items()))
        last = max(self.rows)
        return (f'<worksheet xmlns="{SML}" xmlns:r="{R}">{FIT_TO_PAGE}<dimension ref="A1:L{last}"/>'
                '<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
                f'<sheetFormatPr defaultRowHeight="15"/><cols>{widths}</cols>'
                f'<sheetData>{rows}</sheetData>'
                '<pageMargins left="0.4" right="0.4" top="0.6" bottom="0.6" header="0.3" '
                'footer="0.3"/>' + page_setup("landscape") + '</worksheet>')


def heading(sheet, title):
    sheet.put(1, cell_text("A1", TITLE, sheet.text(title)), ' ht="21" customHeight="1"')
    sheet.label("K2", "Fecha:")
    sheet.put(2, cell_empty("L2", PLAIN))
    sheet.label("K3", "Bordereau nº:")
    sheet.put(3, cell_empty("L3", PLAIN))
    sheet.label("A4", "Dovrel · Correduría de reaseguros", PLAIN)
    for row, label in enumerate(HEAD_LABELS, start=7):
        sheet.label(f"A{row}", label)
        sheet.put(row, cell_empty(f"C{row}", PLAIN))


def line_block(sheet, columns, first, title=None):
    """Headings above row `first`, the formatted line row and a spare one, then the totals
    of the amounts' columns over both."""
    if title:
        sheet.label(f"A{first - 2}", title)
    sheet.put(first - 1, "".join(cell_text(f"{column(i)}{first - 1}", HEADING, sheet.text(t))
                                 for i, (t, _, _) in enumerate(columns, start=1)),
              ' ht="30" customHeight="1"')
    for row in (first, first + 1):
        sheet.put(row, "".join(cell_empty(f"{column(i)}{row}", style)
                               for i, (_, style, _) in enumerate(columns, start=1)))
    total = first + 2
    cells = cell_text(f"A{total}", TOTAL_LABEL, sheet.text("Totales"))
    for i, (_, style, _) in enumerate(columns[1:], start=2):
        ref = f"{column(i)}{total}"
        if style == AMOUNT:
            cells += (f'<c r="{ref}" s="{TOTAL}"><f>SUM({column(i)}{first}:{column(i)}{first + 1})'
                      '</f></c>')
        else:
            cells += cell_empty(ref, TOTAL_LABEL)
    sheet.put(total, cells)


def date_foot(sheet, row):
    sheet.label(f"A{row}", "Fecha del bordereau:")
    sheet.put(row, cell_empty(f"B{row}", PLAIN))


# Each workbook: its file, sheet, title and columns, the first line row of each block
# with the block's title, and the row of the date at its foot.
WORKBOOKS = [
    ("BordereauxPrimes.xlsx", "Primas", "BORDEREAU DE PRIMAS / PREMIUM BORDEREAU", PREMIUMS,
     [(14, None)], 21),
    ("BordereauxSinistres.xlsx", "Siniestros", "BORDEREAU DE SINIESTROS / CLAIMS BORDEREAU",
     CLAIMS, [(16, "Siniestros pagados / Paid claims"),
              (26, "Siniestros pendientes / Outstanding claims")], 34),
    ("BordereauxReserves.xlsx", "Reservas",
     "BORDEREAU DE RESERVAS DE SINIESTROS / CLAIM RESERVES BORDEREAU", CLAIMS, [(16, None)], 24),
]


def make_bordereau_workbook(path, sheet_name, title, columns, blocks, date_row):
    sheet = Sheet()
    heading(sheet, title)
    for first, block_title in blocks:
        line_block(sheet, columns, first, block_title)
    date_foot(sheet, date_row)
    # The first block's headings head every printed page.
    headings = blocks[0][0] - 1
    write_workbook(path, sheet_name, sheet.xml(columns), sheet.strings, f"{headings}:{headings}")


if __name__ == "__main__":
    for name, *layout in WORKBOOKS:
        make_bordereau_workbook(HERE / name, *layout)
