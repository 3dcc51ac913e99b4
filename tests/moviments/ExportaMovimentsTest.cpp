/*
 * Exports movements to a workbook in a temporary folder, then reads the file back and compares its
 * cells, the messages shown and the files opened. Entorn gives a test its own database, clock,
 * dialogs and folder; afegeixMoviments fills the database with three movements whose amounts make
 * the expected figures easy to work out by hand. The failure cases check the opposite: an empty
 * path is returned, an error is shown, and neither an opened file nor a workbook is left behind.
 */
#include "ExportaMovimentsTest.h"

#include "BaseDadesProva.h"
#include "FixturaMoviments.h"
#include "ServeisProva.h"
#include "foundation/Sessio.h"
#include "moviments/ExportaMoviments.h"
#include "moviments/ExportacioMovimentsDialegs.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixtures write through c() while the export reads through the session's own connection,
// taken from db.altra(), so test rows have to be committed before the export can see them. The
// folder and its contents go away with this object, so a test must read the workbook while it is
// alive.
struct Entorn : AmbBaseDades, ServeisProva {
    QTemporaryDir docs;

    Entorn()
    {
        // Due and overdue statuses depend on today's date, so the clock stands still at noon of
        // the day the fixture dates are built around.
        rellotge.fixa(QDateTime(fixtura::Avui, QTime(12, 0)));
        sessio.ConnexioBD = db.altra();
        sessio.config.DocBase = docs.path() + '/';
    }
    Connexio& c() { return db.connexio(); }
    QString consulta() const
    {
        // The order by idMED makes row positions predictable: afegeix hands out rising numbers, so
        // files[1], files[2] and files[3] are the movements in the order they were added.
        return ConsultaExportacioMoviments(Dialecte(BaseDadesProva::motor())) +
               " Order By MED.idMED";
    }
};

// A premium partly settled with both sides, a claim paid to the cedent and
// not collected from the reinsurer, and a cancelled movement of a treaty.
bool afegeixMoviments(Connexio& c)
{
    using fixtura::Moviment;
    // The number returned here later serves as the key of both UPDATE statements, which works
    // because afegeix gives the movement and its breakdown row the same idMEC and idMED.
    const int premi = fixtura::afegeix(c, {.importMov = 1000.0,
                                           .retCed = 100.0,
                                           .retRea = 150.0,
                                           .movCobrat = 400,
                                           .movPagat = 200,
                                           .cedCobrada = 40,
                                           .reaPagada = 30});
    const int sinistre = fixtura::afegeix(c, {.inicial = fixtura::VencutAhir,
                                              .canviSigne = -1,
                                              .importMov = -500.0,
                                              .retCed = -50.0,
                                              .retRea = -75.0,
                                              .movPagat = 500,
                                              .cedPagada = 50});
    const int anulat =
        fixtura::afegeix(c, {.contracte = fixtura::ContracteB, .anulat = 1, .importMov = 300.0});
    const QString mec = "UPDATE MovimentsEconomics SET Referencia = ?, TipusLiquidacio = ?, "
                        "SumaAssegurada = ?, ImportTotal = ?, Concepte = ?, Observacions = ?, "
                        "DataVencimentPagament = ? WHERE idMEC = ?";
    const QString med = "UPDATE MovimentsEconomicsDesglos SET NomReasseguradora = ?, "
                        "NomDovrel = ?, NomSubAgent = ?, ImportSubAgent = ?, DataBordereaux = ? "
                        "WHERE idMED = ?";
    // The settlement types null, 1 and 2 cover the three labels expected in column 3. Some texts
    // are there to be left out of the listing, such as the note of the first movement and the
    // second line of "Tratado\nsegunda". The chain stops at the first update that fails.
    return c.escriu(mec, {"POL-1", QVariant(), 50000.0, 2000.0, "Prima", "no se lista",
                          QDate(2024, 7, 1), premi}) &&
           c.escriu(med, {"Rea 1", "Proveedor 1", "Sub 1", 20.0, QDate(2024, 6, 10), premi}) &&
           c.escriu(mec, {"POL-2", 1, QVariant(), 500.0, "Siniestro", QVariant(), QVariant(),
                          sinistre}) &&
           c.escriu(mec, {"POL-3", 2, QVariant(), 300.0, "Anulado", "Tratado\nsegunda", QVariant(),
                          anulat});
}

QList<QVariantList> llegeixFull(const QString& cami)
{
    // A file that cannot be opened and a sheet that cannot be had both end as an empty list, so
    // the caller's row count check fails before any row is indexed.
    XlsxWorkbook llibre;
    const Result<XlsxSheet*> full =
        llibre.open(cami) ? llibre.sheet(0) : Result<XlsxSheet*>(Failure(QString()));
    return full ? (*full)->values() : QList<QVariantList>{};
}

QVariantList columnes(const QVariantList& fila, int primera, int darrera)
{
    // Both column numbers count from 1 and are included: 20 to 27 becomes mid(19, 8). Plain
    // indexing counts from 0, so s[28] is column 29.
    return fila.mid(primera - 1, darrera - primera + 1);
}

} // namespace

void ExportaMovimentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ExportaMovimentsTest::rowsAndTotalsOfEachSide_data()
{
    QTest::addColumn<bool>("cedent");
    QTest::addColumn<QVariantList>("premi");    // columns 20 to 27
    QTest::addColumn<QVariantList>("sinistre"); // columns 20 to 27
    // For the premium, 1000 less 400 collected leaves 600 and the commission of 100 less 40 leaves
    // 60, so the net pair is 1000 - 100 = 900 and 600 - 60 = 540. The claim was paid in full, 500
    // of 500 and 50 of 50, so its pending columns are zero.
    QTest::newRow("cedent") << true
                            << QVariantList{1000.0, 600.0, 100.0, 60.0, 900.0, 540.0, 50.0, 120.0}
                            << QVariantList{500.0, 0.0, 50.0, 0.0, 450.0, 0.0, 0.0, 0.0};
    // Amounts and commissions take the opposite sign on this side. Nothing of the claim was
    // collected here, so -500 and -75 stay wholly pending and the net is -500 + 75 = -425 in both
    // columns.
    QTest::newRow("reinsurer") << false << QVariantList{-1000.0, -1200.0, -150.0, -180.0,
                                                        -850.0,  -1020.0, 0.0,    0.0}
                               << QVariantList{-500.0, -500.0, -75.0, -75.0,
                                               -425.0, -425.0, -25.0, -75.0};
}

void ExportaMovimentsTest::rowsAndTotalsOfEachSide()
{
    QFETCH(bool, cedent);
    QFETCH(QVariantList, premi);
    QFETCH(QVariantList, sinistre);
    Entorn e;
    QVERIFY(fixtura::creaContractes(e.c()) && afegeixMoviments(e.c()));

    const QString cami = ExportaMovimentsExcel(e.sessio, e.consulta(), {}, cedent);
    QVERIFY(cami.startsWith(e.docs.path()));
    QCOMPARE(e.llancador.oberts, QStringList{cami});
    QCOMPARE(e.dialegs.texts(), QStringList{"Exportación finalizada\r\n" + cami});
    QCOMPARE(e.dialegs.missatges.last().icona, Dialegs::Icona::Informacio);

    const QList<QVariantList> files = llegeixFull(cami);
    // One header row and three movements; the cancelled one is listed too.
    QCOMPARE(files.size(), 4);
    const QStringList capcaleres = CapcaleresMoviments();
    QCOMPARE(capcaleres.size(), 32);
    QCOMPARE(files[0], QVariantList(capcaleres.begin(), capcaleres.end()));
    const QVariantList& p = files[1];
    QCOMPARE(columnes(p, 1, 10), (QVariantList{"Liquidado parcialmente", "Liquidado parcialmente",
                                               "1.- Standard", fixtura::ContracteA, "POL-1",
                                               "Asegurado A", 1.0, 1.0, "01/06/2024", "Prima"}));
    QCOMPARE(columnes(p, 14, 19),
             (QVariantList{"Cedente A", "Productor A", "Rea 1", "Proveedor 1", 50000.0, 2000.0}));
    QCOMPARE(columnes(p, 20, 27), premi);
    QCOMPARE(columnes(p, 28, 32), (QVariantList{"Sub 1", cedent ? 20.0 : -20.0, "01/07/2024",
                                                QVariant(), "10/06/2024"}));

    const QVariantList& s = files[2];
    // Both statuses whatever the side asked for.
    QCOMPARE(columnes(s, 1, 3),
             (QVariantList{"Liquidado", "Vencido pendiente de reclamar", "2- C.C.Ced."}));
    QCOMPARE(columnes(s, 20, 27), sinistre);
    QCOMPARE(s[28], QVariant()); // no sub-agent commission

    const QVariantList& a = files[3];
    // The insured's name is taken from a different place here: this contract's own Assegurat, "No
    // se lista", must not appear, and the first line of the movement's notes does.
    QCOMPARE(columnes(a, 1, 6), (QVariantList{"Anulado", "Anulado", "3- C.C.Reaseg.",
                                              fixtura::ContracteB, "POL-3", "Tratado"}));
    QCOMPARE(a[19], cedent ? 300.0 : -300.0);
}

void ExportaMovimentsTest::emptyResultKeepsTheHeaders()
{
    Entorn e;
    const QString cami = ExportaMovimentsExcel(e.sessio, e.consulta(), {}, true);
    // Unlike a failed export, an empty result still gives a path: the workbook is written with its
    // header row and opened, although the message carries the error icon.
    QVERIFY(!cami.isEmpty());
    QCOMPARE(e.dialegs.texts(),
             QStringList{"No hay ningún movimiento que cumpla las condiciones marcadas"});
    QCOMPARE(e.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    const QList<QVariantList> files = llegeixFull(cami);
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].size(), 32);
    QCOMPARE(e.llancador.oberts, QStringList{cami});
}

void ExportaMovimentsTest::amountThatCannotBeReadFailsTheExport_data()
{
    QTest::addColumn<QString>("camp");
    QTest::addColumn<QString>("valor");
    const QString gran = "999999999999999";
    QTest::newRow("a settled amount (the pending and net columns)") << "ImportMovCobrat" << gran;
    QTest::newRow("a commission (the net columns)") << "RetencioCed" << gran;
    QTest::newRow("the sub-agent's commission") << "ImportSubAgent" << gran;
    // It reads, but what remains to settle of 1.000 does not fit.
    QTest::newRow("a settled amount whose difference leaves the range") << "ImportMovCobrat"
                                                                        << "-922337203685000";
}

// An amount too large to read, or one whose difference with another leaves
// the range, fails the export with its reason: no workbook shows it blank or
// counts it as zero in a net amount, and the program goes on.
void ExportaMovimentsTest::amountThatCannotBeReadFailsTheExport()
{
    QFETCH(QString, camp);
    QFETCH(QString, valor);
    Entorn e;
    QVERIFY(fixtura::creaContractes(e.c()) && afegeixMoviments(e.c()));
    // The smallest idMED is the premium, the first movement added. With -922337203685000 stored as
    // collected, 1000 minus it is 922337203686000: the value itself reads well and the subtraction
    // is the step that fails.
    QVERIFY(e.c().escriu("UPDATE MovimentsEconomicsDesglos SET " + camp + " = " + valor +
                         " WHERE idMED = (SELECT MIN(idMED) FROM MovimentsEconomicsDesglos)"));
    QVERIFY(ExportaMovimentsExcel(e.sessio, e.consulta(), {}, true).isEmpty());
    QCOMPARE(e.dialegs.texts(), QStringList{"Desbordamiento: el importe está fuera de límites"});
    QCOMPARE(e.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    QVERIFY(e.llancador.oberts.isEmpty());
    QVERIFY(QDir(e.docs.path()).entryList({"*.xlsx"}, QDir::Files).isEmpty());
}

void ExportaMovimentsTest::failedQueryIsShown()
{
    Entorn e;
    QVERIFY(ExportaMovimentsExcel(e.sessio, "SELECT * FROM NoExisteix", {}, true).isEmpty());
    QCOMPARE(e.dialegs.missatges.size(), 1);
    QCOMPARE(e.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    QVERIFY(e.llancador.oberts.isEmpty());
    // The text is not compared because it comes from the database engine. The folder must be
    // wholly empty, which also rules out a partly written file under another extension.
    QVERIFY(QDir(e.docs.path()).isEmpty());
}
