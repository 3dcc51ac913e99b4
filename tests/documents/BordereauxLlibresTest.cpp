/*
 * Checks the premium, claim and reserve workbooks by generating real files and reading them back.
 * A test builds its own ProvaLlibres, stores lines with creaLiniaProva, runs a generator over
 * BorderProvaActual and looks at the DocumentFet results, the notices and the saved cells. What
 * XlsxWorkbook is not asked for, such as styles and defined names, is read from the raw XML parts.
 * Nothing passes from one test to the next, as the session and the documents folder belong to the
 * fixture.
 */
#include "BordereauxLlibresTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocumentsBorder.h"
#include "ResultProva.h"
#include "documents/BordereauxLlibres.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <pugixml.hpp>

namespace {

// The name a premium workbook gets when its lines go to SURRE with no intermediary; the last part
// is the bordereau's date, 31/03/2006, written as year, month and day.
const QString NomPrimes = "BordereauxPrimes_NORTE.SURRE.FQS.12.20060331.xlsx";

// A session writing under its own documents folder, with the program's templates.
struct ProvaLlibres : ProvaDocumentsBorder {
    // The folder and all that was written in it go when the fixture does, so files must be read
    // back while it is in scope.
    QTemporaryDir docs;

    ProvaLlibres()
    {
        // The templates come from the source tree; failuresListed points this at an empty folder
        // to have them missing.
        sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        // Primas and Siniestros are not created here: tests that expect a workbook start without
        // its folder, save the one that first puts an existing file there.
        sessio.config.DocBase = docs.path() + '/';
        sessio.config.DocBordereauxPrimes = "Primas/";
        sessio.config.DocBordereauxSinistres = "Siniestros/";
        // One bordereau per kind: 1 for premiums, 2 for claims and 3 for reserves. A line's first
        // value is this number, so a line given another number lands in another kind of workbook.
        creaBorderProva(c(), {1, QString("")});
        creaBorderProva(c(), {2, QString(""), QDate(2006, 3, 31), "S"});
        creaBorderProva(c(), {3, QString(""), QDate(2006, 3, 31), "R"});
    }
    QString fitxer(const QString& carpeta, const QString& nom) const
    {
        return docs.filePath(carpeta + '/' + nom);
    }
};

// The cell's value as text; numbers as the shortest text that reads them.
QString cella(const XlsxSheet& full, const XlsxCellRef& ref)
{
    // QString::number keeps six significant digits: 100.0 gives "100" and 0.25 gives "0.25", but
    // 1234567 would give "1.23457e+06". Expected values compared through here have to fit in that.
    // A blank cell gives an empty text.
    const QVariant v = full.value(ref);
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
}

// Columns A to L of a row.
QStringList filaLlibre(const XlsxSheet& full, int fila)
{
    QStringList valors;
    // Columns count from one while the list counts from zero, so column A is valors[0] and column
    // L is valors[11].
    for (int columna = 1; columna <= 12; ++columna)
        valors << cella(full, {fila, columna});
    return valors;
}

// The style index a cell of the saved sheet names.
QString estil(const QString& llibre, const QString& ref)
{
    const QByteArray xml = fixtures::part(llibre, "xl/worksheets/sheet1.xml");
    // The quote after the reference keeps H1 from matching H15, and [^>] holds the search inside
    // that cell's opening tag. A cell that is absent or names no style gives an empty text.
    const QRegularExpression c("<c r=\"" + ref + "\"[^>]*? s=\"(\\d+)\"");
    return c.match(QString::fromUtf8(xml)).captured(1);
}

QStringList fitxersDe(const QString& carpeta)
{
    // Sorted by name, so expected lists must be in that order too. A folder that does not exist
    // gives an empty list, not an error.
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

} // namespace

void BordereauxLlibresTest::initTestCase()
{
    // Qt Test runs none of the other slots if this one fails or skips, so the tests below need not
    // ask for the engine again.
    DOVREL_REQUIRE_ENGINE();
}

// Three lines of one contract, then two of another: the heading, each
// line's values, the code on a contract's first line only, and the rows below
// moved down by five with the totals' formula.
void BordereauxLlibresTest::premiumLinesFillTheTemplate()
{
    ProvaLlibres p;
    const QString c1 = "MAD-12/0000001/05/01-FQS", c2 = "MAD-12/0000002/05/01-FQS";
    // Ids 1 to 3 take the first contract and 4 and 5 the second, so with lines from row 14 the
    // contract changes at row 17.
    for (int id = 1; id <= 5; ++id)
        creaLiniaProva(p.c(), {1, id, id <= 3 ? c1 : c2});
    // An UPDATE reaches only rows already stored, so the lines come first. The name holds a line
    // break on purpose: the row compared below shows just "Hotel Sol", its first line.
    p.executa("UPDATE CapcaComu SET Assegurat = ? WHERE Codi = ?",
              {"Hotel Sol\r\nPlaya de Palma", c1});
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    const QString cami = p.fitxer("Primas", NomPrimes);
    QCOMPARE(fets.size(), 1);
    QCOMPARE(fets[0].fitxer, cami);
    QVERIFY(fets[0].estat == DocumentFet::Estat::Escrit);
    QVERIFY(avisos.isEmpty());
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(llibre.open(cami));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QCOMPARE(cella(full, "C8"), "Fire (Incendios)");
    QCOMPARE(cella(full, "C10"), "Sur Re AG");
    QCOMPARE(cella(full, "C11"), "Norte Seguros SA");
    // Row 9 is for the intermediary, which these lines lack, and row 10 for the reinsurer; the row
    // without a party is hidden, not left blank.
    QVERIFY(full.isRowHidden(9) && !full.isRowHidden(10));
    QCOMPARE(cella(full, "L2"), "31/03/2006");
    QCOMPARE(cella(full, "L3"), "2005/4");
    QCOMPARE(filaLlibre(full, 14), QStringList({c1, "m1", "01/01/2006", "31/03/2006", "Hotel Sol",
                                                "", "100", "0.25", "25", "0.25", "5", "20"}));
    QStringList codis;
    for (int fila = 14; fila <= 18; ++fila)
        codis << full.value({fila, 1}).toString();
    QCOMPARE(codis, QStringList({c1, "", "", c2, ""}));
    // The date stands at B21 with no lines and moves down one row for each line written: 21 + 5 =
    // 26. The check on B21 that follows makes sure it was moved and not copied.
    QCOMPARE(cella(full, "B26"), "31/03/2006");
    QVERIFY(full.value("B21").isNull());
    // The range has to stretch with the lines. They fill rows 14 to 18, and the sum also takes in
    // the two rows left between the last line and the totals.
    QCOMPARE(full.formula("G21"), "=SUM(G14:G20)");
    // Rows added for further lines must carry the style of the first line's row, or their figures
    // would be shown in another format.
    for (const char* col : {"H", "J"})
        QCOMPARE(estil(cami, col + QString("15")), estil(cami, col + QString("14")));
    // The Spanish branch name in small italics, the English one as the cell.
    const QByteArray xml = fixtures::part(cami, "xl/worksheets/sheet1.xml");
    // Both spellings are accepted because xml:space matters only for text with blanks at its ends,
    // and a writer may put it or leave it out.
    QVERIFY(xml.contains("<i/><sz val=\"8\"/></rPr><t xml:space=\"preserve\">Incendios</t>") ||
            xml.contains("<i/><sz val=\"8\"/></rPr><t>Incendios</t>"));
}

// LibreOffice opens the workbook and works out its totals over the lines.
void BordereauxLlibresTest::readByLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    ProvaLlibres p;
    for (int id = 1; id <= 3; ++id)
        creaLiniaProva(p.c(), {1, id});
    Notices avisos;
    QCOMPARE(documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos).size(), 1);
    QString error;
    // The CSV is written beside the Primas folder, inside the temporary one, so it is cleared away
    // with it.
    const QString csv =
        ConverteixAmbLibreOffice(p.fitxer("Primas", NomPrimes), "csv", p.docs.path(), &error);
    QVERIFY2(!csv.isEmpty(), qPrintable(error));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList files = QString::fromUtf8(f.readAll()).split('\n');
    // The list counts from zero, so index 13 is row 14, the first line.
    QVERIFY2(files.value(13).contains("Asegurado SA"), qPrintable(files.value(13)));
    // Index 18 is row 19, as three lines push the totals two rows less than the five of
    // premiumLinesFillTheTemplate. Three equal lines give 3 x 100 = 300, 3 x 25 = 75, 3 x 5 = 15
    // and 3 x 20 = 60. The sums are compared as figures, so a formula that was saved but does not
    // work out fails here.
    QCOMPARE(files.value(18), "Totales,,,,,0,300,,75,,15,60");
}

// Three reinsurers placed directly, two through the intermediary (one of
// them of another reinsurer's short name: both named after their codes as
// well, wherever they stand), and the intermediary alone.
void BordereauxLlibresTest::oneWorkbookPerParty()
{
    ProvaLlibres p;
    // 00006 is given the short name SURRE, which 00003 already has; without that clash no file
    // name would need a code.
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) VALUES "
              "('00005', 'R', 'Tercera Re', 'TERCERA'), ('00006', 'R', 'Sur Re Madrid', 'SURRE')");
    const QString c = "MAD-12/0000001/05/01-FQS";
    // Each pair is a reinsurer and an intermediary, a blank standing for no intermediary and an
    // empty text for no reinsurer. No pair is repeated and the contract is the same throughout, so
    // only the parties can split the six lines into six workbooks.
    const QList<QPair<QString, QString>> parts = {
        {"00003", " "}, {"00004", " "}, {"00005", " "}, {"00003", "00002"},
        {"00006", "00002"}, {"", "00002"}};
    int id = 0;
    for (const auto& [reasseguradora, dovrel] : parts)
        creaLiniaProva(p.c(), {1, ++id, c, reasseguradora, dovrel});
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(fets.size(), 6);
    const QString sufix = ".FQS.12.20060331.xlsx";
    QStringList esperats;
    // SURRE(00003) carries its code even where it is placed directly, though the other SURRE
    // appears only under the intermediary: the clash is settled over the whole bordereau, not
    // within one party's files.
    for (const char* parts : {"MEDIA", "MEDIA.SURRE(00003)", "MEDIA.SURRE(00006)", "OTRA-RE",
                              "SURRE(00003)", "TERCERA"})
        esperats << "BordereauxPrimes_NORTE." + QString(parts) + sufix;
    // The folder is listed by name, so the expected names are put in the same order before
    // comparing.
    esperats.sort();
    QCOMPARE(fitxersDe(p.docs.filePath("Primas")), esperats);
    XlsxWorkbook nomesDovrel;
    DOVREL_VERIFY_OK(nomesDovrel.open(p.fitxer("Primas", "BordereauxPrimes_NORTE.MEDIA" + sufix)));
    QCOMPARE(nomesDovrel.sheet(0).value()->value("C9").toString(), "Media Brokers Ltd");
    // The reverse of the direct placing: with the intermediary alone, row 9 shows and the
    // reinsurer's row 10 is hidden.
    QVERIFY(!nomesDovrel.sheet(0).value()->isRowHidden(9) &&
            nomesDovrel.sheet(0).value()->isRowHidden(10));
    XlsxWorkbook ambDos;
    DOVREL_VERIFY_OK(
        ambDos.open(p.fitxer("Primas", "BordereauxPrimes_NORTE.MEDIA.SURRE(00003)" + sufix)));
    QCOMPARE(ambDos.sheet(0).value()->value("C10").toString(), "Sur Re AG");
    QVERIFY(!ambDos.sheet(0).value()->isRowHidden(9) && !ambDos.sheet(0).value()->isRowHidden(10));
}

// Of three runs the second's workbook exists: the first is written, the
// message told once, the third not made and the existing one left alone.
void BordereauxLlibresTest::anExistingWorkbookEndsTheGeneration()
{
    ProvaLlibres p;
    const QString c = "MAD-12/0000001/05/01-FQS";
    creaLiniaProva(p.c(), {1, 1, c, "00003", " "});
    creaLiniaProva(p.c(), {1, 2, c, "00004", " "});
    creaLiniaProva(p.c(), {1, 3, c, "00003", "00002"});
    QVERIFY(QDir().mkpath(p.docs.filePath("Primas")));
    // The file in the way ends in .xls while the generator writes .xlsx, so a workbook of either
    // ending counts as existing.
    const QString existent = p.fitxer("Primas", "BordereauxPrimes_NORTE.OTRA-RE.FQS.12.20060331.xls");
    QFile f(existent);
    // Opening for writing is enough to create the file, with no bytes in it. The size of 0 checked
    // at the end shows that nothing was written over it.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    const Notices existeix = {{Notice::Kind::Information, "El documento ya existe"}};
    QCOMPARE(avisos, existeix);
    // Two results for three runs: one written and one left out. The third run gets no entry at
    // all, since the generation stopped before it.
    QCOMPARE(fets.size(), 2);
    QVERIFY(fets[0].estat == DocumentFet::Estat::Escrit);
    QVERIFY(fets[1].estat == DocumentFet::Estat::Omes);
    QCOMPARE(fitxersDe(p.docs.filePath("Primas")),
             QStringList({"BordereauxPrimes_NORTE.OTRA-RE.FQS.12.20060331.xls",
                          "BordereauxPrimes_NORTE.SURRE.FQS.12.20060331.xlsx"}));
    QCOMPARE(QFileInfo(existent).size(), 0);
}

void BordereauxLlibresTest::claimsSettledThenPending_data()
{
    QTest::addColumn<int>("pagades");
    QTest::addColumn<int>("filaPendents");
    // The second value is the row of the first pending claim: 26 with nothing settled, and 26 + 3
    // = 29 once three settled lines are put in above.
    QTest::newRow("all pending") << 0 << 26;
    QTest::newRow("three settled") << 3 << 29;
}

// The claims paid by a finalised settlement from row 16, the pending from
// row 26 moved down by them; a contract in both blocks shows its code in
// each; the date follows.
void BordereauxLlibresTest::claimsSettledThenPending()
{
    QFETCH(int, pagades);
    QFETCH(int, filaPendents);
    ProvaLlibres p;
    const QString c = "MAD-12/0000001/05/01-FQS";
    QList<LiniaProva> pagats;
    for (int i = 1; i <= pagades; ++i)
        pagats << LiniaProva{2, i, c, "00003", " ", 2005, "S"};
    for (const LiniaProva& l : pagats)
        creaLiniaProva(p.c(), l);
    // Only the lines in pagats are settled, and the two stored afterwards stay pending. Their ids
    // start at 11 so that references m11 and m12 cannot be taken for settled ones.
    pagaSinistresProva(p, pagats);
    for (int i = 11; i <= 12; ++i)
        creaLiniaProva(p.c(), {2, i, c, "00003", " ", 2005, "S"});
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxSinistres(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(fets.size(), 1);
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(llibre.open(
        p.fitxer("Siniestros", "BordereauxSinistres_NORTE.SURRE.FQS.12.20060331.xlsx")));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QStringList referencies, codis;
    // With nothing settled this loop adds nothing, and the expected list is then just the two
    // pending references.
    for (int fila = 16; fila < 16 + pagades; ++fila)
        referencies << full.value({fila, 2}).toString();
    for (int fila = filaPendents; fila < filaPendents + 2; ++fila) {
        referencies << full.value({fila, 2}).toString();
        codis << full.value({fila, 1}).toString();
    }
    QStringList esperades;
    for (int i = 1; i <= pagades; ++i)
        esperades << QString("m%1").arg(i);
    QCOMPARE(referencies, esperades + QStringList({"m11", "m12"}));
    QCOMPARE(codis, QStringList({c, ""}));
    // The code is blank on a repeated line only within its own block, so the same contract shows
    // it at row 16 and again at the first pending row.
    if (pagades) QCOMPARE(full.value({16, 1}).toString(), c);
    QCOMPARE(filaLlibre(full, filaPendents),
             QStringList({c, "m11", "01/01/2006", "31/03/2006", "Asegurado SA", "", "", "100",
                          "0.25", "", "20", "Prima"}));
    // The date starts at B34 and moves by the lines of both blocks: 34 + 0 + 2 = 36 with all
    // pending, 34 + 3 + 2 = 39 with three settled.
    QCOMPARE(full.value({34 + pagades + 2, 2}).toString(), "31/03/2006");
}

// Reserves of two years follow each other from row 16, the code again at the
// first line of each year; the date moves from B24 by the lines written.
void BordereauxLlibresTest::reservesOfTwoYearsWithoutGap()
{
    ProvaLlibres p;
    const QString c04 = "MAD-12/0000004/04/01-FQS", c05 = "MAD-12/0000005/05/01-FQS";
    // Two lines of 2004 and three of 2005, each year with its own contract, so the second year
    // should begin at row 16 + 2 = 18.
    creaLiniaProva(p.c(), {3, 1, c04, "00003", " ", 2004, "R"});
    creaLiniaProva(p.c(), {3, 2, c04, "00003", " ", 2004, "R"});
    for (int id = 3; id <= 5; ++id)
        creaLiniaProva(p.c(), {3, id, c05, "00003", " ", 2005, "R"});
    Notices avisos;
    QCOMPARE(documentsDe(GeneraBordereauxReserves(p.sessio, BorderProvaActual()), avisos).size(),
             1);
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(
        llibre.open(p.fitxer("Siniestros", "BordereauxReserves_NORTE.SURRE.FQS.12.20060331.xlsx")));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QStringList files;
    for (int fila = 16; fila <= 20; ++fila)
        files << full.value({fila, 1}).toString() + '/' + full.value({fila, 2}).toString();
    QCOMPARE(files, QStringList({c04 + "/m1", "/m2", c05 + "/m3", "/m4", "/m5"}));
    // Five lines move the date from row 24 to row 29, the two years counting together.
    QCOMPARE(full.value("B29").toString(), "31/03/2006");
    QCOMPARE(cella(full, "I16"), "0.25");
}

// A workbook that cannot be saved is listed and the next one follows; a
// missing template makes nothing; no lines make nothing and say nothing.
void BordereauxLlibresTest::failuresListed()
{
    ProvaLlibres p;
    const QString c = "MAD-12/0000001/05/01-FQS";
    Notices avisos;
    // Asked before any line is stored. The same avisos is used for the next generation, so the
    // isEmpty check after it covers both.
    QVERIFY(documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos).isEmpty());
    creaLiniaProva(p.c(), {1, 1, c, "00003", " "});
    creaLiniaProva(p.c(), {1, 2, c, "00004", " "});
    // A plain file takes the name of the folder, so neither the folder nor a workbook inside it
    // can be made. Both runs then fail, each with its own reason.
    QFile bloqueig(p.docs.filePath("Primas"));
    QVERIFY(bloqueig.open(QIODevice::WriteOnly));
    bloqueig.close();
    QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(fets.size(), 2);
    for (const DocumentFet& d : fets) {
        QVERIFY(d.estat == DocumentFet::Estat::Fallit);
        QVERIFY(!d.motiu.isEmpty());
    }
    QVERIFY(avisos.isEmpty());
    QTemporaryDir programa;
    p.sessio.CamiPrograma = programa.path();
    fets = documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    // One result though there are two runs, and with no file name: the template is missed once for
    // the whole generation, not once per workbook. The reason tells which template it was.
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].fitxer.isEmpty());
    QVERIFY2(fets[0].motiu.startsWith("Documento inexistente: ") &&
                 fets[0].motiu.endsWith("BordereauxPrimes.xlsx"),
             qPrintable(fets[0].motiu));
}

// Lines whose reading stops half-way end the generation with the engine's
// word: the run they cut is never written short.
void BordereauxLlibresTest::linesCutShortEndTheGeneration()
{
    ProvaLlibres p;
    const QString c = "MAD-12/0000001/05/01-FQS";
    creaLiniaProva(p.c(), {1, 1, c, "00003", " "});
    creaLiniaProva(p.c(), {1, 2, c, "00004", " "});
    creaLiniaProva(p.c(), {1, 3, c, "00004", " "});
    // The cut falls on the third line, the second of the 00004 run. One line of that run can
    // already have been read, so writing what was there would give a workbook that looks whole but
    // lacks a line.
    TallaLecturaA(p.sessio.connexio(), "MovimentsEconomicsDesglos", "idMED = 3", "Lectura tallada");
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    QVERIFY(!fets.isEmpty());
    // Only the last result is fixed; whether the first run's workbook was written before the cut
    // is left open.
    QVERIFY(fets.last().estat == DocumentFet::Estat::Fallit);
    QVERIFY2(fets.last().motiu.contains("Lectura tallada"), qPrintable(fets.last().motiu));
    QVERIFY(!fitxersDe(p.docs.filePath("Primas"))
                 .contains("BordereauxPrimes_NORTE.OTRA-RE.FQS.12.20060331.xlsx"));
}

void BordereauxLlibresTest::anAmountThatDoesNotFitEndsTheGeneration_data()
{
    // Each row spoils one amount behind the third line, either in the line itself or in its
    // movement, as the two are stored in different tables.
    QTest::addColumn<QString>("sql");
    QTest::newRow("the line's amount")
        << "UPDATE BordersMoviments SET ImportBorder = 999999999999999 WHERE idMED = 3";
    QTest::newRow("the movement's sum insured, never shown blank")
        << "UPDATE MovimentsEconomics SET SumaAssegurada = 999999999999999 WHERE idMEC = 3";
}

// A line's stored amount that cannot be read ends the generation with the
// reason: its run is never written with another amount.
void BordereauxLlibresTest::anAmountThatDoesNotFitEndsTheGeneration()
{
    QFETCH(QString, sql);
    ProvaLlibres p;
    const QString c = "MAD-12/0000001/05/01-FQS";
    creaLiniaProva(p.c(), {1, 1, c, "00003", " "});
    creaLiniaProva(p.c(), {1, 2, c, "00004", " "});
    creaLiniaProva(p.c(), {1, 3, c, "00004", " "});
    // The lines are stored with amounts that fit and one is changed afterwards, so the failure
    // comes from reading it and not from creating the line.
    p.executa(sql);
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraBordereauxPrimes(p.sessio, BorderProvaActual()), avisos);
    QVERIFY(!fets.isEmpty());
    QVERIFY(fets.last().estat == DocumentFet::Estat::Fallit);
    // The reason is compared whole, and its accented letters are read as UTF-8.
    QCOMPARE(fets.last().motiu,
             QString::fromUtf8("Desbordamiento: el importe está fuera de límites"));
    // The 00004 run also holds a line with a good amount, id 2; its workbook must not appear with
    // that line alone.
    QVERIFY(!fitxersDe(p.docs.filePath("Primas"))
                 .contains("BordereauxPrimes_NORTE.OTRA-RE.FQS.12.20060331.xlsx"));
}

void BordereauxLlibresTest::headingsOnEveryPage_data()
{
    QTest::addColumn<int>("border"); // the fixture's bordereau of that kind
    QTest::addColumn<QString>("fitxer");
    // The heading stands right above the first line: row 13 for premiums, whose lines start at 14,
    // and row 15 for the other two, whose lines start at 16.
    QTest::addColumn<QString>("titols");
    QTest::addColumn<QString>("concepte"); // a line's concept cell; none for premiums
    QTest::newRow("premiums") << 1 << "Primas/" + NomPrimes << "'Primas'!$13:$13" << QString();
    QTest::newRow("claims") << 2
                            << "Siniestros/BordereauxSinistres_NORTE.SURRE.FQS.12.20060331.xlsx"
                            << "'Siniestros'!$15:$15"
                            << "L16";
    QTest::newRow("claim reserves")
        << 3 << "Siniestros/BordereauxReserves_NORTE.SURRE.FQS.12.20060331.xlsx"
        << "'Reservas'!$15:$15"
        << "L16";
}

// Printed over several pages, a workbook repeats its lines' headings atop
// each one, and a concept longer than its column shrinks into it rather
// than run past the page's edge.
void BordereauxLlibresTest::headingsOnEveryPage()
{
    QFETCH(int, border);
    QFETCH(QString, fitxer);
    QFETCH(QString, titols);
    QFETCH(QString, concepte);
    ProvaLlibres p;
    // Indexed by border - 1, as is the table of generators below, so both must keep the order
    // premiums, claims, reserves.
    const char* tipus[] = {"P", "S", "R"};
    for (int id = 1; id <= 3; ++id)
        creaLiniaProva(p.c(), {border, id, "MAD-12/0000001/05/01-FQS", "00003", " ", 2005,
                               tipus[border - 1]});
    DocumentsFets (*genera[])(Sessio&, const BorderActual&) = {
        GeneraBordereauxPrimes, GeneraBordereauxSinistres, GeneraBordereauxReserves};
    // Comparing the whole list of written files also shows that the three lines went into one
    // workbook.
    QCOMPARE(genera[border - 1](p.sessio, BorderProvaActual()).escrits(),
             QStringList{p.docs.filePath(fitxer)});
    const QString cami = p.docs.filePath(fitxer);
    const QByteArray llibre = fixtures::part(cami, "xl/workbook.xml");
    QCOMPARE(fixtures::attributeValues(llibre, "definedName", "name"),
             QStringList{"_xlnm.Print_Titles"});
    // Print titles belong to one sheet, and localSheetId counts sheets from zero, so 0 ties them
    // to the first.
    QCOMPARE(fixtures::attributeValues(llibre, "definedName", "localSheetId"), QStringList{"0"});
    QCOMPARE(fixtures::elementTexts(llibre, "definedName"), QStringList{titols});
    XlsxWorkbook escrit;
    DOVREL_VERIFY_OK(escrit.open(cami));
    // Takes the row out of the expected titles: in "'Primas'!$13:$13" the part between the first
    // two dollar signs is "13:", and without its last character it gives 13.
    const int fila = titols.section('$', 1, 1).chopped(1).toInt();
    // The repeated row must hold the headings themselves; titles pointing one row off would pass
    // the checks above but fail here.
    QCOMPARE(cella(*escrit.sheet(0).value(), {fila, 1}), "Contrato");
    if (concepte.isEmpty()) return;
    pugi::xml_document estils;
    QVERIFY(estils.load_string(fixtures::part(cami, "xl/styles.xml").constData()));
    // A cell's style index counts from zero and XPath from one, so style 5 is the sixth xf. The
    // parentheses make the number count over all the xf found.
    const QString xf = QString("(//cellXfs/xf)[%1]").arg(estil(cami, concepte).toInt() + 1);
    // In pugixml a missing node or attribute reads as false, so a style without an alignment fails
    // the check and does not crash.
    QVERIFY(estils.select_node(xf.toUtf8().constData())
                .node()
                .child("alignment")
                .attribute("shrinkToFit")
                .as_bool());
}
