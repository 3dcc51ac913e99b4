#include "ImportacioMovimentsTest.h"

#include "LibreOfficeProva.h"
#include "ProvaImportacio.h"
#include "ResultProva.h"
#include "moviments/GravacioMoviment.h"
#include "moviments/ImportacioMoviments.h"
#include "platform/office/XlsxWorkbook.h"

#include <QTest>

void ImportacioMovimentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

Q_DECLARE_METATYPE(DefinicioExcel)

namespace {

#define PROVA(p)                                                                                   \
    ProvaImportacio p;                                                                             \
    QVERIFY2(p.ok(), qPrintable(p.error))

void afegeixMoviments(ProvaImportacio& p, int quants)
{
    for (int i = 1; i <= quants; ++i)
        ExecutaSQL(p.c(),
                   "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC)"
                   " VALUES (?, ?, ?)",
                   {ProvaGravacio::Contracte, i, 900 + i});
}

} // namespace

void ImportacioMovimentsTest::columnLetters_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("lletres");
    QTest::addColumn<QString>("teclejat");
    QTest::newRow("A") << 1 << "A"
                       << "a";
    QTest::newRow("Z") << 26 << "Z"
                       << "z";
    QTest::newRow("AA") << 27 << "AA"
                        << "aa";
    QTest::newRow("AZ") << 52 << "AZ"
                        << "Az";
    QTest::newRow("BA") << 53 << "BA"
                        << "BA";
    QTest::newRow("ZZ") << 702 << "ZZ"
                        << "zz";
    QTest::newRow("blanks around") << 2 << "B"
                                   << " b ";
    QTest::newRow("digit") << 0 << ""
                           << "1";
    QTest::newRow("letter and digit") << 0 << ""
                                      << "A1";
    QTest::newRow("three letters") << 0 << ""
                                   << "AAA";
    QTest::newRow("empty") << 0 << ""
                           << "";
    QTest::newRow("accented") << 0 << ""
                              << "Ñ";
}

// Both ways, and what a box refuses.
void ImportacioMovimentsTest::columnLetters()
{
    QFETCH(int, numero);
    QFETCH(QString, lletres);
    QFETCH(QString, teclejat);
    QCOMPARE(NumeroColumna(teclejat), numero);
    QCOMPARE(LletresColumna(numero), lletres);
    if (numero) QCOMPARE(NumeroColumna(lletres), numero);
    QCOMPARE(LletresColumna(QVariant()), QString());
    QCOMPARE(LletresColumna(703), QString());
}

void ImportacioMovimentsTest::newDefinitionTakesHighestKeyPlusOne()
{
    PROVA(p);
    DefinicioExcel d = ProvaImportacio::definicio();
    QCOMPARE(DesaDefinicioExcel(p.c(), d, true).value(), 1);
    for (int codi : {2, 5})
        ExecutaSQL(p.c(), "INSERT INTO ImportacioExcelDefinicio (Codi, Tipus) VALUES (?, 0)",
                   {codi});
    const Result<int> nova = DesaDefinicioExcel(p.c(), d, true);
    QCOMPARE(nova.value(), 6);
    d.Codi = 6;
    d.ColumnaObservacions = 0;
    d.Descripcio = "Otra";
    QCOMPARE(DesaDefinicioExcel(p.c(), d, false).value(), 6);
    QCOMPARE(LlegeixDefinicioExcel(p.c(), 6).value(), std::optional(d));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM ImportacioExcelDefinicio"), 4);
    QVERIFY(EsborraDefinicioExcel(p.c(), 6));
    QVERIFY(!DesaDefinicioExcel(p.c(), d, false));
}

// Worksheet rows in order after the contract's last movement, each with the
// header's parties, the type's defaults and the definition's fixed values;
// nothing below the first empty start date.
void ImportacioMovimentsTest::rowsBecomeMovementsAfterTheLast()
{
    PROVA(p);
    afegeixMoviments(p, 7);
    ExecutaSQL(p.c(),
               "UPDATE CapcaComu SET CodiCedent = '00001', CodiDovrel = '00002' WHERE Codi = ?",
               {ProvaGravacio::Contracte});
    QVariantList buida = ProvaImportacio::fila(1, 1, "POL-X");
    buida[0] = QVariant();
    const QString llibre = p.llibre(
        {ProvaImportacio::fila(100, 10, "POL-A"), ProvaImportacio::fila(200, 20, "POL-B"),
         ProvaImportacio::fila(300, 30, "POL-C"), buida, ProvaImportacio::fila(400, 40, "POL-D")});
    QCOMPARE(p.importa(llibre), QString());
    QCOMPARE(p.columna("NumMoviment").mid(7), QStringList({"8", "9", "10"}));
    QCOMPARE(p.columna("Referencia").mid(7), QStringList({"POL-A", "POL-B", "POL-C"}));
    QCOMPARE(p.imports("ImportCarrecContracte").mid(7), QStringList({"10,00", "20,00", "30,00"}));
    const QStringList idMEC = p.columna("idMEC").mid(7);
    QVERIFY(idMEC[0].toInt() < idMEC[1].toInt() && idMEC[1].toInt() < idMEC[2].toInt());
    // Every imported movement alike: what the worksheet does not give.
    const QString fixos = "CodiCedent || '|' || CodiDovrel || '|' || Tipus || '|' || Concepte || "
                          "'|' || TipusBorder || '|' || TipusAcumulacio || '|' || FormaPagament";
    const QString marques = "Modificable, VeureDesglos, Cobrat, Pagat, Liquidat, Anulat, "
                            "Corretatge, EsLiquida, CanviSigne, CalFerSuplements, "
                            "SumaAsseguradaSuma, ImportTotalSuma, TipusLiquidacio, DuplicatEn";
    const QStringList primer = {p.columna(fixos).at(7),
                                p.columna("CAST(DataAlta AS TEXT)").at(7).left(10),
                                p.columna("CAST(DataInicial AS TEXT)").at(7).left(10),
                                p.columna("CAST(DataFinal AS TEXT)").at(7).left(10),
                                p.columna("ConcepteCostos").at(7),
                                p.columna("Observacions").at(7),
                                p.columna("DataReclamacio").at(7)};
    QCOMPARE(primer, QStringList({"00001|00002|1|Prima importada|P|A|Anual", "2024-06-01",
                                  "2024-01-01", "2024-12-31", "Costes", "Notas", "null"}));
    QStringList flags;
    for (const QString& camp : marques.split(", "))
        flags << p.columna("CAST(" + camp + " AS INTEGER)").at(8);
    QCOMPARE(flags.join(' '), "1 1 0 0 0 0 1 1 0 0 1 0 2 0");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions"), 0);
}

void ImportacioMovimentsTest::totalSign_data()
{
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<int>("canviSigneTipus");
    QTest::addColumn<QString>("comunicacioTipus");
    QTest::addColumn<QString>("importTotal");
    QTest::addColumn<QString>("canviSigne");
    QTest::addColumn<QString>("comunicacio");
    QTest::newRow("negative, payment control") << QVariant(-500) << 0 << "P"
                                               << "500,00"
                                               << "1"
                                               << "N";
    QTest::newRow("negative, claim") << QVariant(-500) << 0 << "S"
                                     << "500,00"
                                     << "1"
                                     << "S";
    QTest::newRow("negative, reversed type") << QVariant(-500) << -1 << "P"
                                             << "500,00"
                                             << "0"
                                             << "N";
    QTest::newRow("negative text") << QVariant("-1.234,5") << 0 << "P"
                                   << "1.234,50"
                                   << "1"
                                   << "N";
    QTest::newRow("zero") << QVariant(0) << 0 << "P"
                          << "0,00"
                          << "0"
                          << "P";
    QTest::newRow("empty") << QVariant() << -1 << "P"
                           << "0,00"
                           << "1"
                           << "P";
    QTest::newRow("positive") << QVariant(500) << 0 << "P"
                              << "500,00"
                              << "0"
                              << "P";
}

// The total's sign gives the direction of the money; a negative one has no
// payment to control. The ceded amount keeps its sign.
void ImportacioMovimentsTest::totalSign()
{
    QFETCH(QVariant, total);
    QFETCH(int, canviSigneTipus);
    QFETCH(QString, comunicacioTipus);
    PROVA(p);
    ExecutaSQL(p.c(),
               "UPDATE TipusMovimentsEconomics SET CanviSigne = ?, TipusComunicacio = "
               "? WHERE CodiTipus = '1'",
               {canviSigneTipus, comunicacioTipus});
    QCOMPARE(p.importa(p.llibre({ProvaImportacio::fila(total, -250)})), QString());
    QTEST(p.imports("ImportTotal").value(0), "importTotal");
    QTEST(p.columna("CAST(CanviSigne AS INTEGER)").value(0), "canviSigne");
    QTEST(p.columna("TipusComunicacio").value(0), "comunicacio");
    QCOMPARE(p.imports("ImportCarrecContracte"), QStringList({"-250,00"}));
}

void ImportacioMovimentsTest::paymentFrequencies()
{
    PROVA(p);
    const QVariantList celles{"m",     "Mensual",    "MENSUAL", "x", QVariant(), "u",
                              "único", "Trimestral", "b",       "C", "s",        12};
    QList<QVariantList> files;
    for (const QVariant& cella : celles)
        files << ProvaImportacio::fila(1, 1, "P", cella);
    QCOMPARE(p.importa(p.llibre(files)), QString());
    QCOMPARE(p.columna("FormaPagament"),
             QStringList({"Mensual", "Mensual", "Mensual", "Anual", "Anual", "Único", "Único",
                          "Trimestral", "Bimensual", "Cuatrimestral", "Semestral", "Anual"}));
}

// One row per line, numbered in the order of percentage, reinsurer and
// intermediary; the bordereau and settled amounts 0, no sub-agents.
void ImportacioMovimentsTest::breakdownByPercentageOrder()
{
    PROVA(p);
    QVERIFY(p.afegeixLinia({"R1", "", 30, 10, 0, 5, 0, true}));
    QVERIFY(p.afegeixLinia({"R3", "", 50, 10, 0, 5, 0}));
    QVERIFY(p.afegeixLinia({"R2", "B2", 10, 10, 0, 5, 0}));
    QVERIFY(p.afegeixLinia({"R0", "B1", 10, 10, 0, 5, 0}));
    QVERIFY(p.afegeixSubAgent(1, 1, 50, "R1", ""));
    QCOMPARE(p.importa(p.llibre(
                 {ProvaImportacio::fila(1000, 1000), ProvaImportacio::fila(-1000, -1000)})),
             QString());
    const QString perNumero = "NumMoviment, idMED";
    QCOMPARE(p.columna("CodiReasseguradora", "MovimentsEconomicsDesglos", perNumero),
             QStringList({"R3", "R1", "R0", "R2", "R3", "R1", "R0", "R2"}));
    QCOMPARE(p.imports("ImportMov", "MovimentsEconomicsDesglos", perNumero),
             QStringList({"500,00", "300,00", "100,00", "100,00", "-500,00", "-300,00", "-100,00",
                          "-100,00"}));
    const QStringList ids = p.columna("idMED", "MovimentsEconomicsDesglos", perNumero);
    for (int i = 1; i < ids.size(); ++i)
        QVERIFY(ids[i - 1].toInt() < ids[i].toInt());
    QCOMPARE(p.columna("ImportSubAgent", "MovimentsEconomicsDesglos").join(' '),
             QString("null ").repeated(8).trimmed());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos WHERE ImportMovBorder = 0"
                      " AND RetencioReaPagada = 0 AND ImportMovCobrat = 0"),
             8);
}

void ImportacioMovimentsTest::sharesAndCommissions_data()
{
    QTest::addColumn<double>("cedit");
    QTest::addColumn<double>("percentatge");
    QTest::addColumn<int>("corretatge");
    QTest::addColumn<QString>("importMov");
    QTest::addColumn<QString>("retencioCed");
    QTest::addColumn<QString>("retencioRea");
    QTest::newRow("a third") << 1000.0 << 33.333 << -1 << "333,33"
                             << "41,67"
                             << "33,33";
    QTest::newRow("half a cent up") << 1.0 << 100.0 << -1 << "1,00"
                                    << "0,13"
                                    << "0,10";
    QTest::newRow("half a cent, negative") << -1.0 << 100.0 << -1 << "-1,00"
                                           << "-0,12"
                                           << "-0,10";
    QTest::newRow("no commissions") << 1000.0 << 33.333 << 0 << "333,33"
                                    << "0,00"
                                    << "0,00";
}

// ImportMov = ceded × line % / placed %, the commissions on the rounded
// share, each rounded to the cent, halves upward.
void ImportacioMovimentsTest::sharesAndCommissions()
{
    QFETCH(double, cedit);
    QFETCH(double, percentatge);
    QFETCH(int, corretatge);
    PROVA(p);
    ExecutaSQL(p.c(), "UPDATE TipusMovimentsEconomics SET Corretatge = ?", {corretatge});
    QVERIFY(p.afegeixLinia({"R1", "", percentatge, 10, 2.5, 7, 3}));
    QCOMPARE(p.importa(p.llibre({ProvaImportacio::fila(cedit, cedit)})), QString());
    const QString taula = "MovimentsEconomicsDesglos";
    QTEST(p.imports("ImportMov", taula, "idMED").value(0), "importMov");
    QTEST(p.imports("RetencioCed", taula, "idMED").value(0), "retencioCed");
    QTEST(p.imports("RetencioRea", taula, "idMED").value(0), "retencioRea");
}

// A date cell is a date whether the workbook wrote it as one or as a number
// in a date format; a text is read as the office types dates.
void ImportacioMovimentsTest::datesByTheirFormat()
{
    PROVA(p);
    XlsxWorkbook w;
    XlsxSheet* full = w.sheet(0).value();
    const QVariantList fila = ProvaImportacio::fila(100);
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= fila.size(); ++c)
            full->setValue(XlsxCellRef(r, c), fila[c - 1]);
    full->setValue("A2", 45366.0); // 15/03/2024
    full->setNumberFormat("A2", "dd/mm/yyyy");
    full->setValue("A3", QDateTime(QDate(2024, 4, 1), QTime(9, 30)));
    full->setValue("A4", "02/05/2024");
    const QString cami = p.dir.filePath("dates.xlsx");
    DOVREL_VERIFY_OK(w.saveAs(cami));
    QCOMPARE(p.importa(cami), QString());
    QStringList dates;
    for (const QString& d : p.columna("CAST(DataInicial AS TEXT)"))
        dates << d.left(10);
    QCOMPARE(dates, QStringList({"2024-03-15", "2024-04-01", "2024-05-02"}));
}

void ImportacioMovimentsTest::badCellWritesNothing_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("lloc");
    QTest::newRow("text total") << 4 << QVariant("quinientos") << "columna D (Importe total)";
    QTest::newRow("text ceded") << 6 << QVariant("mil euros") << "columna F (Importe cedido)";
    QTest::newRow("text sum insured") << 5 << QVariant("n/a") << "columna E (Suma asegurada)";
    QTest::newRow("number start date") << 1 << QVariant(45000) << "columna A (Fecha Inicial)";
    QTest::newRow("text start date") << 1 << QVariant("31/02/2024") << "columna A (Fecha Inicial)";
    QTest::newRow("text end date") << 2 << QVariant("mañana") << "columna B (Fecha Final)";
    QTest::newRow("long reference") << 7 << QVariant(QString(51, 'x')) << "columna G (Referencia)";
    QTest::newRow("long cost concept")
        << 8 << QVariant(QString(51, 'x')) << "columna H (Concepto costos)";
}

// Every row is checked before anything is written: a cell its field cannot
// hold, in the third row, stops the import with nothing written.
void ImportacioMovimentsTest::badCellWritesNothing()
{
    QFETCH(int, columna);
    QFETCH(QVariant, valor);
    QFETCH(QString, lloc);
    PROVA(p);
    QVERIFY(p.afegeixLinia({"R1", "", 100}));
    QVariantList dolenta = ProvaImportacio::fila(300);
    dolenta[columna - 1] = valor;
    const QString llibre = p.llibre({ProvaImportacio::fila(100), ProvaImportacio::fila(200),
                                     dolenta, ProvaImportacio::fila(400)});
    const QString error = p.importa(llibre);
    QVERIFY2(error.contains("fila 4, " + lloc), qPrintable(error));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos"), 0);
}

void ImportacioMovimentsTest::refusedBeforeReading_data()
{
    QTest::addColumn<DefinicioExcel>("definicio");
    QTest::addColumn<double>("colocat");
    QTest::addColumn<QString>("missatge");
    const DefinicioExcel bona = ProvaImportacio::definicio();
    DefinicioExcel d = bona;
    QTest::newRow("placed 0 with lines") << bona << 0.0 << GravacioMoviment::MissatgeSenseColocat();
    d.TipusMoviment = 7;
    QTest::newRow("no such type") << d << 100.0 << ImportacioMoviments::MissatgeTipusIncorrecte();
    d = bona;
    d.ColumnaImportTotal = 703;
    QTest::newRow("column past ZZ")
        << d << 100.0
        << "Columna incorrecta en la definición de importación de Excel: Importe total";
    d = bona;
    d.ColumnaReferencia = 0;
    QTest::newRow("required column 0")
        << d << 100.0 << "Columna incorrecta en la definición de importación de Excel: Referencia";
    d = bona;
    d.FilaInicialDades = 0;
    QTest::newRow("first row 0")
        << d << 100.0 << "Fila inicial incorrecta en la definición de importación de Excel";
}

void ImportacioMovimentsTest::refusedBeforeReading()
{
    QFETCH(DefinicioExcel, definicio);
    QFETCH(double, colocat);
    PROVA(p);
    QVERIFY(p.afegeixLinia({"R1", "", 100}));
    QTEST(p.importa(p.llibre({ProvaImportacio::fila(100)}), colocat, definicio), "missatge");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
    QCOMPARE(p.importa(p.dir.filePath("no.xlsx")), QString("Documento inexistente"));
}

// A contract without placement lines gets its movements without breakdown,
// as the editor saves them; the type is found by its code's number ("01").
void ImportacioMovimentsTest::contractWithoutLines()
{
    PROVA(p);
    ExecutaSQL(p.c(), "UPDATE TipusMovimentsEconomics SET CodiTipus = '01'"
                      " WHERE CodiTipus = '1'");
    QCOMPARE(p.importa(p.llibre({ProvaImportacio::fila(100), ProvaImportacio::fila(200)}), 0),
             QString());
    QCOMPARE(p.columna("NumMoviment"), QStringList({"1", "2"}));
    QCOMPARE(p.columna("Tipus"), QStringList({"01", "01"}));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos"), 0);
}

// Worksheet rows are counted in 32 bits: a layout stored with a first row
// that no box takes still reads past row 32,767.
void ImportacioMovimentsTest::rowsPastThe16BitRange()
{
    PROVA(p);
    DefinicioExcel d = ProvaImportacio::definicio();
    d.FilaInicialDades = 32766;
    QList<QVariantList> files;
    for (int i = 0; i < 4; ++i)
        files << ProvaImportacio::fila(i, 1, QString::number(32766 + i));
    QCOMPARE(p.importa(p.llibre(files, 32766), 100, d), QString());
    QCOMPARE(p.columna("Referencia"), QStringList({"32766", "32767", "32768", "32769"}));
}

// An .xls workbook, as LibreOffice writes it from the same rows, imports as
// the .xlsx does.
void ImportacioMovimentsTest::xlsWorkbookReadsAsXlsx()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    PROVA(p);
    QVERIFY(p.afegeixLinia({"R1", "", 60, 10, 0, 5, 0}));
    QVERIFY(p.afegeixLinia({"R2", "", 40, 10, 0, 5, 0}));
    QVariantList fila3 = ProvaImportacio::fila(-75.5, "2.000,10", "ÑANDÚ", "mensual");
    fila3[1] = QDateTime(QDate(2024, 6, 30), QTime(12, 0));
    const QString xlsx = p.llibre({ProvaImportacio::fila(1234.56, 1000, "POL-1"),
                                   ProvaImportacio::fila(0, 33.33, "12345"), fila3});
    QString error;
    const QString xls = ConverteixAmbLibreOffice(xlsx, "xls", p.dir.filePath("xls"), &error);
    QVERIFY2(!xls.isEmpty(), qPrintable(error));

    const QStringList camps{"NumMoviment",
                            "CAST(DataInicial AS TEXT)",
                            "CAST(DataFinal AS TEXT)",
                            "FormaPagament",
                            "Referencia",
                            "ConcepteCostos",
                            "Observacions",
                            "CAST(CanviSigne AS INTEGER)"};
    const auto llegeix = [&] {
        QStringList out;
        for (const QString& camp : camps)
            out << p.columna(camp).join('|');
        for (const char* camp : {"ImportTotal", "SumaAssegurada", "ImportCarrecContracte"})
            out << p.imports(camp).join('|');
        out << p.imports("ImportMov", "MovimentsEconomicsDesglos", "idMED").join('|');
        return out;
    };
    QCOMPARE(p.importa(xlsx), QString());
    const QStringList deXlsx = llegeix();
    ExecutaSQL(p.c(), "DELETE FROM MovimentsEconomics");
    QCOMPARE(p.importa(xls), QString());
    QCOMPARE(llegeix(), deXlsx);
    QCOMPARE(deXlsx[4], "POL-1|12345|ÑANDÚ");
    QCOMPARE(deXlsx[3], "Anual|Anual|Mensual");
}
