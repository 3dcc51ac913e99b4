/*
 * Checks that a breakdown row gets the same settlement status from the SQL conditions of
 * CondicioEstats and from the C++ rules of EstatDe. estatsSQL and estatCpp ask the two for one
 * side, cedent or reinsurer, and the tests compare the answers with the expected status.
 * initTestCase makes one database that the tests share; rows pile up in it, so each query is
 * narrowed to the idMED of its own row. Both ways must count from the same day, the fixture's
 * Avui, or rows due around that day would differ.
 */
#include "EstatLiquidacioTest.h"

#include "BaseDadesProva.h"
#include "FixturaMoviments.h"
#include "ImportProva.h"
#include "db/RowSet.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/Registres.h"
#include "moviments/ExportaMoviments.h"
#include "platform/Rellotge.h"

#include <QTest>

using fixtura::Moviment;

namespace {

// A fixed clock keeps "due today" and "due yesterday" true on whatever day the tests run.
const RellotgeFix rellotge(QDateTime(fixtura::Avui, QTime(9, 30)));
constexpr int Cap = -1; // in no status

QString sqlDeLaFila(const Dialecte& d)
{
    // Status conditions are appended after this text, so they have to start with And. Only idMED
    // is bound, so they must carry their dates as text and not as placeholders.
    return ConsultaExportacioMoviments(d) + " And MED.idMED = ?";
}

bool selecciona(Connexio& c, int idMED, const QString& condicio)
{
    // The condition is tried on the full export query, with its joins and aliases, and not on the
    // bare table. A count other than 1, even a doubled row, reads as not selected.
    return EnterProva(c, "SELECT COUNT(*) FROM (" + sqlDeLaFila(c.dialecte()) + condicio + ") t",
                         {idMED}) == 1;
}

// The statuses whose SQL condition selects the row, on one side.
QList<int> estatsSQL(Connexio& c, int idMED, bool costatCedent)
{
    // All the statuses that match are collected, not just the first, so two overlapping conditions
    // show up as a list of two.
    QList<int> out;
    for (int i = 0; i < NombreEstats; ++i) {
        const QString una = NomEstat(i);
        if (selecciona(c, idMED, CondicioEstats(c.dialecte(), rellotge, costatCedent, una, una)))
            out << i;
    }
    return out;
}

int estatCpp(Connexio& c, int idMED, bool costatCedent)
{
    RowSet rs(c, sqlDeLaFila(c.dialecte()), {idMED});
    // -2 is neither a status nor Cap, so a failed read or a missing row cannot pass for a row in
    // no status.
    if (!rs.obre() || rs.recordCount() != 1) return -2;
    const std::optional<Estat> e = EstatDe(costatCedent, CampsEstat(rs).actual(), fixtura::Avui);
    return e ? int(*e) : Cap;
}

} // namespace

EstatLiquidacioTest::EstatLiquidacioTest() = default;
// Deleting what a unique_ptr holds needs the complete type, which BaseDadesProva.h provides here.
EstatLiquidacioTest::~EstatLiquidacioTest() = default;

void EstatLiquidacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    db_ = std::make_unique<BaseDadesProva>();
    QVERIFY2(db_->ok(), qPrintable(db_->error()));
    // The contracts come before any test, since the movements added later hang from them.
    QVERIFY(fixtura::creaContractes(db_->connexio()));
}

void EstatLiquidacioTest::cleanupTestCase()
{
    // Closes the database as soon as the last test is done. If the setup stopped before making it,
    // the pointer is null and reset does nothing.
    db_.reset();
}

void EstatLiquidacioTest::statusNames()
{
    QCOMPARE(NomEstat(0), "Anulat");
    QCOMPARE(NomEstat(3), "VencutNoReclamat");
    QCOMPARE(NomEstat(6), "Liquidat");
    // Numbers on either side of 0 to 6 give an empty name and no failure.
    QCOMPARE(NomEstat(-1), QString());
    QCOMPARE(NomEstat(7), QString());
    const QStringList etiquetes = EtiquetesEstats();
    // The labels follow the numbering of NomEstat, so a position in the list is also the number of
    // the status.
    QCOMPARE(etiquetes.size(), NombreEstats);
    QCOMPARE(etiquetes[0], "Anulados");
    QCOMPARE(etiquetes[3], "Vencidos no reclamados");
    QCOMPARE(etiquetes[6], "Liquidados");
}

void EstatLiquidacioTest::rangeTexts_data()
{
    QTest::addColumn<bool>("cedent");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("fins");
    QTest::addColumn<QString>("condicio");
    // The database must exist by now; Qt Test calls _data slots after initTestCase, so it does.
    const Dialecte d(db_->connexio().motor());
    auto una = [&](bool ced, const char* e) { return CondicioEstat(d, rellotge, ced, e); };
    QTest::newRow("all") << true << "Anulat"
                         << "Liquidat"
                         << "";
    // Starting at the second status leaves out only the cancelled rows, so one test on Anulat
    // replaces a list of conditions.
    QTest::newRow("not cancelled") << true << "Emes"
                                   << "Liquidat"
                                   << " And MEC.Anulat=0";
    // A range that runs backwards, has an empty end or names an unknown status adds no condition,
    // so it selects everything and not nothing.
    QTest::newRow("reversed") << true << "Liquidat"
                              << "Emes"
                              << "";
    QTest::newRow("empty from") << true << ""
                                << "Emes"
                                << "";
    QTest::newRow("empty to") << false << "Emes"
                              << ""
                              << "";
    // Names are matched letter by letter: "emes" is no status, and the range that would leave out
    // the cancelled rows filters nothing.
    QTest::newRow("case counts") << true << "emes"
                                 << "Liquidat"
                                 << "";
    QTest::newRow("cancelled") << false << "Anulat"
                               << "Anulat"
                               << " And MEC.Anulat<>0";
    QTest::newRow("one status") << true << "Reclamat"
                                << "Reclamat"
                                << " And " + una(true, "Reclamat");
}

void EstatLiquidacioTest::rangeTexts()
{
    QFETCH(bool, cedent);
    QFETCH(QString, desde);
    QFETCH(QString, fins);
    QFETCH(QString, condicio);
    const QString text = CondicioEstats(db_->connexio().dialecte(), rellotge, cedent, desde, fins);
    QCOMPARE(text, condicio);
    // The two spaces come from joining " And " to a condition that starts with a space of its own.
    // Of the rows above, only "one status" gets here.
    if (desde == fins && desde != "Anulat") QVERIFY(text.startsWith(" And  ("));
}

void EstatLiquidacioTest::statusOfEachRow_data()
{
    using fixtura::Antic;
    using fixtura::ContracteB;
    using fixtura::VencAvui;
    using fixtura::VencutAhir;
    QTest::addColumn<Moviment>("moviment");
    QTest::addColumn<int>("cedent");
    QTest::addColumn<int>("reasseguradora");
    const int A = int(Estat::Anulat), E = int(Estat::Emes), R = int(Estat::Reclamat),
              VN = int(Estat::VencutNoReclamat), VR = int(Estat::VencutReclamat),
              LP = int(Estat::LiquidatParcial), L = int(Estat::Liquidat);
    const QDate claim(2024, 5, 20);
    // Each row gives the cedent's status first and then the reinsurer's, as the same money can
    // settle one side and leave the other waiting.
    auto row = [](const char* name, int ced, int rea, const Moviment& m) {
        QTest::newRow(name) << m << ced << rea;
    };
    // Nothing to settle: no amount and no commission.
    auto res = [](Moviment m) {
        m.importMov = m.retCed = m.retRea = 0.0;
        return m;
    };
    // The cancelled mark counts as set for -1 and for 1 alike, and it comes before every other
    // rule, even with nothing to settle.
    row("cancelled", A, A, {.anulat = -1});
    row("cancelled, nothing to settle", A, A, res({.anulat = 1}));
    row("issued", E, E, {});
    // A row is overdue from the day after its due date, so one due today is still issued.
    row("issued, due today", E, E, {.inicial = VencAvui});
    row("due yesterday", VN, VN, {.inicial = VencutAhir});
    row("never due", E, E, {.inicial = Antic, .tipusComunicacio = "N"});
    row("never due, lower case", E, E, {.inicial = Antic, .tipusComunicacio = "n"});
    row("claimed, due today", R, R, {.inicial = VencAvui, .reclamacio = claim});
    row("claimed, due yesterday", VR, VR, {.inicial = VencutAhir, .reclamacio = claim});
    // Without payment days there is no due date, so the row falls in no status unless its type
    // says it never comes due.
    row("no payment days", Cap, Cap, {.contracte = ContracteB, .inicial = Antic});
    row("no payment days, never due", E, E,
        {.contracte = ContracteB, .inicial = Antic, .tipusComunicacio = "N"});
    row("no payment days, claimed", Cap, Cap,
        {.contracte = ContracteB, .inicial = Antic, .reclamacio = claim});
    // The fixture's row has an amount of 100 with commissions of 10 and 15. The cedent's side
    // closes with 100 and 10 collected, the reinsurer's with 100 and 15 paid.
    row("cedent collected", L, E, {.movCobrat = 100, .cedCobrada = 10});
    row("reinsurer paid", E, L, {.movPagat = 100, .reaPagada = 15});
    // Reversal swaps the columns: the cedent's side now looks at what was paid. The amount of -100
    // and the 100 paid cancel out.
    row("reversed, cedent paid", L, E,
        {.canviSigne = -1,
         .importMov = -100.0,
         .retCed = -10.0,
         .retRea = -15.0,
         .movPagat = 100,
         .cedPagada = 10});
    row("reversed, reinsurer collected", E, L,
        {.canviSigne = 1, .movCobrat = -100, .reaCobrada = -15});
    // The collected columns belong to the reinsurer once the row is reversed. The cedent's side
    // stays issued, and the reinsurer's is partly settled because 100 collected does not cancel an
    // amount of +100.
    row("reversed, collected columns", E, LP,
        {.canviSigne = -1, .movCobrat = 100, .cedCobrada = 10});
    row("direction unknown counts as direct", L, E,
        {.canviSigne = QVariant(), .movCobrat = 100, .cedCobrada = 10});
    row("partly collected", LP, E, {.movCobrat = 50});
    // Settled means exactly zero left, so 120 against 100 is as partial as 99,99.
    row("more than the amount", LP, E, {.movCobrat = 120, .cedCobrada = 10});
    row("a cent short", LP, E, {.movCobrat = 99.99, .cedCobrada = 10});
    row("only the commission", LP, E, {.cedCobrada = 10});
    // Money settled in both directions: no side waits for any of it.
    row("settled both ways", L, L,
        {.movCobrat = 100, .movPagat = 100, .cedCobrada = 10, .reaPagada = 15});
    row("partly settled both ways", LP, LP, {.movCobrat = 50, .movPagat = 50});
    row("nothing to settle", L, L, res({}));
    row("nothing to settle, claimed and due", L, L,
        res({.inicial = VencutAhir, .reclamacio = claim}));
    row("nothing to settle, settled all the same", L, L, res({.movCobrat = 5}));
    // A zero amount with a commission still open has no status until it is due, and then counts as
    // overdue. An unknown amount behaves the same way.
    row("zero amount, commission not due", Cap, Cap, {.importMov = 0.0});
    row("zero amount, commission due", VN, VN, {.inicial = VencutAhir, .importMov = 0.0});
    row("unknown amount, due", VN, VN, {.inicial = VencutAhir, .importMov = QVariant()});
    row("unknown amount, not due", Cap, Cap, {.importMov = QVariant()});
    row("unknown payment control, due", Cap, Cap,
        {.inicial = VencutAhir, .tipusComunicacio = QVariant()});
}

// The SQL conditions take the row in exactly the status the C++ rules give it,
// and every range takes what its statuses take.
void EstatLiquidacioTest::statusOfEachRow()
{
    QFETCH(Moviment, moviment);
    QFETCH(int, cedent);
    QFETCH(int, reasseguradora);
    Connexio& c = db_->connexio();
    const int id = fixtura::afegeix(c, moviment);
    QVERIFY(id > 0);
    for (const bool costat : {true, false}) {
        const int esperat = costat ? cedent : reasseguradora;
        // The list must hold the expected status and no other, or be empty for Cap, so this also
        // proves that the conditions do not overlap.
        QCOMPARE(estatsSQL(c, id, costat), esperat == Cap ? QList<int>() : QList<int>{esperat});
        QCOMPARE(estatCpp(c, id, costat), esperat);
        for (int desde = 0; desde < NombreEstats; ++desde)
            for (int fins = desde; fins < NombreEstats; ++fins) {
                // All ranges are tried, since a range may be written as a shorter condition than
                // the sum of its statuses. A row in no status is taken by Emes to Liquidat, which
                // only tests for cancelled, but not by a range that starts later.
                const QString condicio =
                    CondicioEstats(c.dialecte(), rellotge, costat, NomEstat(desde), NomEstat(fins));
                // From the first or the second status to the last, a range only
                // leaves out what it does not reach.
                const bool dins = fins == NombreEstats - 1 && desde <= int(Estat::Emes)
                                      ? esperat >= desde || esperat == Cap
                                      : esperat >= desde && esperat <= fins;
                QVERIFY2(selecciona(c, id, condicio) == dins,
                         qPrintable(QString("%1 to %2").arg(NomEstat(desde), NomEstat(fins))));
            }
    }
}

// Settlements add their amounts up in SQL, rounded as they are stored, so the
// sum of the parts equals the amount on both engines.
void EstatLiquidacioTest::lineSettledInTwoPartsIsSettled()
{
    Connexio& c = db_->connexio();
    // With both commissions at zero, the amount alone decides the status.
    const int id = fixtura::afegeix(c, {.importMov = 0.30, .retCed = 0.0, .retRea = 0.0});
    QVERIFY(id > 0);
    // In binary floating point 0.10 + 0.20 is slightly more than 0.30, and that trace would leave
    // the row partly settled. Rounding to two decimals at each step removes it.
    const QString liquida = "UPDATE MovimentsEconomicsDesglos SET ImportMovCobrat = "
                            "ROUND(ImportMovCobrat + CAST(? AS NUMERIC), 2) WHERE idMED = ?";
    ExecutaSQL(c, liquida, {0.10, id});
    QCOMPARE(estatsSQL(c, id, true), QList<int>{int(Estat::LiquidatParcial)});
    ExecutaSQL(c, liquida, {0.20, id});
    QCOMPARE(estatsSQL(c, id, true), QList<int>{int(Estat::Liquidat)});
    QCOMPARE(estatCpp(c, id, true), int(Estat::Liquidat));
}

// 0,10 and 0,20 collected come to the 0,30 due, to the last decimal: added as
// amounts through the row set on the cedent's side, and in a statement that
// rounds as Import does on the reinsurer's.
void EstatLiquidacioTest::partsAddedAsAmountsSettleToZero()
{
    Connexio& c = db_->connexio();
    // The amount goes in as an Import and not as a double, so both sides of the later subtraction
    // are decimal.
    const int id =
        fixtura::afegeix(c, {.importMov = imp("0,30").variant(), .retCed = 0.0, .retRea = 0.0});
    QVERIFY(id > 0);
    RowSet rs(c, "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED = ?", {id});
    QVERIFY(rs.obre());
    const QString paga = "UPDATE MovimentsEconomicsDesglos SET ImportMovPagat = " +
                         c.dialecte().ArrodoneixImport("ImportMovPagat + ?") + " WHERE idMED = ?";
    Import cobrat;
    for (const char* part : {"0,10", "0,20"}) {
        cobrat += imp(part);
        // setValor replaces the column, so it gets the running total, 0,10 and then 0,30. The
        // statement below adds to what is stored, so it gets just the part.
        QVERIFY(rs.setValor("ImportMovCobrat", cobrat.variant()));
        QVERIFY2(rs.update(), qPrintable(rs.error()));
        ExecutaSQL(c, paga, {imp(part).variant(), id});
    }
    QVERIFY((rs.valor("ImportMov").value<Import>() - cobrat).esZero());
    QCOMPARE(estatsSQL(c, id, true), QList<int>{int(Estat::Liquidat)});
    QCOMPARE(estatCpp(c, id, true), int(Estat::Liquidat));
    // The comparison is made in SQL on the stored values, with no rounding, so even a trace left
    // in the last decimal would fail it.
    QCOMPARE(EnterProva(c,
                           "SELECT COUNT(*) FROM MovimentsEconomicsDesglos "
                           "WHERE idMED = ? AND ImportMovPagat = ImportMov",
                           {id}),
             qint64(1));
    QCOMPARE(estatsSQL(c, id, false), QList<int>{int(Estat::Liquidat)});
    QCOMPARE(estatCpp(c, id, false), int(Estat::Liquidat));
}
