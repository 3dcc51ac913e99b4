/*
 * Opens a sample workbook, changes little or nothing, saves it under the temporary directory and
 * compares the saved package with the sample, part by part or by fragments of XML. What a change
 * does not concern has to come out byte for byte, while what depends on it (chart references,
 * defined names, formula results, the calculation chain) has to follow or be dropped. Some tests
 * first make a variant of the sample with copyWithParts(), which swaps or adds parts, to meet
 * forms the sample lacks. Refusals are checked too, with the workbook expected to stay as it was.
 */
#include "XlsxTemplateTest.h"

#include "OfficeFixtures.h"
#include "platform/office/XlsxWorkbook.h"

#include <QFile>
#include <QTest>

using namespace fixtures;

namespace {

const QString kData = "xl/worksheets/sheet1.xml";
const QString kSummary = "xl/worksheets/sheet2.xml";
const QString kChart = "xl/charts/chart1.xml";
// Parts that writing values into the data sheet must leave byte for byte. The styles are among
// them because the cells keep the formats they already have.
const QStringList kUntouchedByCells{kChart,
                                    "xl/drawings/drawing1.xml",
                                    "xl/drawings/_rels/drawing1.xml.rels",
                                    "xl/worksheets/_rels/sheet1.xml.rels",
                                    kSummary,
                                    "xl/styles.xml"};

QString sample()
{
    return templatePath("LlibreMostra.xlsx");
}

} // namespace

void XlsxTemplateTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
}

void XlsxTemplateTest::savingUnchangedCopiesEveryPart()
{
    XlsxWorkbook book;
    QVERIFY(book.open(sample()));
    // Reading a cell loads the sheet, and that alone must not cause it to be written anew on
    // saving.
    QCOMPARE(book.sheet("Datos")->value("A2"), QVariant("Enero"));
    QVERIFY(book.saveAs(path("copia.xlsx")));
    QCOMPARE(partNames(path("copia.xlsx")), partNames(sample()));
    for (const QString& name : partNames(sample()))
        QVERIFY2(part(path("copia.xlsx"), name) == part(sample(), name), qPrintable(name));
}

void XlsxTemplateTest::fillingKeepsTheChartAndFormats()
{
    XlsxWorkbook book;
    QVERIFY(book.open(sample()));
    XlsxSheet* data = book.sheet("Datos");
    // Row 4 gets 4 * 100.25 = 401, the value looked for in B4 below.
    for (int row = 2; row <= 6; ++row)
        data->setValue({row, 2}, row * 100.25);
    // A7 lies just below the rows 2 to 6 that the chart takes.
    data->setValue("A7", "Junio");
    QVERIFY(book.saveAs(path("omplert.xlsx")));

    const QString filled = path("omplert.xlsx");
    for (const QString& name : kUntouchedByCells)
        QVERIFY2(part(filled, name) == part(sample(), name), qPrintable(name));
    // The data sheet itself is rewritten, so its link to the drawing has to be carried over or the
    // chart would vanish from it.
    QVERIFY(part(filled, kData).contains("<drawing r:id=\"rId1\"/>"));
    QVERIFY(part(filled, "xl/workbook.xml").contains("<definedName name=\"Primas\">"));

    XlsxWorkbook opened;
    QVERIFY(opened.open(filled));
    const XlsxSheet* sheet = opened.sheet(0);
    QCOMPARE(sheet->value("A1"), QVariant("Mes"));
    QCOMPARE(sheet->value("B4"), QVariant(401.0));
    QCOMPARE(sheet->value("A7"), QVariant("Junio"));
    // The first four cells in the file are A1, B1, A2 and B2. B2 was written to and still has
    // style 2; A2 has no style attribute, which shows as an empty text.
    QCOMPARE(attributeValues(part(filled, kData), "c", "s").mid(0, 4),
             (QStringList{"1", "1", "", "2"}));
}

void XlsxTemplateTest::renamingFollowsChartsAndNames()
{
    XlsxWorkbook book;
    QVERIFY(book.open(sample()));
    QVERIFY(book.renameSheet(0, "Datos 2024"));
    QVERIFY(book.saveAs(path("r.xlsx")));
    QStringList references;
    // The new name holds a blank, so references to it need single quotes around the sheet name.
    for (const char* f : {"$B$1", "$A$2:$A$6", "$B$2:$B$6"})
        references.append(QString("'Datos 2024'!") + f);
    const QByteArray chartXml = part(path("r.xlsx"), kChart);
    for (const QString& reference : references)
        QVERIFY2(chartXml.contains("<c:f>" + reference.toUtf8() + "</c:f>"), qPrintable(reference));
    QVERIFY(part(path("r.xlsx"), "xl/workbook.xml")
                .contains("<definedName name=\"Primas\">'Datos 2024'!$B$2:$B$6</definedName>"));
    XlsxWorkbook opened;
    QVERIFY(opened.open(path("r.xlsx")));
    QCOMPARE(opened.sheetNames(), (QStringList{"Datos 2024", "Resumen"}));
}

// A chart that cannot be read would be left showing a sheet that no longer
// exists: the rename is refused and the workbook kept as it was.
void XlsxTemplateTest::renamingRefusedOverADamagedChart()
{
    // The chart's root element is never closed, so it does not parse as XML.
    QVERIFY(copyWithParts(sample(), path("d.xlsx"), {{kChart, "<c:chartSpace>"}}));
    XlsxWorkbook book;
    QVERIFY(book.open(path("d.xlsx")));
    QVERIFY(!book.renameSheet(0, "Datos 2024"));
    QVERIFY2(book.errorString().startsWith("No se puede leer el gráfico " + kChart + ": XML"),
             qPrintable(book.errorString()));
    QCOMPARE(book.sheetNames(), (QStringList{"Datos", "Resumen"}));
}

void XlsxTemplateTest::keepsCellsItDoesNotRewrite()
{
    // Forms that the workbook reads but would not write itself: an error value, a formula shared
    // by B1 and B2, a text in two runs with different fonts, and a row with its own height.
    const QByteArray summary =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetData><row r="1" ht="30" customHeight="1">)"
        R"(<c r="A1" t="e"><v>#N/A</v></c>)"
        R"(<c r="B1"><f t="shared" ref="B1:B2" si="0">A1*2</f><v>4</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><r><rPr><b/></rPr><t>Neg</t></r><r><t>ra</t></r></is></c>)"
        R"(<c r="B2"><f t="shared" si="0"/><v>6</v></c></row></sheetData></worksheet>)";
    QVERIFY(copyWithParts(sample(), path("t.xlsx"), {{kSummary, summary}}));
    XlsxWorkbook book;
    QVERIFY(book.open(path("t.xlsx")));
    // The error reads as its text, the formulas as their stored results, and the two runs join
    // into one text, "Neg" and "ra" giving "Negra".
    const QList<QVariantList> read{{"#N/A", 4.0}, {"Negra", 6.0}};
    QCOMPARE(book.sheet(1)->values(), read);
    // One new cell is enough to have the sheet rewritten, with the old cells passed through.
    book.sheet(1)->setValue("C1", "nuevo");
    QVERIFY(book.saveAs(path("o.xlsx")));

    const QByteArray xml = part(path("o.xlsx"), kSummary);
    // The formulas keep their attributes but lose their stored results, 4 and 6, as the sheet has
    // been written to.
    for (const char* kept :
         {R"(<row r="1" ht="30" customHeight="1">)", R"(<c r="A1" t="e"><v>#N/A</v></c>)",
          R"(<c r="B1"><f t="shared" ref="B1:B2" si="0">A1*2</f></c>)",
          R"(<c r="B2"><f t="shared" si="0"/></c>)", "<r><rPr><b/></rPr><t>Neg</t></r>"})
        QVERIFY2(xml.contains(kept), kept);
    XlsxWorkbook opened;
    QVERIFY(opened.open(path("o.xlsx")));
    // With C1 written the sheet is three columns wide, so row 2 is filled out with an empty value.
    const QList<QVariantList> saved{{"#N/A", QVariant(), "nuevo"},
                                    {"Negra", QVariant(), QVariant()}};
    QCOMPARE(opened.sheet(1)->values(), saved);
}

// A template's formula results were worked out from its own cells; a sheet written
// to keeps its formulas without them, so that whoever opens it calculates afresh.
void XlsxTemplateTest::rewrittenSheetsDropStaleResults()
{
    XlsxWorkbook book;
    QVERIFY(book.open(sample()));
    QCOMPARE(book.sheet("Resumen")->value("B1"), QVariant(6386.5));
    // A2 has nothing to do with the formula in B1, yet writing it is enough for B1 to lose its
    // result.
    book.sheet("Resumen")->setValue("A2", "Revisado");
    // This result is given together with the formula (6386.5 * 2 = 12773), so it is kept where the
    // template's own is dropped.
    book.sheet("Resumen")->setFormula("B2", "B1*2", 12773);
    QVERIFY(book.saveAs(path("o.xlsx")));
    const QByteArray xml = part(path("o.xlsx"), kSummary);
    QVERIFY2(xml.contains(R"(<c r="B1" s="2"><f>SUM(Datos!B2:B6)</f></c>)"), xml.constData());
    QVERIFY2(xml.contains(R"(<c r="B2"><f>B1*2</f><v>12773</v></c>)"), xml.constData());
}

void XlsxTemplateTest::changedCellsDropTheCalculationChain()
{
    QByteArray relations = part(sample(), "xl/_rels/workbook.xml.rels");
    // The chain needs both its part and a relationship from the workbook, added here before the
    // closing tag.
    relations.replace("</Relationships>",
                      R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/)"
                      R"(officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)"
                      "</Relationships>");
    QVERIFY(copyWithParts(
        sample(), path("t.xlsx"),
        {{"xl/_rels/workbook.xml.rels", relations},
         {"xl/calcChain.xml",
          R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B1" i="2"/></calcChain>)"}}));
    XlsxWorkbook book;
    QVERIFY(book.open(path("t.xlsx")));
    // The value takes the place of the formula in B1, which the chain still lists. The part and
    // its relationship have to go together, since either one alone would leave a dangling
    // reference.
    book.sheet(1)->setValue("B1", 7);
    QVERIFY(book.saveAs(path("o.xlsx")));
    QVERIFY(!partNames(path("o.xlsx")).contains("xl/calcChain.xml"));
    QVERIFY(!part(path("o.xlsx"), "xl/_rels/workbook.xml.rels").contains("calcChain"));
    QVERIFY(part(path("o.xlsx"), "xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
}

void XlsxTemplateTest::savesOverItsOwnFile()
{
    // Works on a copy, as saving would otherwise change the sample that the other tests read.
    QVERIFY(QFile::copy(sample(), path("llibre.xlsx")));
    XlsxWorkbook book;
    QVERIFY(book.open(path("llibre.xlsx")));
    book.sheet(0)->setValue("B2", 1.5);
    QVERIFY2(book.saveAs(path("llibre.xlsx")), qPrintable(book.errorString()));
    XlsxWorkbook opened;
    QVERIFY(opened.open(path("llibre.xlsx")));
    QCOMPARE(opened.sheet(0)->value("B2"), QVariant(1.5));
    // The chart was never changed, so its bytes come from the very file being replaced: they must
    // be fetched before it is overwritten.
    QCOMPARE(part(path("llibre.xlsx"), kChart), part(sample(), kChart));
}

void XlsxTemplateTest::refusesWhatIsNoWorkbook_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << "cap.xlsx";
    QTest::newRow("text") << "text.xlsx";
    // A .docx is also a ZIP package, so this one is refused for its content and not for its
    // container. It comes with its full path, while the other two are names in the test's
    // directory.
    QTest::newRow("Word document") << templatePath("CartaMostra.docx");
}

void XlsxTemplateTest::refusesWhatIsNoWorkbook()
{
    QFETCH(QString, file);
    QFile text(path("text.xlsx"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("a;b;c\n");
    // Closed before opening the workbook, so that the text has reached the disk.
    text.close();
    XlsxWorkbook book;
    // Something to lose: after the refusal the value must still be there, and the workbook must
    // still save.
    book.sheet(0)->setValue("A1", "antes");
    QVERIFY(!book.open(file.contains('/') ? file : path(file)));
    QVERIFY(!book.errorString().isEmpty());
    QCOMPARE(book.sheet(0)->value("A1"), QVariant("antes"));
    QVERIFY(book.saveAs(path("sigue.xlsx")));
}
