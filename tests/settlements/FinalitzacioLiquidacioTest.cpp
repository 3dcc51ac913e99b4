/*
 * Runs FinalitzaLiquidacio on small settlements and reads back what it leaves in the breakdown,
 * movement, entry and history tables. A test stores an entry with its lines through creaApuntAmb,
 * may then alter stored rows by SQL, and closes the entry with the totals that tancament adds up
 * from the lines in memory. Because those totals ignore later SQL, a test can make the stored
 * lines disagree with them. A refusal or an entry already closed comes back as a value with its
 * `estat`, whereas a database error or an amount out of range comes back as a failure.
 */
#include "FinalitzacioLiquidacioTest.h"

#include "ProvaLiquidacions.h"
#include "db/Import.h"
#include "foundation/Historic.h"
#include "settlements/FinalitzacioLiquidacio.h"

#include <QTest>

namespace {

// A number that cannot be converted becomes Import::maxim() and not zero, so it cannot pass for an
// empty amount in a total.
Import eur(double n)
{
    return Import::deDouble(n).value_or(Import::maxim());
}

// The expected lists in these tests follow this order: collected before paid, first for the
// amount, then for the cedent's retention, then for the reinsurer's.
const char* const ColumnesLiquidades[6] = {"ImportMovCobrat",    "ImportMovPagat",
                                           "RetencioCedCobrada", "RetencioCedPagada",
                                           "RetencioReaCobrada", "RetencioReaPagada"};

// The six settled amounts of breakdown row `idMED`, in euros.
QList<double> liquidats(ProvaLiquidacions& p, int idMED)
{
    // Each column is read by its own query, its name put into the text because SQL cannot bind a
    // column name. A value that cannot be read turns into the maximum, which none of the expected
    // lists holds, so the comparison fails.
    QList<double> out;
    for (const char* camp : ColumnesLiquidades)
        out << Import::deValor(p.valor(QString("SELECT %1 FROM MovimentsEconomicsDesglos WHERE "
                                               "idMED = ?")
                                           .arg(camp),
                                       {idMED}))
                   .value_or(Import::maxim())
                   .aDouble();
    return out;
}

// Entry 1/1 of the company of that kind, with the lines given.
Apunt creaApuntAmb(ProvaLiquidacions& p, const QString& tipusCia, int tipusLiquidacio,
                   const QList<Linia>& linies)
{
    // Kind "R" takes company 00003 and any other kind 00001. The type has to be set before
    // creaApunt, which is handed `a` to store.
    Apunt a{1, 1, tipusCia, tipusCia == "R" ? "00003" : "00001"};
    a.tipusLiquidacio = tipusLiquidacio;
    creaApunt(p.c(), a);
    for (const Linia& l : linies)
        creaLinia(p.c(), a, l);
    return a;
}

// The entry closed with the sums of its lines as the real totals.
TancamentLiquidacio tancament(const Apunt& a, const QList<Linia>& linies)
{
    // Only the list passed in is summed, never the stored lines. For the five lines of
    // cincVerificades this gives an amount of 1500 (100 + 200 + 300 + 400 + 500) and a retention
    // of 50.
    Import import, retencio, corretatge;
    for (const Linia& l : linies) {
        import += eur(l.import);
        retencio += eur(l.retencio);
        corretatge += eur(l.corretatge);
    }
    // The type goes along with the sums, since the totals are built for it. The closing text
    // "Cuadrada" is what postings() later looks for in Observacions.
    return {a.banc, a.numero, a.tipusLiquidacio,
            RegistresDeSumes(import, retencio, corretatge, a.tipusLiquidacio), "Cuadrada"};
}

// Lines on breakdown rows 1 to 5 with amounts of 100 to 500, each verified, so that a test has to
// spoil just one thing to stop the posting.
QList<Linia> cincVerificades()
{
    QList<Linia> out;
    for (int id = 1; id <= 5; ++id)
        out << Linia{.idMED = id, .import = 100.0 * id, .retencio = 10, .verificat = 1};
    return out;
}

// Counts the history rows kept for one table; the tests ask only whether there are some or none.
qint64 historic(ProvaLiquidacions& p, const QString& taula)
{
    return p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = ?", {taula});
}

} // namespace

void FinalitzacioLiquidacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void FinalitzacioLiquidacioTest::postings_data()
{
    // Each row posts the same line, amount 100, retention 10 and brokerage 5, so the expected
    // lists differ only through type, side and direction.
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QString>("pagament");
    QTest::addColumn<QList<double>>("esperats"); // the six settled amounts after
    // Type 1 fills both directions: 100 collected and paid, the cedent's retention of 10 as
    // stated, and 15 for the reinsurer, which is 10 plus the brokerage of 5.
    QTest::newRow("current account of the cedent")
        << 1 << "C"
        << "C" << QList<double>{100, 100, 10, 10, 15, 15};
    // Type 2 starts from the reinsurer: its retention of 10 stays as stated and the cedent's
    // becomes 5, which is 10 less the brokerage of 5.
    QTest::newRow("current account of the reinsurer")
        << 2 << "R"
        << "C" << QList<double>{100, 100, 5, 5, 10, 10};
    // Type 0 fills a single direction and a single side: "C" puts 100 and 10 in the reinsurer's
    // collected columns, and the cedent's retention stays at 0.
    QTest::newRow("standard, collected from a reinsurer")
        << 0 << "R"
        << "C" << QList<double>{100, 0, 0, 0, 10, 0};
    // With "P" the same line lands in the paid columns, and with company kind "C" its retention of
    // 10 goes to the cedent.
    QTest::newRow("standard, paid to the cedent") << 0 << "C"
                                                  << "P" << QList<double>{0, 100, 0, 10, 0, 0};
}

// A line of 100, 10 and 5 goes into the settled columns by the type, the
// direction and the side; its movement is flagged and the entry closed with
// the typed totals, each with its history.
void FinalitzacioLiquidacioTest::postings()
{
    QFETCH(int, tipus);
    QFETCH(QString, tipusCia);
    QFETCH(QString, pagament);
    QFETCH(QList<double>, esperats);
    ProvaLiquidacions p;
    const QList<Linia> linies = {{.idMED = 1,
                                  .import = 100,
                                  .retencio = 10,
                                  .corretatge = 5,
                                  .verificat = 1,
                                  .pagamentCobrament = pagament}};
    const Apunt a = creaApuntAmb(p, tipusCia, tipus, linies);
    const TancamentLiquidacio t = tancament(a, linies);
    const Result<FinalitzacioLiquidacio> feta = FinalitzaLiquidacio(p.sessio, t);
    // failure() is asked for only when there is one, as the message argument may be evaluated even
    // when the check passes.
    QVERIFY2(feta, feta ? "" : qPrintable(feta.failure().message()));
    QCOMPARE(feta->estat, FinalitzacioLiquidacio::Feta);
    QCOMPARE(liquidats(p, 1), esperats);
    // The movement's flag follows the line's own direction alone. In the current account rows both
    // amount columns are filled, yet Cobrat is 1 and Pagat stays 0.
    const QString flag = pagament == "C" ? "Cobrat" : "Pagat";
    const QString altre = pagament == "C" ? "Pagat" : "Cobrat";
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE Modificable = 0 AND "
                      "Liquidat = 1 AND " +
                      flag + " = 1 AND " + altre + " = 0"),
             1);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat = 1 AND "
                      "Observacions = 'Cuadrada'"),
             1);
    // The entry must end up with the real totals handed to the posting, whatever it held when it
    // was created.
    QCOMPARE(Import::deValor(p.valor("SELECT ImportApunt FROM MovimentsFinancers")), t.reals.total);
    QCOMPARE(Import::deValor(p.valor("SELECT CorretatgeApunt FROM MovimentsFinancers")),
             t.reals.corretatge);
    QVERIFY(historic(p, "MovimentsEconomicsDesglos") > 0);
    QVERIFY(historic(p, "MovimentsFinancers") > 0);
}

void FinalitzacioLiquidacioTest::refusedOnTheStoredLines_data()
{
    QTest::addColumn<int>("verificat"); // of line 2
    QTest::addColumn<double>("import"); // of line 2, stored after the totals were typed
    QTest::addColumn<QString>("missatge");
    QTest::newRow("a line not verified") << 0 << 200.0 << MissatgeLiniesNoVerificades;
    // With 250 in place of 200 the stored lines add up to 1550 against typed totals of 1500, a gap
    // of over 3 %, well past the 0.2 % allowed.
    QTest::newRow("a line changed meanwhile")
        << 1 << 250.0 << "La diferencia entre los importes totales es mayor del 0.2%";
}

// The lines are read again inside the posting: a line not verified, or sums
// that no longer agree with the typed totals, post nothing.
void FinalitzacioLiquidacioTest::refusedOnTheStoredLines()
{
    QFETCH(int, verificat);
    QFETCH(double, import);
    QFETCH(QString, missatge);
    ProvaLiquidacions p;
    const QList<Linia> linies = cincVerificades();
    const Apunt a = creaApuntAmb(p, "C", 0, linies);
    // The change goes to the database only; `linies` keeps its values, so tancament still sums to
    // 1500 as if the user had typed the totals earlier.
    p.executa("UPDATE MovimentsFinancersDetall SET Verificat = ?, Import = ? WHERE idMED = 2",
              {verificat, import});
    const Result<FinalitzacioLiquidacio> feta = FinalitzaLiquidacio(p.sessio, tancament(a, linies));
    // A refusal is not a failure: the result holds a value whose `missatge` carries the reason.
    QVERIFY(feta);
    QCOMPARE(feta->estat, FinalitzacioLiquidacio::Refusada);
    QCOMPARE(feta->missatge, missatge);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE ImportMovCobrat <> 0"),
             0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat = 0"), 1);
}

// A breakdown row refused on the third of five lines: nothing posted, no
// movement flagged, the entry open, no history.
void FinalitzacioLiquidacioTest::failureLeavesNothingPosted()
{
    ProvaLiquidacions p;
    const QList<Linia> linies = cincVerificades();
    const Apunt a = creaApuntAmb(p, "C", 0, linies);
    // Rows 1 and 2 may already be written when row 3 is refused, so the zero counts below hold
    // only if the whole posting is undone, history included.
    refusaCanvisDesglos(p.c(), 3);
    const Result<FinalitzacioLiquidacio> feta = FinalitzaLiquidacio(p.sessio, tancament(a, linies));
    QVERIFY(!feta);
    QVERIFY2(feta.failure().message().contains("desglose refusado"),
             qPrintable(feta.failure().message()));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE ImportMovCobrat <> 0 "
                      "OR RetencioCedCobrada <> 0"),
             0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE Modificable = 0 OR "
                      "Liquidat <> 0"),
             0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat = 0"), 1);
    // Neither count can be negative, so a sum of 0 means that both tables are without history.
    QCOMPARE(historic(p, "MovimentsEconomicsDesglos") + historic(p, "MovimentsFinancers"), 0);
}

void FinalitzacioLiquidacioTest::storedAmountThatDoesNotFit_data()
{
    // Each row is an UPDATE run after the entry is built, so the oversized amount is met only when
    // the posting reads the database.
    QTest::addColumn<QString>("canvi");
    QTest::newRow("a line's received amount")
        << "UPDATE MovimentsFinancersDetall SET Import = 999999999999999 WHERE idMED = 3";
    // Here the settlement line itself fits; the amount already held by the breakdown row is the
    // one that cannot be read.
    QTest::newRow("what its breakdown row has collected")
        << "UPDATE MovimentsEconomicsDesglos SET ImportMovCobrat = 999999999999999 WHERE "
           "idMED = 3";
}

// An amount stored beyond what an amount holds stops the posting: nothing is
// posted, and the entry stays open.
void FinalitzacioLiquidacioTest::storedAmountThatDoesNotFit()
{
    QFETCH(QString, canvi);
    ProvaLiquidacions p;
    const QList<Linia> linies = cincVerificades();
    const Apunt a = creaApuntAmb(p, "C", 0, linies);
    p.executa(canvi);
    const Result<FinalitzacioLiquidacio> feta = FinalitzaLiquidacio(p.sessio, tancament(a, linies));
    QVERIFY(!feta);
    QCOMPARE(feta.failure().message(), "Desbordamiento: el importe está fuera de límites");
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE Liquidat <> 0"), 0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat = 0"), 1);
}

// A second user finalising the entry the first has just finalised is told
// so, and nothing is posted twice.
void FinalitzacioLiquidacioTest::twoSessionsPostOnce()
{
    ProvaLiquidacions p;
    const QList<Linia> linies = {{.idMED = 1, .import = 100, .retencio = 10, .verificat = 1}};
    const Apunt a = creaApuntAmb(p, "C", 0, linies);
    // The second user needs a session with its own connection to the same database, its own access
    // profile and user code. The history setup is loaded last because it is given that session.
    ServeisProva altre;
    altre.sessio.ConnexioBD = p.db.altra();
    altre.sessio.AccessosPerfil = QString(13, 'E');
    altre.sessio.CodiUsuariActual = "OTRO";
    CarregaHistoricProva(altre.sessio);
    const Result<FinalitzacioLiquidacio> primer =
        FinalitzaLiquidacio(altre.sessio, tancament(a, linies));
    QVERIFY(primer && primer->estat == FinalitzacioLiquidacio::Feta);
    // Both calls get identical totals and run one after the other, so only the stored state of the
    // entry can make the second end differently.
    const Result<FinalitzacioLiquidacio> segon =
        FinalitzaLiquidacio(p.sessio, tancament(a, linies));
    QVERIFY(segon);
    QCOMPARE(segon->estat, FinalitzacioLiquidacio::JaFinalitzada);
    QCOMPARE(segon->missatge, "Ya no se puede modificar esta liquidación");
    // The row holds 100 and 10 from the first call; a second posting would have shown 200 and 20.
    QCOMPARE(liquidats(p, 1), (QList<double>{100, 0, 10, 0, 0, 0}));
}
