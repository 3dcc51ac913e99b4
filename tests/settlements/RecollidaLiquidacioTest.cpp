/*
 * Checks how a settlement entry gathers its lines from the breakdown rows: which rows are offered,
 * which amounts and signs they get, and which are skipped, kept or refused. Each test starts from
 * its own ProvaLiquidacions, makes the entry with entrada and the movements with creaMov, and then
 * gathers. What was written is read back from MovimentsFinancersDetall, so the tests judge the
 * stored lines as well as the returned counts. The movements must exist before the gathering runs,
 * since it reads them from the database.
 */
#include "RecollidaLiquidacioTest.h"

#include "ImportProva.h"
#include "ProvaRecollida.h"
#include "db/Import.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/RecollidaLiquidacio.h"

#include <QSqlQuery>
#include <QTest>
#include <algorithm>

namespace {

// Reads the lines back from account 1, entry 1, ordered by idMED so that a test can compare them
// with one fixed text such as "1,2,3".
QString linies(Connexio& c)
{
    return ids(c, "SELECT idMED FROM MovimentsFinancersDetall WHERE CodiBanc = 1 AND "
                  "NumApunt = 1 ORDER BY idMED");
}

// The column name is joined into the SQL because a placeholder can stand for a value but not for a
// column. A value that cannot be read as an amount comes back as the maximum, which no test
// expects, rather than as a zero that could pass for a real one.
Import camp(ProvaLiquidacions& p, const QString& nom, int idMED)
{
    return Import::deValor(
               p.valor("SELECT " + nom + " FROM MovimentsFinancersDetall WHERE idMED = ?", {idMED}))
        .value_or(Import::maxim());
}

Import euros(double e)
{
    return Import::deDouble(e).value();
}

// Runs the gathering for tests that expect it to succeed. A failure is logged and returned as -1
// lines, a count no gathering gives, so a comparison of desades fails with the reason in the log.
// Tests about the failure itself call RecullLiniesLiquidacio directly.
RecollidaFeta recull(ProvaLiquidacions& p, const LiquidacioRecollida& l,
                     const FiltreSeleccio& f = filtreInicial())
{
    const Result<RecollidaFeta> r = RecullLiniesLiquidacio(p.sessio, l, f);
    if (!r) qWarning() << r.failure().message();
    return r ? r.value() : RecollidaFeta{-1, {}};
}

// Makes the database itself reject the line of one idMED, through a trigger on insertion. The
// number is written into the trigger's text because its definition cannot take bound values. Both
// engines raise the same words, which refusedLineIsSkipped looks for.
void refusaLinia(Connexio& c, int idMED)
{
    const QString condicio = QString("NEW.idMED = %1").arg(idMED);
    if (c.motor() == Motor::SQLite) {
        // ABORT undoes the failing statement but leaves the transaction open, so in SQLite earlier
        // lines survive.
        ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE INSERT ON MovimentsFinancersDetall WHEN " +
                          condicio + " BEGIN SELECT RAISE(ABORT, 'linea refusada'); END");
        return;
    }
    // PostgreSQL needs a function for the trigger to call, created before it. RETURN NEW lets the
    // other rows through: a null from a BEFORE trigger would drop them silently. An exception here
    // leaves the transaction unusable until it is rolled back, wholly or to a savepoint, which
    // makes this the stricter case for keeping the other lines.
    ExecutaSQL(c, "CREATE FUNCTION refusa() RETURNS trigger AS $$ BEGIN IF " + condicio +
                      " THEN RAISE EXCEPTION 'linea refusada'; END IF; RETURN NEW; END $$ "
                      "LANGUAGE plpgsql");
    ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE INSERT ON MovimentsFinancersDetall FOR EACH ROW "
                  "EXECUTE FUNCTION refusa()");
}

} // namespace

void RecollidaLiquidacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// In these rows direction "C" goes with positive amounts and "P" with negative ones, and a
// canviSigne of -1 turns both. The commission is the cedent's 10 for kinds "C" and "D" and the
// reinsurer's 15 for "R" and "B". The brokerage is the gap between them, 15 - 10 = 5.
void RecollidaLiquidacioTest::directionsAndSigns_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<int>("tipus");
    QTest::addColumn<int>("canviSigne");
    QTest::addColumn<QString>("direccio");
    QTest::addColumn<double>("import");
    QTest::addColumn<double>("retencio");
    QTest::addColumn<double>("corretatge");
    // Share 100, cedent commission 10, reinsurer commission 15.
    QTest::newRow("cedent, standard") << "C" << 0 << 0 << "C" << 100. << 10. << 5.;
    QTest::newRow("cedent, standard, turned") << "C" << 0 << -1 << "P" << -100. << -10. << -5.;
    QTest::newRow("producer, standard") << "D" << 0 << 0 << "C" << 100. << 10. << 5.;
    QTest::newRow("producer, C.C.Ced., turned") << "D" << 1 << -1 << "P" << -100. << -10. << -5.;
    QTest::newRow("cedent, C.C.Ced.") << "C" << 1 << 0 << "C" << 100. << 10. << 5.;
    // In a standard settlement the reinsurer's side carries no brokerage; the same kind under type
    // 2 does, as the C.C.Reaseg. rows show.
    QTest::newRow("reinsurer, standard") << "R" << 0 << 0 << "P" << -100. << -15. << 0.;
    QTest::newRow("reinsurer, standard, turned") << "R" << 0 << -1 << "C" << 100. << 15. << 0.;
    QTest::newRow("provider, standard") << "B" << 0 << 0 << "P" << -100. << -15. << 0.;
    QTest::newRow("reinsurer, C.C.Reaseg.") << "R" << 2 << 0 << "C" << 100. << 15. << 5.;
    QTest::newRow("provider, C.C.Reaseg., turned") << "B" << 2 << -1 << "P" << -100. << -15. << -5.;
}

// Without a bordereau date the received amounts are the expected ones, the
// originals the whole share, and the differences zero.
void RecollidaLiquidacioTest::directionsAndSigns()
{
    QFETCH(QString, tipusCia);
    QFETCH(int, tipus);
    QFETCH(int, canviSigne);
    QFETCH(QString, direccio);
    QFETCH(double, import);
    QFETCH(double, retencio);
    QFETCH(double, corretatge);
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), tipusCia, tipus);
    MovLiq m = movimentDe(7, tipusCia, tipus);
    m.canviSigne = canviSigne;
    creaMov(p.c(), m);
    QCOMPARE(recull(p, l).desades, 1);
    QCOMPARE(p.valor("SELECT PagamentCobrament || TipusCia || CodiCia || Verificat FROM "
                     "MovimentsFinancersDetall WHERE idMED = 7")
                 .toString(),
             direccio + tipusCia + l.CodiCia + "0");
    // Each prefix gives the Original, Pendent and Diferencia columns, while the received amount
    // has a name of its own: "Ret" leads to RetOriginal, RetPendent and RetDiferencia, but the
    // received one is Retencio.
    const struct {
        const char* prefix;
        const char* rebut;
        double esperat;
    } conceptes[] = {{"Imp", "Import", import},
                     {"Ret", "Retencio", retencio},
                     {"Cor", "Corretatge", corretatge}};
    for (const auto& k : conceptes) {
        const QString prefix = k.prefix;
        QCOMPARE(camp(p, prefix + "Original", 7), euros(k.esperat));
        QCOMPARE(camp(p, prefix + "Pendent", 7), euros(k.esperat));
        QCOMPARE(camp(p, k.rebut, 7), euros(k.esperat));
        QCOMPARE(camp(p, prefix + "Diferencia", 7), Import());
    }
}

// What makes a line empty depends on the settlement type. A standard one looks at the share and
// commission left to settle, a C.C. one at the brokerage.
void RecollidaLiquidacioTest::emptyLinesAreSkipped_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<int>("tipus");
    QTest::addColumn<double>("retencioRea");
    QTest::addColumn<double>("cobrat");
    QTest::addColumn<double>("cedCobrada");
    QTest::addColumn<QString>("linies");
    QTest::newRow("standard, pending") << "C" << 0 << 15. << 0. << 0. << "7";
    // 100 - 100 and 10 - 10 leave nothing, so no line comes, although the commissions still differ
    // by 15 - 10 = 5.
    QTest::newRow("standard, settled in full") << "C" << 0 << 15. << 100. << 10. << "";
    QTest::newRow("standard reinsurer, no fee") << "R" << 0 << 10. << 0. << 0. << "7";
    QTest::newRow("C.C.Ced., fee") << "C" << 1 << 15. << 0. << 0. << "7";
    // Equal commissions give a brokerage of 10 - 10 = 0, so no line comes even with the whole
    // share of 100 uncollected.
    QTest::newRow("C.C.Ced., no fee") << "C" << 1 << 10. << 0. << 0. << "";
    QTest::newRow("C.C.Reaseg., no fee") << "R" << 2 << 10. << 0. << 0. << "";
}

void RecollidaLiquidacioTest::emptyLinesAreSkipped()
{
    QFETCH(QString, tipusCia);
    QFETCH(int, tipus);
    QFETCH(double, retencioRea);
    QFETCH(double, cobrat);
    QFETCH(double, cedCobrada);
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), tipusCia, tipus);
    MovLiq m = movimentDe(7, tipusCia, tipus);
    m.retencioRea = retencioRea;
    m.cobrat = cobrat;
    m.cedCobrada = cedCobrada;
    creaMov(p.c(), m);
    const RecollidaFeta feta = recull(p, l);
    // Tells a skipped row from one whose insertion failed, since both would be absent from the
    // table.
    QVERIFY(feta.fallides.isEmpty());
    QTEST(linies(p.c()), "linies");
}

void RecollidaLiquidacioTest::whichCandidatesCome_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QString>("canvi");
    QTest::addColumn<QString>("ids");
    // Left out are 2, which has a producer, 3, cancelled, 4, with esLiquida 0, and 5, of another
    // settlement type.
    QTest::newRow("cedent, no producer, any status but cancelled") << "C"
                                                                   << ""
                                                                   << "1,6,7,8,9,10";
    QTest::newRow("producer") << "D"
                              << ""
                              << "2";
    // 7 goes to its provider and 9 belongs to another reinsurer; a producer, as 2 has, makes no
    // difference here.
    QTest::newRow("reinsurer, no provider") << "R"
                                            << ""
                                            << "1,2,6,8,10";
    QTest::newRow("provider") << "B"
                              << ""
                              << "7";
    QTest::newRow("period") << "C"
                            << "desde"
                            << "1,7,8,9,10";
    QTest::newRow("branch") << "C"
                            << "ram"
                            << "8";
    QTest::newRow("contract and movement") << "C"
                                           << "moviment"
                                           << "1";
    // A movement number without its contract filters nothing: the list is the same as in the first
    // row.
    QTest::newRow("movement without contract") << "C"
                                               << "sensecontracte"
                                               << "1,6,7,8,9,10";
    QTest::newRow("counterpart") << "C"
                                 << "contraria"
                                 << "9";
    QTest::newRow("contract type") << "C"
                                   << "tipus"
                                   << "";
}

// Every statement of the gathering on its own: which breakdown rows it offers.
void RecollidaLiquidacioTest::whichCandidatesCome()
{
    QFETCH(QString, tipusCia);
    QFETCH(QString, canvi);
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), tipusCia, 0);
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Pais) VALUES "
              "('00006', 'R', 'Otra Re', 'OTRA', 'España')");
    // Each movement differs from the plain one, 1, in a single respect, so an id missing from a
    // list points to the condition that dropped it.
    const QList<MovLiq> movs = {
        {1},
        {.id = 2, .productor = "00002"},
        {.id = 3, .anulat = -1},
        {.id = 4, .esLiquida = 0},
        {.id = 5, .tipusLiquidacio = 1},
        {.id = 6, .inici = QDate(2023, 6, 1)},
        {.id = 7, .proveidor = "00004"},
        {.id = 8, .codi = "MAD-01/0000003/24/01-FQS"},
        {.id = 9, .reasseguradora = "00006"},
        {.id = 10, .cobrat = 100, .cedCobrada = 10},
    };
    for (const MovLiq& m : movs)
        creaMov(p.c(), m);
    FiltreSeleccio f = filtreInicial();
    if (canvi == "desde") f.FiltreDataInicial = "01/01/2024";
    if (canvi == "ram") f.FiltreCodiRam = "VID";
    if (canvi == "moviment") f.FiltreCodiContracte = Contracte;
    if (canvi == "moviment" || canvi == "sensecontracte") f.FiltreNumMoviment = 1;
    if (canvi == "contraria") {
        f.FiltreTipusCia = "R";
        f.FiltreCodiCompanyia = "00006";
    }
    if (canvi == "tipus") f.FiltreTipusContracte = "FXL";
    // The statement is run alone, without the computation that follows it. That is why 10,
    // collected in full, is still offered here, though gathering would skip it.
    const Sentencia s = ConsultaCandidatsLiquidacio(p.c().dialecte(), p.rellotge, l, f);
    QStringList trobats;
    for (QSqlQuery q = ConsultaProva(p.c(), s.sql, s.valors); q.next();)
        trobats << q.value("idMED").toString();
    // Sorted as numbers, because as text "10" would come before "2"; the statement's own order is
    // not under test.
    std::sort(trobats.begin(), trobats.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QTEST(trobats.join(','), "ids");
}

// An unverified line is computed again, a verified one kept, and one that
// would now settle nothing keeps what it held.
void RecollidaLiquidacioTest::gatheringAgain()
{
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), "C", 0);
    for (int id : {1, 2, 3})
        creaMov(p.c(), {id});
    QCOMPARE(recull(p, l).desades, 3);
    // 7 is a mark that the computation cannot give, the shares being 100, so it shows which lines
    // were written again.
    p.executa("UPDATE MovimentsFinancersDetall SET Import = 7, Verificat = (CASE WHEN idMED = 2 "
              "THEN 1 ELSE 0 END)");
    // Movement 3 now has nothing left to settle, yet its line already exists.
    p.executa("UPDATE MovimentsEconomicsDesglos SET ImportMovCobrat = 100, "
              "RetencioCedCobrada = 10 WHERE idMED = 3");
    const RecollidaFeta feta = recull(p, l);
    QCOMPARE(feta.desades, 1);
    QCOMPARE(linies(p.c()), "1,2,3");
    QCOMPARE(camp(p, "Import", 1), euros(100));
    QCOMPARE(camp(p, "Import", 2), euros(7));
    QCOMPARE(camp(p, "Import", 3), euros(7));
}

// Only lines of finalised bordereaux of that date, received as the
// bordereau says.
void RecollidaLiquidacioTest::bordereauDate()
{
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), "C", 0);
    for (int id : {1, 2, 3})
        creaMov(p.c(), {id});
    // One bordereau meets both conditions; B2 has the date but is not finalised, and B3 is
    // finalised with another date.
    creaBorder(p.c(), {1, "B1", QDate(2024, 4, 30), 0, -1});
    creaBorder(p.c(), {2, "B2", QDate(2024, 4, 30), 0, 0});
    creaBorder(p.c(), {3, "B3", QDate(2024, 5, 31), 0, -1});
    const QString bm = "INSERT INTO BordersMoviments (idBorder, idMED, Verificat, ImportBorder, "
                       "RetencioCedent, RetencioReasseguradora) VALUES (?, ?, 1, 80, 8, 12)";
    for (const QVariantList& v : {QVariantList{1, 1}, {2, 2}, {3, 3}})
        p.executa(bm, v);
    FiltreSeleccio f = filtreInicial();
    f.FiltreDataBorder = "30/04/2024";
    QCOMPARE(recull(p, l, f).desades, 1);
    QCOMPARE(linies(p.c()), "1");
    // The difference is received less pending: 80 - 100 = -20 for the share and 8 - 10 = -2 for
    // the commission. The brokerage received is 12 - 8 = 4 against 15 - 10 = 5 pending, hence -1.
    const QList<QPair<QString, double>> esperats = {
        {"ImpPendent", 100}, {"Import", 80},    {"ImpDiferencia", -20},
        {"RetPendent", 10},  {"Retencio", 8},   {"RetDiferencia", -2},
        {"CorPendent", 5},   {"Corretatge", 4}, {"CorDiferencia", -1}};
    for (const auto& [nom, valor] : esperats)
        QVERIFY2(camp(p, nom, 1) == euros(valor), qPrintable(nom));
}

// Kind "A" is none of the four that directionsAndSigns gathers. The whole call fails with its own
// message, instead of succeeding with no lines, even though a movement is there.
void RecollidaLiquidacioTest::kindWithoutSharesIsRefused()
{
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), "A", 0);
    creaMov(p.c(), {1});
    const Result<RecollidaFeta> r = RecullLiniesLiquidacio(p.sessio, l, filtreInicial());
    QVERIFY(!r);
    QCOMPARE(r.failure().message(), MissatgeTipusNoRecull);
    QCOMPARE(linies(p.c()), "");
}

// The refused line is undone alone: the others land.
void RecollidaLiquidacioTest::refusedLineIsSkipped()
{
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), "C", 0);
    for (int id : {1, 2, 3})
        creaMov(p.c(), {id});
    // Set after the movements and before the gathering; it watches only the settlement lines, so
    // creaMov is not affected.
    refusaLinia(p.c(), 2);
    const RecollidaFeta feta = recull(p, l);
    QCOMPARE(feta.desades, 2);
    // A refused line does not fail the call: it is reported with its idMED and the database's own
    // words, and is not counted in desades.
    QCOMPARE(feta.fallides.size(), 1);
    QCOMPARE(feta.fallides.first().idMED.toInt(), 2);
    QVERIFY(feta.fallides.first().error.message().contains("linea refusada"));
    QCOMPARE(linies(p.c()), "1,3");
}

void RecollidaLiquidacioTest::amountsThatDoNotFit_data()
{
    QTest::addColumn<double>("importMov");
    QTest::addColumn<double>("cobrat");
    // What remains to collect is the share less what was collected of it:
    // beyond what an amount holds.
    QTest::newRow("an amount beyond the range") << 9e14 << -9e14;
    QTest::newRow("a stored share that does not fit") << 999999999999999.0 << 0.0;
}

// The gathering stops with the reason and writes nothing.
void RecollidaLiquidacioTest::amountsThatDoNotFit()
{
    QFETCH(double, importMov);
    QFETCH(double, cobrat);
    ProvaLiquidacions p;
    const LiquidacioRecollida l = entrada(p.c(), "C", 0);
    // An ordinary movement goes along with the oversized one. Its line must not be written either:
    // unlike a refused insertion, an amount out of range gives up the whole gathering.
    creaMov(p.c(), {1});
    creaMov(p.c(), {.id = 2, .importMov = importMov, .cobrat = cobrat});
    const Result<RecollidaFeta> r = RecullLiniesLiquidacio(p.sessio, l, filtreInicial());
    QVERIFY(!r);
    QCOMPARE(r.failure().message(), "Desbordamiento: el importe está fuera de límites");
    QCOMPARE(linies(p.c()), QString());
}
