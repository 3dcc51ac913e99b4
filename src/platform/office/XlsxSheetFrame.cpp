/*
 * Edits the worksheet XML around the cells in place: the column settings in <cols>, the declared
 * used range and the mark of the selected tab. Both column setters go through columnNode(), which
 * gives the column a <col> of its own first, so that a change does not reach its neighbours.
 * Elements that are created go where the order of a worksheet's children requires.
 */
#include "XlsxSheetFrame.h"

#include "XlsxCellRef.h"

#include <QLocale>

namespace office {

namespace {

void set(pugi::xml_node node, const char* name, const QByteArray& value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.constData());
}

// The <col> of the column alone, split from a range of columns that shared
// one setting, or new with the default width.
pugi::xml_node columnNode(pugi::xml_node worksheet, int column)
{
    pugi::xml_node cols = worksheet.child("cols");
    // <cols> has to stand before <sheetData>.
    if (!cols) cols = worksheet.insert_child_before("cols", worksheet.child("sheetData"));
    const auto made = [column](pugi::xml_node col) {
        set(col, "min", QByteArray::number(column));
        set(col, "max", QByteArray::number(column));
        set(col, "width", "9.140625");
        return col;
    };
    for (pugi::xml_node col : cols.children("col")) {
        const int min = col.attribute("min").as_int();
        const int max = col.attribute("max").as_int();
        // The ranges are taken to be in ascending order, so one that starts past the column means
        // that no <col> covers it, and this is where the new one belongs.
        if (column < min) return made(cols.insert_child_before("col", col));
        if (column > max) continue;
        // Column 4 of a range 2 to 6 leaves a copy for 2 to 3 before it and one for 5 to 6 after
        // it, and the original becomes 4 to 4. The copies are made first, while it still has its
        // full range.
        if (min < column)
            set(cols.insert_copy_before(col, col), "max", QByteArray::number(column - 1));
        if (column < max)
            set(cols.insert_copy_after(col, col), "min", QByteArray::number(column + 1));
        set(col, "min", QByteArray::number(column));
        set(col, "max", QByteArray::number(column));
        return col;
    }
    return made(cols.append_child("col"));
}

} // namespace

void setWidth(pugi::xml_node worksheet, int column, double width)
{
    pugi::xml_node col = columnNode(worksheet, column);
    set(col, "width", QByteArray::number(width, 'g', QLocale::FloatingPointShortest));
    set(col, "customWidth", "1");
}

void setHidden(pugi::xml_node worksheet, int column, bool hidden)
{
    pugi::xml_node col = columnNode(worksheet, column);
    if (hidden)
        set(col, "hidden", "1");
    else
        col.remove_attribute("hidden");
}

bool isHidden(pugi::xml_node worksheet, int column)
{
    // Reads the ranges without splitting them; a column that no range covers is visible.
    for (pugi::xml_node col : worksheet.child("cols").children("col"))
        if (col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
            return col.attribute("hidden").as_bool();
    return false;
}

void setDimension(pugi::xml_node worksheet, const XlsxBounds& b)
{
    pugi::xml_node dimension = worksheet.child("dimension");
    if (!dimension) return;
    QString ref = QStringLiteral("A1");
    // A top of 0 means no cells, declared as "A1". Rows 2 to 9 and columns 2 to 4 give "B2:D9",
    // and a single cell gives "B2" alone.
    if (b.top > 0) {
        ref = XlsxCellRef(b.top, b.left).toA1();
        if (b.top != b.bottom || b.left != b.right)
            ref += u':' + XlsxCellRef(b.bottom, b.right).toA1();
    }
    set(dimension, "ref", ref.toLatin1());
}

bool setTabSelected(pugi::xml_node worksheet, bool selected)
{
    pugi::xml_node view = worksheet.child("sheetViews").child("sheetView");
    if (!view && !selected) return false;
    if (!view) {
        // <sheetViews> follows <dimension>, or <sheetPr> when there is none; without either it
        // comes first.
        pugi::xml_node after = worksheet.child("dimension");
        after = after ? after : worksheet.child("sheetPr");
        pugi::xml_node views = after ? worksheet.insert_child_after("sheetViews", after)
                                     : worksheet.prepend_child("sheetViews");
        view = views.append_child("sheetView");
        view.append_attribute("workbookViewId") = 0;
    }
    if (view.attribute("tabSelected").as_bool() == selected) return false;
    if (selected)
        set(view, "tabSelected", "1");
    else
        view.remove_attribute("tabSelected");
    return true;
}

} // namespace office
