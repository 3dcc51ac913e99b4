#!/usr/bin/env python3
"""Builds CompteFinancerAgrupat.xlsx beside this script, the grouped account of a company
at a bordereau date, which the program fills for each reinsurer and intermediary:

- the addressee B9 to B12 (its kind, name, address, postcode and town), the cedent
  L10 to L12 under its label and the bordereau's code L14;
- the balance at the top, R17, the sum of every amount written below it, and under it
  which way it runs: positive when the company owes the office, as the reinsurer
  statements it is drawn from keep it;
- the column headings on row 20, the opening balance on row 21, the technical rows from
  row 22 to 43 and the remittances from row 46 to 57; column R carries the amount format
  down to row 80, and rows 44, 45 and from 58 on hold nothing, for the rows that do not
  fit their block.

Only the standard library is used; running it again gives the same bytes.
"""
from make_bordereaux_templates import Sheet
from make_samples import HERE, R, SML
from make_settlement_templates import (AMOUNT, FIT_TO_PAGE, HEADING, LABEL, PLAIN, TITLE, TOTAL,
                                       TOTAL_LABEL, cell_empty, page_setup, write_workbook)

# Column widths, A to R: narrow B so that a caption in C stands indented under the
# reinsurer's name in B; the texts run on over the empty columns to their right.
WIDTHS = [2, 3] + [9] * 9 + [12] + [9] * 5 + [16]
LAST_AMOUNT_ROW = 80


def grouped_sheet():
    sheet = Sheet()
    sheet.put(1, f'<c r="B1" s="{TITLE}" t="s"><v>{sheet.text("CUENTA FINANCIERA")}</v></c>',
              ' ht="21" customHeight="1"')
    sheet.label("B3", "Dovrel · Correduría de reaseguros", PLAIN)
    sheet.put(9, cell_empty("B9", LABEL))
    sheet.label("L9", "Cedente")
    sheet.label("K14", "Bordereau nº:")
    sheet.put(14, cell_empty("L14", PLAIN))
    sheet.label("B17", "Saldo a la fecha", TOTAL_LABEL)
    sheet.put(17, f'<c r="R17" s="{TOTAL}"><f>SUM(R21:R{LAST_AMOUNT_ROW})</f></c>')
    sheet.label("B18", "Saldo positivo a nuestro favor; negativo, a favor del reasegurador",
                PLAIN)
    # On one line over the narrow columns it starts in: a heading's wrapping
    # would stack its letters.
    sheet.label("B20", "Concepto", LABEL)
    sheet.label("R20", "Importe", HEADING)
    for row in range(21, LAST_AMOUNT_ROW + 1):
        sheet.put(row, cell_empty(f"R{row}", AMOUNT))
    return sheet


def sheet_xml(sheet):
    widths = "".join(f'<col min="{i}" max="{i}" width="{width}" customWidth="1"/>'
                     for i, width in enumerate(WIDTHS, start=1))
    rows = "".join(f'<row r="{n}"{attributes}>{cells}</row>'
                   for n, (attributes, cells) in sorted(sheet.rows.items()))
    return (f'<worksheet xmlns="{SML}" xmlns:r="{R}">{FIT_TO_PAGE}'
            f'<dimension ref="A1:R{LAST_AMOUNT_ROW}"/>'
            '<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>'
            f'<sheetFormatPr defaultRowHeight="15"/><cols>{widths}</cols>'
            f'<sheetData>{rows}</sheetData>'
            '<pageMargins left="0.4" right="0.4" top="0.6" bottom="0.6" header="0.3" '
            'footer="0.3"/>' + page_setup("portrait") + '</worksheet>')


if __name__ == "__main__":
    sheet = grouped_sheet()
    write_workbook(HERE / "CompteFinancerAgrupat.xlsx", "Cuenta", sheet_xml(sheet), sheet.strings)
