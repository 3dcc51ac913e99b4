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

// Both benchmarks save through Oficina::grava, which takes an EntradaMoviment through
// ComprovaMoviment to GravacioMoviment, over the RowSet of the contract's movements that the
// office keeps open. The office comes by reference from OficinaCompartida and can still hold rows
// and settings of an earlier run, so each benchmark first sets the auditing it wants and empties
// the contract. Work type 1 makes new movements; type 2 saves again over the one already there.
constexpr int Linies = 20;
constexpr int Moviments = 60;
const QString Contracte = QStringLiteral("BENCH-MOVIMENTS");

struct Oficina : OficinaBench {
    // Made only after prepara succeeds, as it needs the connection. It stays null otherwise, so
    // the office has to pass DOVREL_BENCH_REQUIRE before anything else is called on it.
    std::unique_ptr<RowSet> moviments;

    Oficina()
        : OficinaBench(BaseDadesBench::escala({}), Dialegs::Si)
    {
        if (!prepara()) return;
        entorn.sessio.CodiUsuariActual = "BENCH";
        Fet(creaContracte(), error_);
        moviments = std::make_unique<RowSet>(
            connexio(), "SELECT * FROM MovimentsEconomics WHERE Codi = ? ORDER BY NumMoviment",
            QVariantList{Contracte});
        // Opened only if the contract was written, so that the first error is the one kept.
        if (error_.isEmpty() && !moviments->obre()) error_ = moviments->error();
    }
    Connexio& connexio() { return entorn.sessio.connexio(); }

    // Adds the movement type ZB because entrada() names it in its movements. Each of the twenty
    // placement lines gets 5.0, which adds up to 100.
    Result<> creaContracte()
    {
        return EscriuContracteMoviments(
            connexio(),
            {{"INSERT INTO CapcaComu (Codi, Tipus) VALUES (?, 'FQS')", {Contracte}},
             {"INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio)"
              " VALUES ('ZB', 'Prima bench')",
              {}}},
            Contracte, Linies, [](int) { return 5.0; });
    }

    // Monitors the two movement tables or not, as the history window would.
    Result<> audita(bool monitoritza)
    {
        if (Result<> fet =
                connexio().escriu("UPDATE HistoricTaules SET Monitoritzar = ? WHERE NomTaula IN"
                                  " ('MovimentsEconomics', 'MovimentsEconomicsDesglos')",
                                  {monitoritza ? 1 : 0});
            !fet)
            return fet;
        // The definitions are read again after the update and put in the session; the change in
        // HistoricTaules alone would leave the session with its earlier list.
        const Result<QList<TaulaHistoric>> taules = DefinicionsHistoric(connexio());
        if (!taules) return taules.failure();
        entorn.sessio.TaulesHistoric = *taules;
        return {};
    }

    // Breakdown rows go before the movements they belong to. The RowSet is then queried again, as
    // it would otherwise still hold the deleted movements. Each step runs only if the one before
    // it succeeded.
    Result<> buida()
    {
        Connexio& c = connexio();
        Result<> fet =
            c.escriu("DELETE FROM MovimentsEconomicsDesglos WHERE Codi = ?", {Contracte});
        if (fet) fet = c.escriu("DELETE FROM MovimentsEconomics WHERE Codi = ?", {Contracte});
        if (fet && !moviments->requery()) fet = Failure(moviments->error());
        return fet;
    }

    // Input that ComprovaMoviment refuses returns as senseDesar() and never reaches g.grava. After
    // a save its notices go to the dialogs, whose last text the benchmarks quote when desat is
    // false.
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

// The values are texts as typed in the editor, with the day first and a decimal comma:
// "123.456,78" is 123456.78. Only the form of payment and the end date differ between the
// benchmarks.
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
    if (const Result<> auditat = o.audita(state.range(0) != 0); !auditat) {
        state.SkipWithError(qPrintable(auditat.failure().message()));
        return;
    }
    // Monthly from 01/01/2020 to 31/12/2024 is 5 x 12 = 60 movements, the number that Moviments
    // holds for the row count.
    const EntradaMoviment e = entrada("Mensual", "31/12/2024");
    for (auto _ : state) {
        // Emptying is kept out of the time. Without it each turn would add to the movements saved
        // by the one before.
        state.PauseTiming();
        const Result<> buit = o.buida();
        state.ResumeTiming();
        if (!buit) {
            state.SkipWithError(qPrintable(buit.failure().message()));
            break;
        }
        if (!o.grava(e, 1).desat) {
            state.SkipWithError(qPrintable("not saved: " + o.entorn.dialegs.darrer));
            break;
        }
    }
    // Each movement counts its own row and its twenty breakdown rows: 60 x 21 = 1260.
    comptaFiles(state, Moviments * (Linies + 1));
}

// One movement's twenty rows computed again in place.
void BM_RefaDesglos(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    EntradaMoviment e = entrada("Único", "31/12/2020");
    Result<> preparat = o.audita(true);
    if (preparat) preparat = o.buida();
    if (!preparat) {
        state.SkipWithError(qPrintable(preparat.failure().message()));
        return;
    }
    // This save, outside the timed loop, makes the single movement that the loop then saves again
    // with type 2.
    if (!o.grava(e, 1).desat) {
        state.SkipWithError(qPrintable("not saved: " + o.entorn.dialegs.darrer));
        return;
    }
    int volta = 0;
    for (auto _ : state) {
        // The amount goes 1001,00, then 1000,00, then 1001,00 and so on. The first differs from
        // the 100.000,01 saved above and each later one from its predecessor, so every turn has a
        // changed amount to work from.
        e.ImportCarrecContracte = QString("%1,00").arg(1000 + ++volta % 2);
        if (!o.grava(e, 2).desat) {
            state.SkipWithError(qPrintable("not saved: " + o.entorn.dialegs.darrer));
            break;
        }
    }
    // Only the twenty breakdown rows are counted here, not the movement's own.
    comptaFiles(state, Linies);
}

} // namespace

// The argument reaches audita: 0 saves without history, 1 with it, so the two times side by side
// show what auditing costs.
BENCHMARK(BM_GravaMovimentMensual)
    ->ArgNames({"auditada"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RefaDesglos)->Unit(benchmark::kMillisecond)->UseRealTime();
