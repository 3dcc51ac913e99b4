/*
 * Writes a workbook of 5000 rows and ten columns, then checks what comes back through the whole
 * sheet, the row cursor and LibreOffice's CSV export. written() makes each value from its row and
 * column, and expected() adjusts it to what a saved file returns, so the tests compare against a
 * calculation and store no copy. The tests that need the long workbook build it with
 * writeLongBook() in the temporary directory that init() replaces before each test function and
 * data row.
 */
#include "XlsxStreamTest.h"

#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ResultProva.h"
#include "platform/office/XlsxWorkbook.h"

#include <QFile>
#include <QTest>

namespace {

// Enough cells that most rows leave memory for the spill file, and come back
// when written again.
constexpr int kRows = 5000;
constexpr int kColumns = 9;

// The value written to a cell of the long sheet: texts, numbers, booleans,
// dates on both sides of 1 March 1900 (Excel counts a 29 February 1900), a
// date with its time, and every tenth row's last cell left empty.
QVariant written(int row, int column)
{
    // Row 2, for example, gives -997.5 in column 2, 3 January 2024 in column 4 and 02:02:30 in
    // column 5, which opensInLibreOffice() looks for in the export.
    switch (column) {
    case 1:
        return QString("Fila %1 <&> \"ñ\"").arg(row);
    case 2:
        return row * 1.25 - 1000;
    case 3:
        // The remainder runs from 0 to 119, so the dates go from 1 January to 30 April 1900 and
        // reach 1 March at remainder 59.
        return QDate(1900, 1, 1).addDays(row % 120);
    case 4:
        return QDate(2024, 1, 1).addDays(row);
    case 5:
        return QDateTime(QDate(2023, 3, 26), QTime(row % 24, row % 60, 30));
    case 6:
        return row % 3 == 0;
    case 7:
        return QString("Texto %1").arg(row % 50);
    case 8:
        // Widened before multiplying: from row 2148 on the product no longer fits a 32-bit int.
        return qint64(row) * 1000003;
    default:
        return row % 10 == 0 ? QVariant() : QVariant(QString::number(row));
    }
}

QString formulaOf(int row)
{
    return QString("B%1*2").arg(row);
}

// The long sheet, then a second one; rows 7 and 1234 are written again after
// the last row, and one is bolded.
void writeLongBook(const QString& file)
{
    XlsxWorkbook book;
    XlsxSheet* sheet = book.sheet(0).value();
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column)
            sheet->setValue({row, column}, written(row, column));
        // The result saved with the formula is worked out here by the same sum as column 2,
        // doubled; expected() repeats it.
        sheet->setFormula({row, kColumns + 1}, formulaOf(row), (row * 1.25 - 1000) * 2);
    }
    sheet->setNumberFormat({2, 2}, "#,##0.00");
    for (int row : {7, 1234}) {
        sheet->setValue({row, 1}, QString("Otra vez %1").arg(row));
        sheet->setBold({row, 1});
    }
    XlsxSheet* second = book.addSheet("Resumen").value();
    second->setValue("A1", "Total");
    // Hoja1 is the name a new workbook gives its first sheet.
    second->setFormula("B1", QString("SUM(Hoja1!B1:B%1)").arg(kRows));
    DOVREL_VERIFY_OK(book.saveAs(file));
}

// Must follow every change writeLongBook() makes after the first pass, or the comparisons fail on
// those cells.
QVariant expected(int row, int column)
{
    if (column == 1 && (row == 7 || row == 1234)) return QString("Otra vez %1").arg(row);
    if (column == kColumns + 1) return (row * 1.25 - 1000) * 2;
    const QVariant value = written(row, column);
    // A sheet's numbers come back as doubles, so the qint64 of column 8 is turned into one; its
    // values are small enough to be exact.
    return value.typeId() == QMetaType::LongLong ? QVariant(value.toDouble()) : value;
}

// A sheet's values, through the cursor, padded out as XlsxSheet::values() gives them.
QList<QVariantList> cursorValues(XlsxWorkbook& book, int index, int columns)
{
    QList<QVariantList> out;
    const Result<std::unique_ptr<XlsxRowCursor>> rows = book.rowCursor(index);
    if (!rows) qWarning() << rows.failure().text();
    XlsxRowCursor* cursor = rows ? rows->get() : nullptr;
    while (cursor && cursor->next()) {
        // The cursor may skip rows: going from row 3 to row 5 appends two empty rows, and the
        // second is then replaced by the values read.
        while (out.size() < cursor->row())
            out.append(QVariantList(columns));
        QVariantList values = cursor->values();
        values.resize(columns);
        out.last() = values;
    }
    // A cursor that stops on damage also ends the loop, so the list comes out short and the reason
    // is printed.
    if (cursor && !cursor->errorString().isEmpty()) qWarning() << cursor->errorString();
    return out;
}

} // namespace

void XlsxStreamTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
}

void XlsxStreamTest::longSheetReadsBackCellForCell()
{
    writeLongBook(path("largo.xlsx"));
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("largo.xlsx")));
    XlsxSheet* sheet = book.sheet(0).value();
    QVERIFY(sheet);
    QCOMPARE(sheet->rowCount(), kRows);
    QCOMPARE(sheet->columnCount(), kColumns + 1);
    const QList<QVariantList> values = sheet->values();
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns + 1; ++column) {
            // Rows and columns count from 1, the lists from 0.
            const QVariant& value = values[row - 1][column - 1];
            // A plain comparison over the 50,000 cells, so that a failure can name the cell in A1
            // form with both values.
            if (value != expected(row, column))
                QFAIL(qPrintable(QString("%1: %2 instead of %3")
                                     .arg(XlsxCellRef(row, column).toA1(), value.toString(),
                                          expected(row, column).toString())));
        }
    QCOMPARE(sheet->value("B2"), expected(2, 2));
    QCOMPARE(sheet->value("A1234"), expected(1234, 1));
    QCOMPARE(book.sheet("Resumen").value()->value("A1"), QVariant("Total"));
    QCOMPARE(cursorValues(book, 0, kColumns + 1), values);
}

void XlsxStreamTest::rowCursorReadsAsTheSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("sheet");
    const QString sample = fixtures::templatePath("LlibreMostra.xlsx");
    QTest::newRow("template, data") << sample << 0;
    QTest::newRow("template, summary") << sample << 1;
    // No file name means that the test writes the long workbook itself, since this function runs
    // before init() has made the directory.
    QTest::newRow("long sheet") << QString() << 0;
    QTest::newRow("second sheet") << QString() << 1;
}

void XlsxStreamTest::rowCursorReadsAsTheSheet()
{
    QFETCH(QString, file);
    QFETCH(int, sheet);
    if (file.isEmpty()) {
        file = path("largo.xlsx");
        writeLongBook(file);
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(file));
    const QList<QVariantList> whole = book.sheet(sheet).value()->values();
    // Without this, two readers that both found nothing would agree and pass.
    QVERIFY(!whole.isEmpty());
    QCOMPARE(cursorValues(book, sheet, book.sheet(sheet).value()->columnCount()), whole);
}

void XlsxStreamTest::opensInLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    writeLongBook(path("largo.xlsx"));
    QString error;
    // In the filter options 44 and 34 are the codes of the comma and the double quote, 76 is UTF-8
    // and 1 the first line to handle.
    QFile csv(ConverteixAmbLibreOffice(
        path("largo.xlsx"), "csv:Text - txt - csv (StarCalc):44,34,76,1", path("csv"), &error));
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(error));
    const QList<QByteArray> lines = csv.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), kRows);
    // LibreOffice shows the cells in the formats given, by the Spanish settings.
    QVERIFY2(lines[1].startsWith("\"Fila 2 <&> \"\"ñ\"\"\",\"-997,50\","), lines[1].constData());
    QVERIFY2(lines[1].contains(",03/01/2024,26/03/2023 02:02,"), lines[1].constData());
    QVERIFY2(lines[1233].startsWith("\"Otra vez 1234\","), lines[1233].constData());
    // Nine commas part ten cells. Row 5000 can be counted this way because its numbers are whole
    // (5250 and 10500) and bring no decimal comma.
    QCOMPARE(lines.last().count(','), kColumns);
}
