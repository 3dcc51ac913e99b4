/*
 * Checks what a workbook keeps of its layout once saved: inserted rows, borders, hidden rows and
 * columns, fonts within a text and the print setup of the templates. Each case edits one
 * XlsxWorkbook in an inner block, saves it, and then opens the file in a second one, so the
 * assertions see what reached the disk and not what the first object still held. Where the sheet
 * offers no getter, the test reads the XML parts through the fixtures. init() gives every run its
 * own folder, so cases can reuse file names.
 */
#include "XlsxLayoutTest.h"

#include "OfficeFixtures.h"
#include "ResultProva.h"
#include "platform/office/XlsxStyles.h"
#include "platform/office/XlsxWorkbook.h"

#include <QTest>

using namespace office;

namespace {

// ORing the edges gives a plain int, the form in which the tests compare the result of
// cellEdges().
constexpr int All = EdgeLeft | EdgeRight | EdgeTop | EdgeBottom;

} // namespace

void XlsxLayoutTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
}

// Two rows inserted below row 13, as the settlement workbook does: a
// reference below moves, one above stays, a range across grows.
void XlsxLayoutTest::insertedRowsMoveCellsAndFormulas_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("moved");
    // The range starts on row 13, which stays, and ends on row 15, which moves down two, so it
    // grows from three rows to five and takes in the inserted ones.
    QTest::newRow("range across") << "SUM(K13:K15)"
                                  << "=SUM(K13:K17)";
    QTest::newRow("below") << "K14*2"
                           << "=K16*2";
    // A dollar sign does not hold a row still here: $K$14 moves because its row lies below 13,
    // while K$13 and $A12 stay because theirs do not.
    QTest::newRow("fixed") << "$K$14+K$13+$A12"
                           << "=$K$16+K$13+$A12";
    QTest::newRow("lower case") << "sum(k14)"
                                << "=sum(k16)";
    // The rows are inserted in the sheet holding the formula, so references to the same addresses
    // in other sheets stay as they are.
    QTest::newRow("other sheet") << "Hoja2!K14+'Mi hoja'!K14:K20"
                                 << "=Hoja2!K14+'Mi hoja'!K14:K20";
    // K14 inside quotes is text and stays; the one outside is a reference and moves.
    QTest::newRow("text") << "\"K14\"&K14"
                          << "=\"K14\"&K16";
    QTest::newRow("function name with digits") << "LOG10(K14)"
                                               << "=LOG10(K16)";
    QTest::newRow("whole column") << "SUM(K:K)"
                                  << "=SUM(K:K)";
}

void XlsxLayoutTest::insertedRowsMoveCellsAndFormulas()
{
    QFETCH(QString, formula);
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        sheet->setValue("A13", "línea");
        sheet->setValue("A14", "Total");
        sheet->setValue("K14", 7.5);
        sheet->setFormula("B1", formula);
        // The same formula stands above and below the insertion: the copy in B1 stays in place and
        // the one in B14 moves to B16, and both must have their references adjusted alike.
        sheet->setFormula("B14", formula);
        sheet->insertRowsAfter(13, 2);
        DOVREL_VERIFY_OK(book.saveAs(path("filas.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("filas.xlsx")));
    const XlsxSheet* sheet = book.sheet(0).value();
    QCOMPARE(sheet->value("A13"), QVariant("línea"));
    // Row 14 is now the first inserted row: it takes no value from the row above, and the total
    // that stood there is in row 16.
    QCOMPARE(sheet->value("A14"), QVariant());
    QCOMPARE(sheet->value("A16"), QVariant("Total"));
    QCOMPARE(sheet->value("K16"), QVariant(7.5));
    QTEST(sheet->formula("B1"), "moved");
    QTEST(sheet->formula("B16"), "moved");
}

void XlsxLayoutTest::insertedRowsTakeTheFormatsOfTheRowAbove()
{
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        sheet->setValue("A13", 1.0);
        sheet->setNumberFormat("A13", "#,##0.00");
        sheet->setBorders("B13", "C13", XlsxSheet::AllBorders);
        sheet->setValue("A14", "Total");
        sheet->insertRowsAfter(13);
        // After the insertion A14 belongs to the new row, so this does not overwrite "Total",
        // which has moved to A15.
        sheet->setValue("A14", 2.0);
        DOVREL_VERIFY_OK(book.saveAs(path("formats.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("formats.xlsx")));
    const XlsxSheet* sheet = book.sheet(0).value();
    QCOMPARE(sheet->cellEdges("C14"), All);
    // C15 is the old C14, which had no borders; the moved row keeps its own formats and does not
    // take those of row 13.
    QCOMPARE(sheet->cellEdges("C15"), 0);
    QCOMPARE(sheet->value("A15"), QVariant("Total"));
    QCOMPARE(sheet->value("A14"), QVariant(2.0));
}

// Rows a long sheet has already moved on from are held outside memory; the
// ones below the insertion still move.
void XlsxLayoutTest::insertingIntoALongSheet()
{
    constexpr int Rows = 40000;
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        for (int row = 1; row <= Rows; ++row)
            sheet->setValue({row, 1}, double(row));
        sheet->setFormula({Rows + 1, 1}, QString("SUM(A1:A%1)").arg(Rows));
        // Rows 11 to 13 become the new ones, so old row 11 lands on 14, old row 40000 on 40003 and
        // the formula on 40004, its range now ending at A40003.
        sheet->insertRowsAfter(10, 3);
        DOVREL_VERIFY_OK(book.saveAs(path("llarg.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("llarg.xlsx")));
    const XlsxSheet* sheet = book.sheet(0).value();
    QCOMPARE(sheet->value("A10"), QVariant(10.0));
    QCOMPARE(sheet->value("A11"), QVariant());
    QCOMPARE(sheet->value("A14"), QVariant(11.0));
    QCOMPARE(sheet->value({Rows + 3, 1}), QVariant(double(Rows)));
    QCOMPARE(sheet->formula({Rows + 4, 1}), QString("=SUM(A1:A%1)").arg(Rows + 3));
}

void XlsxLayoutTest::bordersOfARange()
{
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        sheet->setBorders("A1", "C3", XlsxSheet::Outline);
        // In a single row of three cells this draws the two lines between them. Each line counts
        // for both cells it separates: A5 has it on the right, B5 on both sides and C5 on the
        // left.
        sheet->setBorders("A5", "C5", XlsxSheet::InsideVertical);
        sheet->setBorders("A7", "C7", XlsxSheet::InsideVertical);
        // Applied over the inside lines set just before, to show that a second call on the same
        // range ends with all four edges on every cell.
        sheet->setBorders("A7", "C7", XlsxSheet::AllBorders);
        DOVREL_VERIFY_OK(book.saveAs(path("vores.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("vores.xlsx")));
    const XlsxSheet* sheet = book.sheet(0).value();
    QCOMPARE(sheet->cellEdges("A1"), EdgeLeft | EdgeTop);
    QCOMPARE(sheet->cellEdges("B1"), int(EdgeTop));
    QCOMPARE(sheet->cellEdges("B2"), 0);
    QCOMPARE(sheet->cellEdges("C3"), EdgeRight | EdgeBottom);
    QCOMPARE(sheet->cellEdges("A5"), int(EdgeRight));
    QCOMPARE(sheet->cellEdges("B5"), EdgeLeft | EdgeRight);
    QCOMPARE(sheet->cellEdges("C5"), int(EdgeLeft));
    for (const char* cell : {"A7", "B7", "C7"})
        QCOMPARE(sheet->cellEdges(cell), All);
}

void XlsxLayoutTest::hiddenColumn()
{
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        sheet->setColumnWidth(2, 20);
        sheet->setColumnWidth(3, 30);
        // Column 3 has a width as well as being hidden, and column 2 a width alone, so a width
        // must neither cancel the hiding nor pass for it.
        sheet->setColumnHidden(3);
        sheet->setColumnHidden(5);
        // Hidden and shown again before saving, so column 5 must come back visible.
        sheet->setColumnHidden(5, false);
        DOVREL_VERIFY_OK(book.saveAs(path("columna.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("columna.xlsx")));
    const XlsxSheet* sheet = book.sheet(0).value();
    QVERIFY(sheet->isColumnHidden(3));
    for (int column : {1, 2, 4, 5})
        QVERIFY2(!sheet->isColumnHidden(column), qPrintable(QString::number(column)));
}

// Rows hidden, one shown again, and a row the template hid; rows inserted
// above move the hidden ones with them.
void XlsxLayoutTest::hiddenRows()
{
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        sheet->setValue("A9", "oculta");
        sheet->setRowHidden(9);
        sheet->setRowHidden(10);
        sheet->setRowHidden(11);
        sheet->setRowHidden(11, false);
        // Moves hidden rows 9 and 10 to 11 and 12. Old row 11, already shown again, becomes 13 and
        // must stay visible.
        sheet->insertRowsAfter(2, 2);
        DOVREL_VERIFY_OK(book.saveAs(path("filas.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("filas.xlsx")));
    XlsxSheet* sheet = book.sheet(0).value();
    QCOMPARE(sheet->value("A11").toString(), "oculta");
    for (int row = 1; row <= 14; ++row)
        QVERIFY2(sheet->isRowHidden(row) == (row == 11 || row == 12), qPrintable(QString::number(row)));
    // Works on the reopened book, where the hidden state came from the file; showing row 11 must
    // leave row 12 hidden.
    sheet->setRowHidden(11, false);
    QVERIFY(!sheet->isRowHidden(11) && sheet->isRowHidden(12));
}

// The characters asked for in italics of size 8, the rest in the cell's own
// bold font; the text reads back whole. A number is left as it is.
void XlsxLayoutTest::fontOfPartOfAText()
{
    const QString text = "Fire & Theft (Incendio y robo)";
    {
        XlsxWorkbook book;
        XlsxSheet* sheet = book.sheet(0).value();
        sheet->setValue("C8", text);
        sheet->setBold("C8");
        // Start and length in characters: "Fire & Theft (" takes positions 0 to 13, so 14 is the
        // "I", and 15 characters reach the end of "robo", leaving the bracket outside.
        sheet->setTextFont("C8", 14, 15, {true, 8});
        sheet->setValue("C9", 7.5);
        sheet->setTextFont("C9", 0, 1, {true, 8});
        DOVREL_VERIFY_OK(book.saveAs(path("fuente.xlsx")));
    }
    XlsxWorkbook book;
    DOVREL_VERIFY_OK(book.open(path("fuente.xlsx")));
    QCOMPARE(book.sheet(0).value()->value("C8").toString(), text);
    QCOMPARE(book.sheet(0).value()->value("C9").toDouble(), 7.5);
    pugi::xml_document xml;
    QVERIFY(xml.load_string(fixtures::part(path("fuente.xlsx"), "xl/worksheets/sheet1.xml").constData()));
    QStringList runs;
    // Looks for the runs in the cell itself, as an inline string; each becomes "text|b and i if
    // set|size".
    for (const pugi::xpath_node r : xml.select_nodes("//c[@r='C8']/is/r")) {
        const pugi::xml_node properties = r.node().child("rPr");
        runs << QString::fromUtf8(r.node().child("t").text().get()) + '|' +
                    (properties.child("b") ? "b" : "") + (properties.child("i") ? "i" : "") + '|' +
                    properties.child("sz").attribute("val").value();
    }
    // Three runs, split at both ends of the range. The outer two keep the cell's bold at size 11;
    // the middle one keeps the bold too and adds the italics and size 8.
    QCOMPARE(runs, QStringList({"Fire & Theft (|b|11", "Incendio y robo|bi|8", ")|b|11"}));
}

void XlsxLayoutTest::templatesPrintOnOnePageWidth_data()
{
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QString>("taxa"); // a cell of a rate written as a fraction
    QTest::newRow("premiums") << "BordereauxPrimes.xlsx"
                              << "H14";
    QTest::newRow("claims") << "BordereauxSinistres.xlsx"
                            << "I16";
    QTest::newRow("reserves") << "BordereauxReserves.xlsx"
                              << "I16";
    // A null cell name means there is no rate to check, so the test ends after the page setup.
    QTest::newRow("grouped account") << "CompteFinancerAgrupat.xlsx" << QString();
    QTest::newRow("settlement") << "LiquidacioCompanyies.xlsx" << QString();
}

// Filled and saved as the program does, the workbook still prints every
// column on one page width, as many pages down as it needs; a rate written
// as a fraction shows as a percentage.
void XlsxLayoutTest::templatesPrintOnOnePageWidth()
{
    QFETCH(QString, plantilla);
    QFETCH(QString, taxa);
    const QString fet = path("fet.xlsx");
    {
        XlsxWorkbook book;
        DOVREL_VERIFY_OK(book.open(fixtures::templatePath(plantilla)));
        XlsxSheet* sheet = book.sheet(0).value();
        // A fraction, not 12.5: the template's percentage format multiplies by 100 when showing
        // it.
        if (!taxa.isEmpty()) sheet->setValue(taxa, 0.125);
        DOVREL_VERIFY_OK(book.saveAs(fet));
    }
    const QByteArray full = fixtures::part(fet, "xl/worksheets/sheet1.xml");
    QCOMPARE(fixtures::attributeValues(full, "pageSetUpPr", "fitToPage"), QStringList{"1"});
    QCOMPARE(fixtures::attributeValues(full, "pageSetup", "fitToWidth"), QStringList{"1"});
    QCOMPARE(fixtures::attributeValues(full, "pageSetup", "fitToHeight"), QStringList{"0"});
    if (taxa.isEmpty()) return;
    // attributeValues() gives one entry per cell for any attribute, so the position of the address
    // in the "r" list is also that of its style in the "s" list.
    const qsizetype cela = fixtures::attributeValues(full, "c", "r").indexOf(taxa);
    // indexOf() gives -1 when the cell is not in the sheet; without this check value() would
    // return an empty string and the style would read as 0.
    QVERIFY(cela >= 0);
    const int estil = fixtures::attributeValues(full, "c", "s").value(cela).toInt();
    const QByteArray estils = fixtures::part(fet, "xl/styles.xml");
    // The cell styles' formats follow those of the named styles.
    const int abans = int(estils.left(estils.indexOf("<cellXfs")).count("<xf "));
    // Number format 10 is the built-in 0.00%, under which 0.125 shows as 12.50%.
    QCOMPARE(fixtures::attributeValues(estils, "xf", "numFmtId").value(abans + estil),
             QString("10"));
}
