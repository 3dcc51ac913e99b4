/*
 * Checks that changes to a settlement's lines are turned down once the entry has been finalised
 * behind the window's back. For each row, comprovaTancada prepares an open entry, takes its lines
 * as text, closes the entry by direct SQL, tries one change through canviaTancada and compares the
 * lines again. Company and sub-agent settlements share this path, and a flag picks the table, the
 * preparation and the line descriptor.
 */
#include "LiquidacioTancadaTest.h"

#include "ImportProva.h"
#include "ProvaComissions.h"
#include "ProvaRecollida.h"
#include "bordereaux/CanviLinies.h"
#include "db/RowSet.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/RecollidaSubAgent.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// What the user does to the lines of the settlement shown.
enum class Canvi { Recull, Verifica, Rebut, Taxa, Desverifica, Esborra };

QString taulaTancada(bool subAgent)
{
    return subAgent ? "MovimentsFinancersDetallSubAgent" : "MovimentsFinancersDetall";
}

// Settlement 1/1, open, with an unverified line on breakdown row 1 and a
// share on breakdown row 5 that its gathering takes: the cedent's, or the
// sub-agent 7's.
void preparaTancada(ProvaLiquidacions& p, bool subAgent)
{
    // Entry 1/1 of the sub-agent was already created by the ProvaComissions constructor, so with
    // `subAgent` set `p` must be a ProvaComissions.
    if (subAgent) {
        creaLiniaSubAgent(p.c(), ApuntSubAgent(1, 1),
                          {.idMED = 1, .comissio = 30, .importIRPF = 4.5});
        // Row 5 has no settlement line yet. Without it gathering would have nothing to add, and
        // unchanged lines would prove nothing.
        creaComissio(p.c(), {.idMED = 5});
        return;
    }
    entrada(p.c(), "C", 0);
    creaLinia(p.c(), Apunt{1, 1},
              {.idMED = 1, .import = 100, .retencio = 10, .contracte = "MAD-01/0000099/24/01-FQS"});
    creaMov(p.c(), movimentDe(5, "C", 0));
}

// Every stored value of the settlement's lines, in key order.
QString liniesTancada(ProvaLiquidacions& p, bool subAgent)
{
    // Selecting every column lets a change to any field show in the comparison, and the fixed
    // order keeps two readings comparable.
    Result<QSqlQuery> q = p.c().consulta("SELECT * FROM " + taulaTancada(subAgent) +
                                         " WHERE CodiBanc = 1 AND NumApunt = 1 ORDER BY idMED");
    if (!q) return q.failure().message();
    QStringList valors;
    while (q.value().next())
        for (int i = 0; i < q->record().count(); ++i)
            valors << q->value(i).toString();
    // next() also returns false on an error, so the end of the loop alone does not prove that all
    // rows were read.
    if (Result<> llegides = LecturaCompleta(p.c(), *q); !llegides)
        return llegides.failure().message();
    return valors.join('|');
}

Result<> canviaTancada(ProvaLiquidacions& p, bool subAgent, Canvi canvi)
{
    Sessio& s = p.sessio;
    const LiniesCapcalera linies = subAgent ? LiniesSubAgent(1, 1, 7) : LiniesApunt(1, 1);
    // The descriptor names the columns of its own table, so the cases below serve both kinds of
    // settlement.
    const TaulaLinies& t = *linies.taula;
    // The operations return results of different types; this drops the value and keeps only
    // success or the failure.
    const auto sense = [](const auto& r) { return r ? Result<>() : Result<>(r.failure()); };
    switch (canvi) {
    case Canvi::Recull: {
        FiltreSeleccio f = filtreInicial();
        f.FiltreCostatCedent = true;
        if (subAgent) return sense(RecullLiniesSubAgent(s, {1, 1, 7}, f));
        return sense(RecullLiniesLiquidacio(s, {1, 1, "C", "00001", 0}, f));
    }
    case Canvi::Verifica:
        return sense(VerificaLinies(s, linies, {1}));
    case Canvi::Rebut:
        return CanviaRebut(s, linies, 1, t.rebuts[0], imp("50"));
    case Canvi::Taxa:
        return CanviaTaxa(s, linies, 1, t.taxes[0], 7);
    case Canvi::Desverifica:
        return CanviaLinia(s, linies, 1, [](RowSet& l) { return l.setValors({{"Verificat", 0}}); });
    case Canvi::Esborra:
        return EsborraLinies(s.connexio(), linies, {1});
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return {};
}

void comprovaTancada(ProvaLiquidacions& p, bool subAgent, Canvi canvi)
{
    preparaTancada(p, subAgent);
    // The text is taken after the preparation and before the change. Finalising writes only to
    // MovimentsFinancers, so any difference later comes from the change itself.
    const QString abans = liniesTancada(p, subAgent);
    // Another user finalises the settlement the window still shows open.
    p.executa("UPDATE MovimentsFinancers SET Finalitzat = 1 WHERE CodiBanc = 1 AND NumApunt = 1");
    const Result<> r = canviaTancada(p, subAgent, canvi);
    QVERIFY(!r);
    QCOMPARE(r.failure().text(), "Ya no se puede modificar esta liquidación");
    QCOMPARE(liniesTancada(p, subAgent), abans);
}

} // namespace

// Needed for Canvi to be a test data column and to be fetched; the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Canvi)

void LiquidacioTancadaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void LiquidacioTancadaTest::linesOfAnEntryClosedMeanwhileStay_data()
{
    QTest::addColumn<bool>("subAgent");
    QTest::addColumn<Canvi>("canvi");
    const QList<std::pair<const char*, Canvi>> canvis = {{"gathering", Canvi::Recull},
                                                         {"verifying", Canvi::Verifica},
                                                         {"stating an amount", Canvi::Rebut},
                                                         {"un-verifying", Canvi::Desverifica},
                                                         {"deleting", Canvi::Esborra}};
    // Five operations on two kinds of settlement make ten rows, and the withholding adds an
    // eleventh for the sub-agent only.
    for (const auto& [nom, canvi] : canvis) {
        QTest::addRow("company: %s", nom) << false << canvi;
        QTest::addRow("sub-agent: %s", nom) << true << canvi;
    }
    QTest::newRow("sub-agent: stating the withholding") << true << Canvi::Taxa;
}

// The window read the settlement open; another user finalised it since:
// nothing its lines are asked to do lands, and the user is told why.
void LiquidacioTancadaTest::linesOfAnEntryClosedMeanwhileStay()
{
    QFETCH(bool, subAgent);
    QFETCH(Canvi, canvi);
    // The fixtures differ in type: the sub-agent's case needs the bordereaux and the entry that
    // ProvaComissions creates.
    if (subAgent) {
        ProvaComissions p;
        comprovaTancada(p, true, canvi);
    } else {
        ProvaLiquidacions p;
        comprovaTancada(p, false, canvi);
    }
}
