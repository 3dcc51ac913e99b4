/*
 * Checks that a sub-agent's commissions are gathered into the lines of one settlement, with the
 * right amounts and from the right candidates. Each test builds its own ProvaComissions, stores
 * commissions with creaComissio, gathers them and reads the table back as text. Both readers,
 * liniesSubAgent and importsLinia, look only at bank 1, entry 1, which Liquidacio11 also names, so
 * those numbers must change together. The last two tests tell two failures apart: a line the
 * engine refuses is skipped, while an amount out of range stops the whole gathering.
 */
#include "RecollidaSubAgentTest.h"

#include "ProvaComissions.h"
#include "ProvaRecollida.h"
#include "db/Import.h"
#include "settlements/RecollidaSubAgent.h"

#include <QTest>

namespace {

const LiquidacioSubAgentRecollida Liquidacio11{1, 1, 7};
// The quote would end an SQL text literal if the code were pasted into a query unescaped;
// candidate 6 carries it to put the contract filter to that test.
const QString ContracteCometaSub = "MA'D-01/0000006/24/01-FQS";

FiltreSeleccio filtreSubAgent(bool cedent = true)
{
    FiltreSeleccio f = filtreInicial();
    f.FiltreCostatCedent = cedent;
    return f;
}

RecollidaFeta recullSubAgent(ProvaLiquidacions& p, const FiltreSeleccio& f = filtreSubAgent())
{
    const Result<RecollidaFeta> r = RecullLiniesSubAgent(p.sessio, Liquidacio11, f);
    if (!r) qWarning() << r.failure().message();
    // No count of saved lines can be -1, so after a failure the caller's comparison of desades
    // fails too, with the reason in the warning.
    return r ? r.value() : RecollidaFeta{-1, {}};
}

QString liniesSubAgent(Connexio& c)
{
    return ids(c, "SELECT idMED FROM MovimentsFinancersDetallSubAgent WHERE CodiBanc = 1 AND "
                  "NumApunt = 1 ORDER BY idMED");
}

// The stored amounts of a line, "Comissio/Original/Pendent/Diferencia/
// PercentIRPF/ImportIRPF/Verificat", as their texts in C form.
QString importsLinia(ProvaLiquidacions& p, int idMED)
{
    QStringList out;
    for (const char* camp : {"Comissio", "ComissioOriginal", "ComissioPendent",
                             "ComissioDiferencia", "PercentIRPF", "ImportIRPF", "Verificat"}) {
        // A column name cannot be a bound value, so it is written in from the fixed list above,
        // while the idMED is bound. A null would also come out as 0.00.
        const QVariant v = p.valor(QString("SELECT %1 FROM MovimentsFinancersDetallSubAgent "
                                           "WHERE CodiBanc = 1 AND NumApunt = 1 AND idMED = ?")
                                       .arg(camp),
                                   {idMED});
        out << QString::number(v.toDouble(), 'f', 2);
    }
    return out.join('/');
}

void refusaLiniaSubAgent(Connexio& c, int idMED)
{
    const QString condicio = QString("NEW.idMED = %1").arg(idMED);
    const QString taula = "MovimentsFinancersDetallSubAgent";
    if (c.motor() == Motor::SQLite) {
        ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE INSERT ON " + taula + " WHEN " + condicio +
                          " BEGIN SELECT RAISE(ABORT, 'linea refusada'); END");
        return;
    }
    // PostgreSQL wants the trigger's body in a function. RETURN NEW lets the other lines in: a
    // BEFORE trigger that returned null would drop them without an error.
    ExecutaSQL(c, "CREATE FUNCTION refusa() RETURNS trigger AS $$ BEGIN IF " + condicio +
                      " THEN RAISE EXCEPTION 'linea refusada'; END IF; RETURN NEW; END $$ "
                      "LANGUAGE plpgsql");
    ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE INSERT ON " + taula +
                      " FOR EACH ROW EXECUTE FUNCTION refusa()");
}

} // namespace

// Lets a whole Comissio be a column of test data, as amountsThatDoNotFit needs; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Comissio)

void RecollidaSubAgentTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void RecollidaSubAgentTest::commissionComputed_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("import");
    QTest::addColumn<double>("corretatge");
    QTest::addColumn<QString>("imports");
    // Kind 0 takes the percentage of the brokerage: 12.5 % of 200 is 25.00, and 15 % IRPF of that
    // is 3.75. On the premium it would have been 125.00.
    QTest::newRow("on the office's commission")
        << 0 << 12.5 << 1000. << 200. << "25.00/25.00/25.00/0.00/15.00/3.75/0.00";
    // Kind 1 takes it of the premium: 2 % of -1000 is -20.00, and the sign carries into the IRPF,
    // -3.00.
    QTest::newRow("on the premium, negative")
        << 1 << 2. << -1000. << 200. << "-20.00/-20.00/-20.00/0.00/15.00/-3.00/0.00";
    // Exact halves of a cent go up: 0.005 to 0.01, -0.005 to 0.00.
    QTest::newRow("half a cent") << 0 << 12.5 << 0. << 0.04 << "0.01/0.01/0.01/0.00/15.00/0.00/0.00";
    QTest::newRow("minus half a cent")
        << 0 << 12.5 << 0. << -0.04 << "0.00/0.00/0.00/0.00/15.00/0.00/0.00";
    // A kind that is neither 0 nor 1 still gives a line, with its IRPF rate but no amounts.
    QTest::newRow("unknown kind") << 2 << 12.5 << 1000. << 200. << "0.00/0.00/0.00/0.00/15.00/0.00/0.00";
}

void RecollidaSubAgentTest::commissionComputed()
{
    QFETCH(int, tipus);
    QFETCH(double, percent);
    QFETCH(double, import);
    QFETCH(double, corretatge);
    ProvaComissions p;
    creaComissio(p.c(), {.idMED = 1,
                         .tipusComisio = tipus,
                         .percent = percent,
                         .import = import,
                         .corretatge = corretatge});
    QCOMPARE(recullSubAgent(p).desades, 1);
    QTEST(importsLinia(p, 1), "imports");
    // The premium and the brokerage must reach the line as they were given, whichever of them the
    // commission was worked out on, and the line starts with no statement date.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetallSubAgent WHERE idMED = 1 AND "
                      "CodiSubAgent = 7 AND ImportPrima = ? AND Corretatge = ? AND "
                      "DataCartaSaldo IS NULL",
                      {import, corretatge}),
             1);
}

// A second gathering makes no new line: the lines it meets get their
// computed values back, edits and verification lost; the others stay. A
// share on two bordereaux is one line.
void RecollidaSubAgentTest::gatheringAgain()
{
    ProvaComissions p;
    creaComissio(p.c(), {.idMED = 1});
    creaComissio(p.c(), {.idMED = 2, .tipusComisio = 1, .percent = 2});
    posaEnBorder(p.c(), 2, 3);
    QCOMPARE(recullSubAgent(p).desades, 2);
    creaLiniaSubAgent(p.c(), ApuntSubAgent(1, 1),
                      {.idMED = 3, .comissio = 40, .importIRPF = 6, .verificat = 1});
    p.executa("UPDATE MovimentsFinancersDetallSubAgent SET Comissio = 30, ComissioDiferencia = 5, "
              "PercentIRPF = 7, ImportIRPF = 2.1, Verificat = 1 WHERE idMED = 1");
    // Lines that are already there count as saved again when they are rewritten: still 2, not 0,
    // and not 3 with the untouched one.
    QCOMPARE(recullSubAgent(p).desades, 2);
    QCOMPARE(liniesSubAgent(p.c()), "1,2,3");
    QCOMPARE(importsLinia(p, 1), "25.00/25.00/25.00/0.00/15.00/3.75/0.00");
    QCOMPARE(importsLinia(p, 2), "20.00/20.00/20.00/0.00/15.00/3.00/0.00");
    QCOMPARE(importsLinia(p, 3), "40.00/40.00/40.00/0.00/15.00/6.00/1.00");
}

void RecollidaSubAgentTest::whichCandidatesCome_data()
{
    QTest::addColumn<QString>("canvi");
    QTest::addColumn<QString>("ids");
    // 1, 6 on the finalised bordereau of 10/05, 4 on the open one of that
    // date, 5 on the bordereau of 11/05; 2 on the placement line; 8 another
    // sub-agent's.
    QTest::newRow("cedent side, any bordereau") << "" << "1,4,5,6";
    QTest::newRow("reinsurer side") << "reasseguradora" << "2";
    // With the date set, 5 drops out for its date and 4 because its bordereau is open; with no
    // date, as in the first row, both come.
    QTest::newRow("bordereau date") << "border" << "1,6";
    // Kind A with company 00005 gives the same lines as no counterpart at all, whereas an
    // unmatched reinsurer, 00009 below, leaves none.
    QTest::newRow("counterpart of kind A adds nothing") << "agent" << "1,4,5,6";
    QTest::newRow("counterpart reinsurer") << "contraria" << "1,4,5,6";
    QTest::newRow("another reinsurer") << "altra" << "";
    QTest::newRow("contract with a quote") << "cometa" << "6";
    QTest::newRow("period") << "periode" << "";
}

void RecollidaSubAgentTest::whichCandidatesCome()
{
    QFETCH(QString, canvi);
    ProvaComissions p;
    creaComissio(p.c(), {.idMED = 1});
    creaComissio(p.c(), {.idMED = 2, .cedent = false});
    creaComissio(p.c(), {.idMED = 4, .idBorder = 2});
    creaComissio(p.c(), {.idMED = 5, .idBorder = 3});
    creaComissio(p.c(), {.idMED = 6, .contracte = ContracteCometaSub});
    creaComissio(p.c(), {.idMED = 8, .subAgent = 9});
    // Only the "reasseguradora" row asks for the reinsurer's side; the others keep the cedent's,
    // and change at most one more condition.
    FiltreSeleccio f = filtreSubAgent(canvi != "reasseguradora");
    if (canvi == "border") f.FiltreDataBorder = "10/05/2024";
    if (canvi == "agent" || canvi == "contraria" || canvi == "altra") {
        f.FiltreTipusCia = canvi == "agent" ? "A" : "R";
        // "agent" gives A 00005, "contraria" R 00003 and "altra" R 00009.
        f.FiltreCodiCompanyia = canvi == "altra" ? "00009" : canvi == "agent" ? "00005" : "00003";
    }
    if (canvi == "cometa") f.FiltreCodiContracte = ContracteCometaSub;
    if (canvi == "periode") f.FiltreDataInicial = "02/03/2024";
    recullSubAgent(p, f);
    QTEST(liniesSubAgent(p.c()), "ids");
}

// The engine refuses one line: it is told and left out, the others land.
void RecollidaSubAgentTest::refusedLineIsSkipped()
{
    ProvaComissions p;
    for (int id : {1, 2, 3})
        creaComissio(p.c(), {.idMED = id});
    refusaLiniaSubAgent(p.c(), 2);
    const RecollidaFeta feta = recullSubAgent(p);
    QCOMPARE(feta.desades, 2);
    QCOMPARE(feta.fallides.size(), 1);
    QCOMPARE(feta.fallides.first().idMED.toInt(), 2);
    // Only part of the message is compared, as the database driver may put its own words around
    // the trigger's.
    QVERIFY(feta.fallides.first().error.message().contains("linea refusada"));
    QCOMPARE(liniesSubAgent(p.c()), "1,3");
}

void RecollidaSubAgentTest::amountsThatDoNotFit_data()
{
    QTest::addColumn<Comissio>("comissio");
    // The premium is left at its default here: the percentage alone drives the result out of
    // range.
    QTest::newRow("a commission beyond the range")
        << Comissio{.idMED = 1, .tipusComisio = 1, .percent = 1e300};
    QTest::newRow("a stored premium that does not fit")
        << Comissio{.idMED = 1, .tipusComisio = 1, .import = 999999999999999};
}

// The gathering stops with the reason and writes nothing.
void RecollidaSubAgentTest::amountsThatDoNotFit()
{
    QFETCH(Comissio, comissio);
    ProvaComissions p;
    creaComissio(p.c(), {.idMED = 2});
    creaComissio(p.c(), comissio);
    // Called directly, since recullSubAgent turns a failure into -1 and the message is needed
    // here.
    const Result<RecollidaFeta> r = RecullLiniesSubAgent(p.sessio, Liquidacio11, filtreSubAgent());
    QVERIFY(!r);
    QCOMPARE(r.failure().message(), "Desbordamiento: el importe está fuera de límites");
    QCOMPARE(liniesSubAgent(p.c()), QString());
}
