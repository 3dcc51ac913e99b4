/*
 * Builds small workbooks through the public calls, saves them, and checks both what a second
 * workbook reads back and the XML in the package. The tests go from cell references, values,
 * formulas and formats to the order of cells, sheet names and finally files that are damaged,
 * oversized or written in other forms. For those last ones a good file is saved first and one part
 * is then replaced or its declared size altered, so that just the fault under test differs.
 * Opening a workbook and reading a sheet are separate steps: a bad sheet passes open() and is
 * refused by sheet() or shows up in the row cursor.
 */
#include "XlsxWorkbookTest.h"

#include "OfficeFixtures.h"
#include "ResultProva.h"
#include "platform/office/XlsxRowCursor.h"
#include "platform/office/XlsxWorkbook.h"
#include "platform/office/XmlPart.h"
#include "platform/office/ZipPackage.h"

#include <QTest>

using namespace fixtures;

namespace {

const QString kSheet1 = "xl/worksheets/sheet1.xml";
const QString kStyles = "xl/styles.xml";

// The number format code a saved cell shows, read from the package's XML.
QString formatCodeOf(const QString& workbook, const QString& cell)
{
    // Follows the chain a spreadsheet program follows: the cell's s attribute picks an entry of
    // cellXfs by position, that entry's numFmtId picks a numFmt, and this holds the code.
    pugi::xml_document sheet;
    pugi::xml_document styles;
    if (!office::parseXml(sheet, part(workbook, kSheet1)) ||
        !office::parseXml(styles, part(workbook, kStyles)))
        return "<unreadable>";
    const QByteArray ref = cell.toUtf8();
    // pugixml compares names as written and knows no namespaces, so a plain c matches as long as
    // the sheet uses no prefix.
    const pugi::xpath_node c = sheet.select_node(("//c[@r='" + ref + "']").constData());
    // A cell or attribute that is not found reads as 0, which stands for the first style, so a
    // wrong reference gives no error here.
    const int style = c.node().attribute("s").as_int();
    const pugi::xml_node xf =
        styles.select_node("//cellXfs").node().find_child([n = 0, style](pugi::xml_node) mutable {
            return n++ == style;
        });
    const int id = xf.attribute("numFmtId").as_int();
    const pugi::xml_node format =
        styles.child("styleSheet")
            .child("numFmts")
            .find_child_by_attribute("numFmt", "numFmtId", QByteArray::number(id).constData());
    // An id with no numFmt element of its own is one of the formats built into the file format:
    // "0.00" comes out as "builtin 2".
    return format ? QString::fromUtf8(format.attribute("formatCode").value())
                  : QString("builtin %1").arg(id);
}

} // namespace

void XlsxWorkbookTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
}

void XlsxWorkbookTest::cellReferences_data()
{
    QTest::addColumn<QString>("a1");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("absolute") << "$B$3" << 3 << 2;
    // Letters count in base 26 with A as 1, so AA is 26 + 1 = 27.
    QTest::newRow("two letters, lower case") << "aa10" << 10 << 27;
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column; the XFE of the next row is one too
    // many.
    QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
    QTest::newRow("past the last column") << "XFE1" << 0 << 0;
    QTest::newRow("row zero") << "A0" << 0 << 0;
    QTest::newRow("digits first") << "1A" << 0 << 0;
    QTest::newRow("range") << "A1:B2" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void XlsxWorkbookTest::cellReferences()
{
    QFETCH(QString, a1);
    QFETCH(int, row);
    QFETCH(int, column);
    const XlsxCellRef ref(a1);
    // Row 0 in the table marks a reference that must be refused.
    QCOMPARE(ref.isValid(), row > 0);
    if (ref.isValid()) {
        QCOMPARE(ref.row(), row);
        QCOMPARE(ref.column(), column);
        // The way back gives the plain form: "$B$3" becomes "B3" and "aa10" becomes "AA10".
        QCOMPARE(ref.toA1(), a1.toUpper().remove('$'));
    }
}

void XlsxWorkbookTest::valuesSurviveSaveAndOpen_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("text") << QVariant("Reaseguros") << QVariant("Reaseguros");
    QTest::newRow("accents and euro") << QVariant("Àlex · 5 €") << QVariant("Àlex · 5 €");
    QTest::newRow("blanks at the ends") << QVariant("  a  ") << QVariant("  a  ");
    // What XML cannot hold is left out, as everywhere a value is written.
    QTest::newRow("control characters")
        << QVariant(QString("a\r\nb\x01\t\x1F") + QChar(0xFFFE) + QChar(0xFFFF))
        << QVariant("a\r\nb\t");
    // Office files use _x0041_ as an escape for the letter A, so a literal text of this form needs
    // escaping itself or it would come back as "A".
    QTest::newRow("text that looks escaped") << QVariant("_x0041_") << QVariant("_x0041_");
    QTest::newRow("markup") << QVariant("<b>&amp;</b>") << QVariant("<b>&amp;</b>");
    // The file does not tell whole numbers from decimals, so an int returns as a double.
    QTest::newRow("whole number") << QVariant(42) << QVariant(42.0);
    QTest::newRow("decimal") << QVariant(-1234.5678) << QVariant(-1234.5678);
    QTest::newRow("large") << QVariant(qlonglong(123456789012)) << QVariant(123456789012.0);
    QTest::newRow("true") << QVariant(true) << QVariant(true);
    QTest::newRow("false") << QVariant(false) << QVariant(false);
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
    // Excel counts a 29 February 1900 that never was, so dates before March need a day number one
    // off from the later ones.
    QTest::newRow("date before March 1900")
        << QVariant(QDate(1900, 1, 1)) << QVariant(QDate(1900, 1, 1));
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))
                                   << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    // An empty text and a null leave nothing to read, and both come back as a null.
    QTest::newRow("empty text") << QVariant("") << QVariant();
    QTest::newRow("null") << QVariant() << QVariant();
}

void XlsxWorkbookTest::valuesSurviveSaveAndOpen()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    XlsxWorkbook book;
    book.sheet(0).value()->setValue("B3", written);
    DOVREL_VERIFY_OK(book.saveAs(path("llibre.xlsx")));

    XlsxWorkbook opened;
    DOVREL_VERIFY_OK(opened.open(path("llibre.xlsx")));
    const QVariant value = opened.sheet(0).value()->value({3, 2});
    // The type is compared on its own because QVariant takes an int and a double of equal value
    // for equal.
    QCOMPARE(value.typeId(), read.typeId());
    QCOMPARE(value, read);
}

void XlsxWorkbookTest::formulasKeepTheirCachedValue_data()
{
    QTest::addColumn<QVariant>("cached");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("number") << QVariant(3) << QVariant(3.0);
    QTest::newRow("text") << QVariant("tres") << QVariant("tres");
    QTest::newRow("truth value") << QVariant(true) << QVariant(true);
    // A date is stored as a number, so the formula's cell also needs a date format for the result
    // to come back as a date.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << QVariant(QDate(2024, 3, 5));
    QTest::newRow("not known") << QVariant() << QVariant();
}

void XlsxWorkbookTest::formulasKeepTheirCachedValue()
{
    QFETCH(QVariant, cached);
    QFETCH(QVariant, read);
    XlsxWorkbook book;
    // The formula is given with its equals sign, which the file does not hold, and with quotes, &
    // and <, of which the last two need escaping in XML.
    book.sheet(0).value()->setFormula("C1", "=SUM(A1:B1)&\"<\"", cached);
    DOVREL_VERIFY_OK(book.saveAs(path("f.xlsx")));
    XlsxWorkbook opened;
    DOVREL_VERIFY_OK(opened.open(path("f.xlsx")));
    QCOMPARE(opened.sheet(0).value()->value("C1"), read);
    const QByteArray xml = part(path("f.xlsx"), kSheet1);
    QVERIFY2(xml.contains("<f>SUM(A1:B1)&amp;\"&lt;\"</f>"), xml.constData());
    // Asks the program that opens the file to calculate everything again, whatever results were
    // stored.
    QVERIFY(part(path("f.xlsx"), "xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
}

void XlsxWorkbookTest::numberFormatsGoIntoStyles_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<int>("readType");
    // Three sections for positive, negative and zero, kept whole as a format of the workbook's
    // own.
    const QString euros = "#,##0.00 €;-#,##0.00 €;0.00 €";
    QTest::newRow("euros") << euros << euros << int(QMetaType::Double);
    QTest::newRow("rate") << "#0.0000"
                          << "#0.0000" << int(QMetaType::Double);
    QTest::newRow("Spanish date") << "dd/mm/yyyy"
                                  << "dd/mm/yyyy" << int(QMetaType::QDate);
    // Codes that the file format already numbers (2, 4 and 20 in this table) are saved by that
    // number, with no numFmt element.
    QTest::newRow("built-in two decimals") << "0.00"
                                           << "builtin 2" << int(QMetaType::Double);
    QTest::newRow("built-in thousands") << "#,##0.00"
                                        << "builtin 4" << int(QMetaType::Double);
    // The type read back depends on telling date letters from the rest: here the locale prefix and
    // the quoted words must not get in the way.
    QTest::newRow("long date with quoted words")
        << R"([$-C0A]dd" de "mmmm" de "yyyy)"
        << R"([$-C0A]dd" de "mmmm" de "yyyy)" << int(QMetaType::QDate);
    // Differs from the built-in "h:mm" by one letter, so it is saved as a format of its own. A
    // time alone reads as a date and time.
    QTest::newRow("time") << "hh:mm"
                          << "hh:mm" << int(QMetaType::QDateTime);
    QTest::newRow("built-in time") << "h:mm"
                                   << "builtin 20" << int(QMetaType::QDateTime);
    // The d in [Red] is part of a colour and must not make the number a date.
    QTest::newRow("colour section") << "[Red]0.00"
                                    << "[Red]0.00" << int(QMetaType::Double);
}

void XlsxWorkbookTest::numberFormatsGoIntoStyles()
{
    QFETCH(QString, format);
    QFETCH(QString, savedAs);
    QFETCH(int, readType);
    XlsxWorkbook book;
    // Day 45356 is 5 March 2024 and .75 is 18:00. The one number reads as a double, a date or a
    // date and time according to its format.
    book.sheet(0).value()->setValue("A1", 45356.75);
    book.sheet(0).value()->setNumberFormat("A1", format);
    DOVREL_VERIFY_OK(book.saveAs(path("n.xlsx")));
    QCOMPARE(formatCodeOf(path("n.xlsx"), "A1"), savedAs);

    XlsxWorkbook opened;
    DOVREL_VERIFY_OK(opened.open(path("n.xlsx")));
    const QVariant value = opened.sheet(0).value()->value("A1");
    QCOMPARE(value.typeId(), readType);
    // With a format that shows the date alone, the three quarters of a day are left out.
    if (readType == QMetaType::QDate) QCOMPARE(value.toDate(), QDate(2024, 3, 5));
}

void XlsxWorkbookTest::equalFormatsShareAStyle()
{
    XlsxWorkbook book;
    XlsxSheet* sheet = book.sheet(0).value();
    for (int row = 1; row <= 3; ++row) {
        sheet->setValue({row, 1}, row * 1.5);
        sheet->setNumberFormat({row, 1}, "#0.0000");
        sheet->setBold({row, 1});
    }
    // The dates are given no format here, so the workbook supplies one of its own, the same for
    // both.
    sheet->setValue({4, 1}, QDate(2024, 1, 1));
    sheet->setValue({5, 1}, QDate(2024, 1, 2));
    DOVREL_VERIFY_OK(book.saveAs(path("s.xlsx")));
    const QStringList styles = attributeValues(part(path("s.xlsx"), kSheet1), "c", "s");
    QCOMPARE(styles.size(), 5);
    // Five cells but two styles: the bold one with four decimals and the one for dates.
    QCOMPARE(QSet<QString>(styles.begin(), styles.end()).size(), 2);
    const QByteArray xml = part(path("s.xlsx"), kStyles);
    // One format for the four decimals and one for the dates; below, the plain font and the bold
    // one.
    QCOMPARE(countElements(xml, "numFmt"), 2);
    QCOMPARE(countElements(xml, "font"), 2);
}

void XlsxWorkbookTest::dateKeepsADateFormatAlreadySet()
{
    XlsxWorkbook book;
    // The format is set before the value: writing a date must not replace a date format that is
    // already there.
    book.sheet(0).value()->setNumberFormat("A1", "d-mmm-yy");
    book.sheet(0).value()->setValue("A1", QDate(2024, 3, 5));
    book.sheet(0).value()->setNumberFormat("A2", "dd/mm/yyyy");
    book.sheet(0).value()->setValue("A2", QDateTime(QDate(2024, 3, 5), QTime(9, 15)));
    DOVREL_VERIFY_OK(book.saveAs(path("d.xlsx")));
    QCOMPARE(formatCodeOf(path("d.xlsx"), "A1"), "d-mmm-yy");
    // A format without a time would hide the 09:15, so hours and minutes are added to it.
    QCOMPARE(formatCodeOf(path("d.xlsx"), "A2"), "dd/mm/yyyy hh:mm");
}

void XlsxWorkbookTest::boldAndColumnWidths()
{
    XlsxWorkbook book;
    book.sheet(0).value()->setValue("A1", "Codi");
    book.sheet(0).value()->setBold("A1");
    // Column 3 is set before column 1, yet the col elements have to be saved in ascending order.
    book.sheet(0).value()->setColumnWidth(3, 25.5);
    book.sheet(0).value()->setColumnWidth(1, 12);
    DOVREL_VERIFY_OK(book.saveAs(path("b.xlsx")));
    const QByteArray sheet = part(path("b.xlsx"), kSheet1);
    QCOMPARE(attributeValues(sheet, "col", "min"), (QStringList{"1", "3"}));
    QCOMPARE(attributeValues(sheet, "col", "width"), (QStringList{"12", "25.5"}));
    const QByteArray styles = part(path("b.xlsx"), kStyles);
    QCOMPARE(countElements(styles, "b"), 1);
    // Fonts count from 0, so 1 is the second one, the bold font added by setBold().
    QCOMPARE(attributeValues(styles, "xf", "fontId").last(), "1");
    QCOMPARE(attributeValues(sheet, "c", "s"), QStringList{"1"});
}

void XlsxWorkbookTest::readsAWholeSheet()
{
    XlsxWorkbook book;
    XlsxSheet* sheet = book.sheet(0).value();
    sheet->setValue("A1", "a");
    sheet->setValue("C1", 3);
    sheet->setValue("B3", true);
    // Were D5 counted, the sheet would have five rows and four columns.
    sheet->setNumberFormat("D5", "0.00"); // formatted but empty: not a value
    QCOMPARE(sheet->rowCount(), 3);
    QCOMPARE(sheet->columnCount(), 3);
    // Row 2 holds nothing but keeps its place, and each row is filled out to three columns. The
    // int 3 already reads as a double before any saving.
    const QList<QVariantList> expected{{"a", QVariant(), 3.0},
                                       {QVariant(), QVariant(), QVariant()},
                                       {QVariant(), true, QVariant()}};
    QCOMPARE(sheet->values(), expected);
}

void XlsxWorkbookTest::cellsWrittenInAnyOrderAreSaved()
{
    XlsxWorkbook book;
    XlsxSheet* sheet = book.sheet(0).value();
    // Columns go from right to left. Odd rows are written in place and even ones mirrored, so the
    // order is 1, 40, 3, 38 and so on to 39, 2, and each of the 40 rows is met once.
    for (int column = 5; column >= 1; --column) {
        for (int row = 1; row <= 40; ++row)
            sheet->setValue({row % 2 ? row : 42 - row, column}, row * 10 + column);
    }
    DOVREL_VERIFY_OK(book.saveAs(path("o.xlsx")));
    const QByteArray xml = part(path("o.xlsx"), kSheet1);
    QStringList refs;
    for (int row = 1; row <= 40; ++row) {
        for (int column = 1; column <= 5; ++column)
            refs.append(XlsxCellRef(row, column).toA1());
    }
    // In the file cells have to run row by row and from left to right, whatever the order of
    // writing.
    QCOMPARE(attributeValues(xml, "c", "r"), refs);
    QCOMPARE(attributeValues(xml, "dimension", "ref"), QStringList{"A1:E40"});
    XlsxWorkbook opened;
    DOVREL_VERIFY_OK(opened.open(path("o.xlsx")));
    // Row 2 is written when the counter is at 40 (42 - 40), so C2 holds 40 * 10 + 3 = 403.
    QCOMPARE(opened.sheet(0).value()->value("C2"), QVariant(403.0));
}

void XlsxWorkbookTest::sheetsAreAddedRenamedAndActivated()
{
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.addSheet("Resumen"));
    DOVREL_VERIFY_OK(book.renameSheet(0, "Movimientos 2024"));
    // The same name in other capitals is no clash when the sheet that has it is the one renamed.
    DOVREL_VERIFY_OK(book.renameSheet(1, "RESUMEN"));
    // Sheets are found by name regardless of capitals.
    book.sheet("resumen").value()->setValue("A1", "total");
    DOVREL_VERIFY_OK(book.setActiveSheet(1));
    DOVREL_VERIFY_OK(book.saveAs(path("h.xlsx")));

    XlsxWorkbook opened;
    DOVREL_VERIFY_OK(opened.open(path("h.xlsx")));
    QCOMPARE(opened.sheetNames(), (QStringList{"Movimientos 2024", "RESUMEN"}));
    QCOMPARE(opened.activeSheet(), 1);
    QCOMPARE(opened.sheet(1).value()->value("A1"), QVariant("total"));
    // The first sheet must lose its mark, as two selected tabs would be opened as a group. The
    // empty text stands for a missing attribute.
    QCOMPARE(attributeValues(part(path("h.xlsx"), kSheet1), "sheetView", "tabSelected"),
             QStringList{""});
    QCOMPARE(attributeValues(part(path("h.xlsx"), "xl/worksheets/sheet2.xml"), "sheetView",
                             "tabSelected"),
             QStringList{"1"});
    // Indexes count from 0 but the messages from 1, so index 5 is reported as sheet 6 and -1 as
    // sheet 0.
    const Result<XlsxSheet*> missing = opened.sheet(5);
    QVERIFY(!missing);
    QCOMPARE(missing.failure().text(), "No existe la hoja 6");
    QCOMPARE(opened.setActiveSheet(2).failure().text(), "No existe la hoja 3");
    QCOMPARE(opened.renameSheet(-1, "Otra").failure().text(), "No existe la hoja 0");
}

void XlsxWorkbookTest::sheetNamesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << "Datos" << true << QString();
    QTest::newRow("blanks and accents") << "Pólizas 2024" << true << QString();
    // 31 characters is the longest name allowed, and the next row goes one over.
    QTest::newRow("31 characters") << QString(31, 'x') << true << QString();
    QTest::newRow("32 characters") << QString(32, 'x') << false << "Nombre de hoja no válido";
    // A new workbook already has Hoja1, and names that differ only in capitals count as the same.
    QTest::newRow("taken, other case") << "hoja1" << false << "Ya existe la hoja hoja1";
    QTest::newRow("empty") << "" << false << "Nombre de hoja no válido";
    QTest::newRow("blank") << "  " << false << "Nombre de hoja no válido";
    QTest::newRow("colon") << "a:b" << false << "Nombre de hoja no válido";
    QTest::newRow("slash") << "1/2" << false << "Nombre de hoja no válido";
    QTest::newRow("bracket") << "[x]" << false << "Nombre de hoja no válido";
    QTest::newRow("quote at the start") << "'x" << false << "Nombre de hoja no válido";
}

void XlsxWorkbookTest::sheetNamesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);
    XlsxWorkbook book;
    const Result<XlsxSheet*> added = book.addSheet(name);
    QCOMPARE(bool(added), accepted);
    if (!accepted)
        QVERIFY2(added.failure().text().startsWith(refusal), qPrintable(added.failure().text()));
    // A refused name must leave no sheet behind.
    QCOMPARE(book.sheetCount(), accepted ? 2 : 1);
    XlsxWorkbook other;
    // Renaming follows the same rules as adding, except for "hoja1": there the name clashes with
    // nothing but the sheet being renamed.
    QCOMPARE(bool(other.renameSheet(0, name)), accepted || name == "hoja1");
}

// A workbook brought from outside is read within bounds: one that declares a
// sheet past them is no workbook, one whose sheet inflates to other than it
// declares has that sheet refused.
void XlsxWorkbookTest::oversizedOrLyingWorkbookRefused()
{
    const QString book = dir_->filePath("libro.xlsx");
    XlsxWorkbook made;
    made.sheet(0).value()->setValue(XlsxCellRef("A1"), QStringLiteral("dato"));
    DOVREL_VERIFY_OK(made.saveAs(book));
    // The sheet followed by blanks, which a sheet cut short would lose unseen.
    const QByteArray padded = part(book, kSheet1) + QByteArray(64, ' ');
    const QString lying = dir_->filePath("mentider.xlsx");
    // Copied before the declared size in the first file is changed, so that each file has one
    // fault.
    QVERIFY(copyWithParts(book, lying, {{kSheet1, padded}}));

    // Only the declared size grows past the bound, not the data, so the refusal must come from the
    // declaration without inflating anything.
    QVERIFY(setDeclaredSize(book, kSheet1, quint32(office::ZipPackage::kMaxPartSize + 1)));
    XlsxWorkbook past;
    const Result<> refused = past.open(book);
    QVERIFY(!refused);
    QVERIFY2(refused.failure().text().startsWith("No es un libro de Excel (.xlsx) válido"),
             qPrintable(refused.failure().text()));

    // 64 blanks were added and the declared size is 32 short, so the cut falls among the blanks.
    // The XML up to there is complete, and only comparing the sizes shows the damage.
    QVERIFY(setDeclaredSize(lying, kSheet1, quint32(padded.size() - 32)));
    XlsxWorkbook cut;
    // The declared size is within bounds and the sheet's content is not read yet, so opening
    // succeeds.
    DOVREL_VERIFY_OK(cut.open(lying));
    QVERIFY(!cut.sheet(0));
    // Row by row too: the damage shows once the cursor is past the last row.
    const Result<std::unique_ptr<XlsxRowCursor>> rows = cut.rowCursor(0);
    DOVREL_VERIFY_OK(rows);
    // The rows before the damage are still delivered, which is why errorString() has to be asked
    // once next() returns false.
    while ((*rows)->next()) {
    }
    const QString damage = (*rows)->errorString();
    QVERIFY(!damage.isEmpty());
    // A cursor that failed stays failed, with its reason.
    QVERIFY(!(*rows)->next());
    QCOMPARE((*rows)->errorString(), damage);
}

// A sheet whose text passes the bound of a part read whole, as the program
// writes a large one: read back row by row to its last row, refused whole.
void XlsxWorkbookTest::damagedPartRefusedWithItsReason_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    const QString invalid = "No es un libro de Excel (.xlsx) válido: ";
    // The root element is never closed. The messages in this table are beginnings; a detail may
    // follow them.
    QTest::newRow("workbook not XML")
        << "xl/workbook.xml" << QByteArray("<workbook>") << invalid + "XML incorrecto";
    // Well-formed XML with another root: parsing succeeds, so the content has to be checked as
    // well.
    QTest::newRow("workbook part without a workbook")
        << "xl/workbook.xml" << QByteArray("<libro/>")
        << invalid + "el paquete no tiene libro de trabajo";
    QTest::newRow("relationships not XML")
        << "_rels/.rels" << QByteArray("<Relationships") << invalid + "XML incorrecto";
    QTest::newRow("styles without fonts")
        << kStyles << QByteArray("<styleSheet/>")
        << invalid + "La hoja de estilos no tiene fuentes o formatos de celda";
    QTest::newRow("shared texts not a table")
        << "xl/sharedStrings.xml" << QByteArray("<otro/>")
        << invalid + "La tabla de textos compartidos está dañada";
    // Ends inside a row, unlike the next one, whose rows part is complete and whose fault lies in
    // the last closing tag.
    QTest::newRow("sheet cut short") << kSheet1 << QByteArray("<worksheet><sheetData><row>")
                                     << "No se puede leer la hoja Hoja1: La hoja está incompleta";
    QTest::newRow("sheet frame not XML")
        << kSheet1 << QByteArray("<worksheet><sheetData/></worksheet")
        << "No se puede leer la hoja Hoja1: XML incorrecto";
}

// A part that cannot be read refuses the workbook, or its sheet, with the
// reason it could not be read, and is never taken for an empty one.
void XlsxWorkbookTest::damagedPartRefusedWithItsReason()
{
    // Within this function the fetched text hides the helper part() from the fixtures.
    QFETCH(QString, part);
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    XlsxWorkbook made;
    made.sheet(0).value()->setValue(XlsxCellRef("A1"), QStringLiteral("dato"));
    DOVREL_VERIFY_OK(made.saveAs(path("sa.xlsx")));
    QVERIFY(copyWithParts(path("sa.xlsx"), path("malalt.xlsx"), {{part, xml}}));
    XlsxWorkbook book;
    const Result<> opened = book.open(path("malalt.xlsx"));
    // A damaged sheet still lets the workbook open, as sheets are read when asked for; damage to
    // the other parts stops open() itself.
    QCOMPARE(bool(opened), part == kSheet1);
    // Takes the failure from whichever step gave it, so one check of the message serves for both.
    const Result<XlsxSheet*> sheet = opened ? book.sheet(0) : opened.failure();
    QVERIFY(!sheet);
    QVERIFY2(sheet.failure().text().startsWith(message), qPrintable(sheet.failure().text()));
}

void XlsxWorkbookTest::largeSheetReadRowByRowOnly()
{
    XlsxWorkbook made;
    made.sheet(0).value()->setValue("A1", "x");
    DOVREL_VERIFY_OK(made.saveAs(path("gran.xlsx")));
    const QByteArray frame = part(path("gran.xlsx"), kSheet1);
    // 11 is the length of "<sheetData>", so this is the place just after the tag, where the rows
    // begin.
    const qsizetype cells = frame.indexOf("<sheetData>") + 11;
    int rows = 0;
    office::ZipPackage zip;
    DOVREL_VERIFY_OK(zip.open(path("gran.xlsx")));
    // The part is produced straight into the output, so its full text is never held in memory
    // here. The writer counts rows by reference, and the total is known only after save().
    zip.setPartWriter(kSheet1, [&](QIODevice& out) {
        bool ok = out.write(frame.left(cells)) == cells;
        // Runs until the rows alone have passed the bound, so the sheet is too large by less than
        // one row.
        for (qint64 size = 0; ok && size <= office::ZipPackage::kMaxPartSize; ++rows) {
            QByteArray row = "<row r=\"" + QByteArray::number(rows + 1) + "\">";
            for (int column = 1; column <= 32; ++column)
                row += "<c><v>" + QByteArray::number(rows * 32 + column) + ".25</v></c>";
            row += "</row>";
            ok = out.write(row) == row.size();
            size += row.size();
        }
        return ok && out.write("</sheetData></worksheet>") > 0;
    });
    DOVREL_VERIFY_OK(zip.save(path("gran.xlsx")));

    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("gran.xlsx")));
    const Result<XlsxSheet*> whole = book.sheet(0);
    QVERIFY(!whole);
    // The refusal has to speak of the size, and not of damage.
    QVERIFY2(whole.failure().text().contains("MB"), qPrintable(whole.failure().text()));
    const Result<std::unique_ptr<XlsxRowCursor>> streamed = book.rowCursor(0);
    DOVREL_VERIFY_OK(streamed);
    XlsxRowCursor* cursor = streamed->get();
    int last = 0;
    QVariant lastValue;
    while (cursor->next()) {
        last = cursor->row();
        lastValue = cursor->value(32);
    }
    // The loop ends the same way on the last row and on an error, so the two are told apart here.
    QVERIFY2(cursor->errorString().isEmpty(), qPrintable(cursor->errorString()));
    QCOMPARE(last, rows);
    // The last row has index rows - 1, and its 32nd cell holds (rows - 1) * 32 + 32, that is rows
    // * 32, plus 0.25.
    QCOMPARE(lastValue, QVariant(rows * 32.0 + 0.25));
}

void XlsxWorkbookTest::cellsOutsideTheSheetRefused_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<bool>("read");
    const QByteArray value = "<c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c>";
    // The furthest cell there is, which must still be accepted.
    QTest::newRow("last row and column")
        << QByteArray("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>") << true;
    // The largest 32-bit int: adding one to it for the row after would overflow.
    QTest::newRow("row past the last")
        << QByteArray("<row r=\"2147483647\"><c><v>1</v></c></row>") << false;
    // A cell without a reference follows the one before it, so the second lands in column 16385.
    QTest::newRow("cell counted past the last column")
        << QByteArray("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>") << false;
    // The second row has no number and so comes after the last one, as row 1048577, even though
    // its cell says A1.
    QTest::newRow("row counted past the last")
        << QByteArray("<row r=\"1048576\">" + value + "</row><row>" + value + "</row>") << false;
}

// A sheet's extent comes from its cells' places: one placed outside the
// sheet (a crafted file of a few bytes) would have whoever reads its values
// make room for billions of them.
void XlsxWorkbookTest::cellsOutsideTheSheetRefused()
{
    QFETCH(QByteArray, rows);
    QFETCH(bool, read);
    XlsxWorkbook made;
    made.sheet(0).value()->setValue("A1", "x");
    DOVREL_VERIFY_OK(made.saveAs(path("llibre.xlsx")));
    QByteArray xml = part(path("llibre.xlsx"), kSheet1);
    const qsizetype start = xml.indexOf("<sheetData>") + 11;
    // Replaces just the rows and leaves the rest of the sheet as it was saved, so a refusal can
    // only be due to them.
    xml.replace(start, xml.indexOf("</sheetData>") - start, rows);
    QVERIFY(copyWithParts(path("llibre.xlsx"), path("fora.xlsx"), {{kSheet1, xml}}));

    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("fora.xlsx")));
    const Result<XlsxSheet*> sheet = book.sheet(0);
    QCOMPARE(bool(sheet), read);
    if (read) {
        // One cell makes the sheet this large. The counts are asked for but not values(), which
        // would make room for some 17 thousand million cells.
        QCOMPARE((*sheet)->rowCount(), 1048576);
        QCOMPARE((*sheet)->columnCount(), 16384);
    } else {
        QVERIFY2(sheet.failure().text().contains("Celdas fuera de la hoja"),
                 qPrintable(sheet.failure().text()));
    }
}

// Rows as writers give them (attributes kept, cells with and without
// references, numbers, shared texts, flags, a styled empty cell) and rows of
// other forms (inline texts, formulas, a comment between rows) read to the
// same values, row by row and whole, and the rows keep their attributes.
void XlsxWorkbookTest::rowsOfEveryFormReadAlike()
{
    XlsxWorkbook made;
    made.sheet(0).value()->setValue("A1", "x");
    DOVREL_VERIFY_OK(made.saveAs(path("formes.xlsx")));
    QByteArray xml = part(path("formes.xlsx"), kSheet1);
    const QByteArray shared = xml.mid(xml.indexOf("<c r=\"A1\""));
    // The A1 cell is taken as it was saved, so that its link to the stored text stays right
    // without being spelled out here.
    const QByteArray a1 = shared.left(shared.indexOf("</c>") + 4);
    // Row 2 has neither number nor references, so its cells are placed by counting and the empty
    // one still takes up B2. Row 4 is left out altogether.
    const QByteArray rows =
        "<row r=\"1\" spans=\"1:4\" ht=\"20\" customHeight=\"1\">" + a1 +
        "<c r=\"B1\"><v>1.5</v></c><c r=\"C1\" t=\"b\"><v>1</v></c>"
        "<c r=\"D1\" t=\"n\"><v>-2.5e3</v></c></row>\n"
        "<row><c><v>7</v></c> <c s=\"0\"/><c><v>0.30000000000000004</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>en l\xc3\xadnea</t></is></c>"
        "<c r=\"B3\"><f>B1*2</f><v>3</v></c></row><!-- nota -->"
        "<row r=\"5\"><c r=\"B5\"><v>+12</v></c></row>";
    const qsizetype start = xml.indexOf("<sheetData>") + 11;
    xml.replace(start, xml.indexOf("</sheetData>") - start, rows);
    QVERIFY(copyWithParts(path("formes.xlsx"), path("llegit.xlsx"), {{kSheet1, xml}}));

    // The cursor gives each row only as far as its last cell, so the lists differ in length.
    // 0.30000000000000004 needs all its 17 digits to come back as the same double.
    const QList<QVariantList> expected{{"x", 1.5, true, -2500.0},
                                       {7.0, QVariant(), 0.30000000000000004},
                                       {QStringLiteral("en línea"), 3.0},
                                       {QVariant(), 12.0}};
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("llegit.xlsx")));
    const Result<std::unique_ptr<XlsxRowCursor>> cursor = book.rowCursor(0);
    DOVREL_VERIFY_OK(cursor);
    QList<QVariantList> read;
    QList<int> numbers;
    while ((*cursor)->next()) {
        read << (*cursor)->values();
        numbers << (*cursor)->row();
    }
    QVERIFY2((*cursor)->errorString().isEmpty(), qPrintable((*cursor)->errorString()));
    QCOMPARE(read, expected);
    // No entry is made for the missing row 4: the cursor goes from 3 to 5, and row() is what
    // tells.
    QCOMPARE(numbers, QList<int>({1, 2, 3, 5}));
    const Result<XlsxSheet*> whole = book.sheet(0);
    // Reading the whole sheet after the cursor must give the same values, and it is this sheet
    // that is saved below with its row attributes.
    DOVREL_VERIFY_OK(whole);
    QCOMPARE((*whole)->value("D1"), QVariant(-2500.0));
    QCOMPARE((*whole)->value("A3"), QVariant(QStringLiteral("en línea")));
    DOVREL_VERIFY_OK(book.saveAs(path("desat.xlsx")));
    QVERIFY(part(path("desat.xlsx"), kSheet1).contains("ht=\"20\" customHeight=\"1\""));
}
