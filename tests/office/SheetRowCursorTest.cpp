/*
 * Reads worksheets through the row cursor and compares what it returns with expected text.
 * writeBook() makes a workbook with its data on the second sheet, and rowsOf() turns every row the
 * cursor stops at into a line with row number, types and values. The same rows are expected from
 * the .xlsx and from its .xls conversion, and files that are no workbook must fail to open with a
 * reason. init() has to run first, since path() needs the temporary folder.
 */
#include "SheetRowCursorTest.h"

#include "LibreOfficeProva.h"
#include "platform/office/SheetRowCursor.h"
#include "platform/office/XlsxWorkbook.h"

#include <QFile>
#include <QTest>

namespace {

// Columns A to F, the last one fill() writes to.
constexpr int kCursorColumns = 6;

// Row number, then its cells, for every row the cursor stops at.
QStringList rowsOf(const QString& file)
{
    const Result<std::unique_ptr<SheetRowCursor>> opened = openActiveSheet(file);
    if (!opened) return {"error: " + opened.failure().text()};
    SheetRowCursor* cursor = opened->get();
    QStringList out;
    while (cursor->next()) {
        QStringList cells{QString::number(cursor->row())};
        for (int column = 1; column <= kCursorColumns; ++column) {
            const QVariant v = cursor->value(column);
            // The type name is part of the text, so a date returned as a plain number, or a number
            // as text, fails the comparison.
            cells << (v.isNull() ? QString("-") : QString(v.typeName()) + ' ' + v.toString());
        }
        out << cells.join(" | ");
    }
    // next() returning false can mean the end or a failure; the extra line keeps a broken read
    // from passing for a short sheet.
    if (!cursor->errorString().isEmpty()) out << "error: " + cursor->errorString();
    return out;
}

// Texts, numbers, dates with and without a time and a number in a date
// format, with empty rows and cells between them.
void fill(XlsxSheet& sheet)
{
    sheet.setValue("A1", "Fecha");
    sheet.setValue("B1", "Importe");
    sheet.setValue("A2", QDate(2024, 2, 29));
    sheet.setValue("B2", -1234.56);
    sheet.setValue("C2", "Ñandú €");
    sheet.setValue("D2", QDateTime(QDate(2023, 12, 31), QTime(23, 30)));
    sheet.setValue("E2", 42);
    sheet.setValue("C4", "solo C");
    // Serial day 45366 is 15 March 2024. It is stored as a number and only the date format set
    // next makes the cursor return a QDate.
    sheet.setValue("A40000", 45366.0);
    sheet.setNumberFormat("A40000", "dd/mm/yyyy");
    sheet.setValue("F40000", 0.1);
}

// The data on a second sheet, the one shown.
bool writeBook(const QString& path)
{
    XlsxWorkbook book;
    // A decoy: a cursor that took the first sheet instead of the active one would return this
    // text.
    book.sheet(0)->setValue("A1", "no es esta");
    fill(*book.addSheet("Datos"));
    book.setActiveSheet(1);
    return book.saveAs(path);
}

} // namespace

void SheetRowCursorTest::init()
{
    // Each run, and so each table row, gets an empty folder; the "missing" case relies on no file
    // being left by another row.
    m_dir = std::make_unique<QTemporaryDir>();
}

void SheetRowCursorTest::readsTheActiveSheetOfAnXlsx()
{
    QVERIFY(writeBook(path("libro.xlsx")));
    const QStringList rows{"1 | QString Fecha | QString Importe | - | - | - | -",
                           "2 | QDate 2024-02-29 | double -1234.56 | QString Ñandú € | QDateTime "
                           "2023-12-31T23:30:00.000 "
                           "| double 42 | -",
                           "4 | - | - | QString solo C | - | - | -",
                           "40000 | QDate 2024-03-15 | - | - | - | - | double 0.1"};
    QCOMPARE(rowsOf(path("libro.xlsx")), rows);
}

// The older binary format, written by LibreOffice from the same workbook: the
// sheet shown and its rows.
void SheetRowCursorTest::xlsReadsAsTheXlsxItCameFrom()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    QVERIFY(writeBook(path("libro.xlsx")));
    QString error;
    const QString xls = ConverteixAmbLibreOffice(path("libro.xlsx"), "xls", path("xls"), &error);
    QVERIFY2(!xls.isEmpty(), qPrintable(error));
    QCOMPARE(rowsOf(xls), rowsOf(path("libro.xlsx")));
}

void SheetRowCursorTest::notAWorkbook_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("error");
    // A default QByteArray is null, which the test takes as "write no file"; the "empty" row's
    // QByteArray("") is not null and produces a file of zero bytes.
    QTest::newRow("missing") << QByteArray() << "Documento inexistente";
    QTest::newRow("text") << QByteArray("Fecha;Importe\n01/01/2024;10\n")
                          << "El archivo no es un libro de Excel";
    QTest::newRow("empty") << QByteArray("") << "El archivo no es un libro de Excel";
    QTest::newRow("damaged compound file")
        << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x') << "FreeXL";
    // Every text contains the empty string, so this row accepts any reason as long as there is
    // one.
    QTest::newRow("damaged zip") << QByteArray("PK\x03\x04 roto") << "";
}

void SheetRowCursorTest::notAWorkbook()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    QFile file(path("hoja.xls"));
    if (!contents.isNull()) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
    }
    const Result<std::unique_ptr<SheetRowCursor>> opened = openActiveSheet(file.fileName());
    QVERIFY(!opened);
    const QString why = opened.failure().text();
    QVERIFY2(why.contains(error) && !why.isEmpty(), qPrintable(why));
}
