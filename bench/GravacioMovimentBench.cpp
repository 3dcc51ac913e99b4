// The movement editor's save on a private copy of the synthetic office: a
// monthly premium over five years, split into sixty movements on a contract of
// twenty placement lines, audited and not, and the rebuild of one movement's
// breakdown after its charged amount changed.
#include "OficinaBench.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "moviments/GravacioMoviment.h"

#include <memory>

namespace {

constexpr int Linies = 20;
constexpr int Moviments = 60;
const QString Contracte = QStringLiteral("BENCH-MOVIMENTS");

struct Oficina : OficinaBench {
    std::unique_ptr<RowSet> moviments;

    Oficina()
        : OficinaBench(BaseDadesBench::escala({}), Dialegs::Si)
    {
        if (!prepara()) return;
        entorn.sessio.CodiUsuariActual = "BENCH";
        if (!creaContracte()) error_ = connexio().lastError();
        moviments = std::make_unique<RowSet>(
            connexio(), "SELECT * FROM MovimentsEconomics WHERE Codi = ? ORDER BY NumMoviment",
            QVariantList{Contracte});
        if (error_.isEmpty() && !moviments->obre()) error_ = moviments->error();
    }
    Connexio& connexio() { return entorn.sessio.connexio(); }

    bool creaContracte()
    {
        Connexio& c = connexio();
        if (!c.executaOk("INSERT INTO CapcaComu (Codi, Tipus) VALUES (?, 'FQS')", {Contracte}))
            return false;
        if (!c.executaOk("INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio)"
                         " VALUES ('ZB', 'Prima bench')"))
            return false;
        for (int i = 1; i <= Linies; ++i)
            if (!c.executaOk("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel,"
                             " NomReasseguradora, Percentatge, ComisioCedent,"
                             " ComisioReasseguradora) VALUES (?, ?, '', ?, 5, 12.5, 17.5)",
                             {Contracte, QString("B%1").arg(i, 4, 10, QChar('0')),
                              QString("Reaseguradora %1").arg(i)}))
                return false;
        return true;
    }

    // Monitors the two movement tables or not, as the history window would.
    bool audita(bool monitoritza)
    {
        if (!connexio().executaOk("UPDATE HistoricTaules SET Monitoritzar = ? WHERE NomTaula IN"
                                  " ('MovimentsEconomics', 'MovimentsEconomicsDesglos')",
                                  {monitoritza ? 1 : 0}))
            return false;
        const Result<QList<TaulaHistoric>> taules = DefinicionsHistoric(connexio());
        if (!taules) return false;
        entorn.sessio.TaulesHistoric = *taules;
        return true;
    }

    bool buida()
    {
        Connexio& c = connexio();
        return c.executaOk("DELETE FROM MovimentsEconomicsDesglos WHERE Codi = ?", {Contracte}) &&
               c.executaOk("DELETE FROM MovimentsEconomics WHERE Codi = ?", {Contracte}) &&
               moviments->requery();
    }

    EstatMoviment grava(const EntradaMoviment& e, int tipusTreball)
    {
        GravacioMoviment g(entorn.sessio, *moviments, {tipusTreball, Contracte, "", "", 100},
                           entorn.dialegs.asks());
        const Result<ValorsMoviment> v = ComprovaMoviment(connexio(), e, !g.completa());
        if (!v) return g.senseDesar();
        const EstatMoviment estat = g.grava(*v);
        entorn.dialegs.mostra(estat.avisos);
        return estat;
    }
};

EntradaMoviment entrada(const QString& formaPagament, const QString& fi)
{
    EntradaMoviment e;
    e.DataInicial = "01/01/2020";
    e.DataFinal = fi;
    e.DataValidacio = "01/01/2020";
    e.Tipus = "ZB";
    e.Corretatge = true;
    e.CanviSigne = false;
    e.ImportTotal = "123.456,78";
    e.ImportCarrecContracte = "100.000,01";
    e.SumaAssegurada = "0";
    e.FormaPagament = formaPagament;
    e.Concepte = "Prima mensual";
    return e;
}

// Sixty movements and their twelve hundred breakdown rows in one save.
void BM_GravaMovimentMensual(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    if (!o.audita(state.range(0) != 0)) {
        state.SkipWithError(qPrintable(o.connexio().lastError()));
        return;
    }
    const EntradaMoviment e = entrada("Mensual", "31/12/2024");
    for (auto _ : state) {
        state.PauseTiming();
        const bool buit = o.buida();
        state.ResumeTiming();
        if (!buit || !o.grava(e, 1).desat) {
            state.SkipWithError(qPrintable("not saved: " + o.entorn.dialegs.darrer));
            break;
        }
    }
    comptaFiles(state, Moviments * (Linies + 1));
}

// One movement's twenty rows computed again in place.
void BM_RefaDesglos(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    EntradaMoviment e = entrada("Único", "31/12/2020");
    if (!o.audita(true) || !o.buida() || !o.grava(e, 1).desat) {
        state.SkipWithError(qPrintable("not saved: " + o.entorn.dialegs.darrer));
        return;
    }
    int volta = 0;
    for (auto _ : state) {
        e.ImportCarrecContracte = QString("%1,00").arg(1000 + ++volta % 2);
        if (!o.grava(e, 2).desat) {
            state.SkipWithError(qPrintable("not saved: " + o.entorn.dialegs.darrer));
            break;
        }
    }
    comptaFiles(state, Linies);
}

} // namespace

BENCHMARK(BM_GravaMovimentMensual)
    ->ArgNames({"auditada"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RefaDesglos)->Unit(benchmark::kMillisecond)->UseRealTime();
