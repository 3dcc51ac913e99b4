// The list window over fifty thousand companies: opening it, sorting it by
// its next column, and the opener's row set following the chosen row.
#include "BaseDadesBench.h"
#include "BenchWidgets.h"
#include "SessioBench.h"
#include "app/frmLlista.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"

#include <memory>

namespace {

// Times the list window on a table of fifty thousand generated companies. Each benchmark builds an
// office of its own before its loop, so filling the table is never timed. The office lends its row
// set to the window, and moving in the list then narrows that same row set, which the last
// benchmark checks. Errors gather in one string, tested after the office is built and again after
// a list is opened.
constexpr int Files = 50000;
constexpr int Moviments = 100;

// A session on an empty database holding the companies, and the opener's row
// set over them, as a maintenance window has it.
struct Oficina {
    BaseDadesBench base;
    SessioBench entorn;
    // Declared after the session whose connection it uses, so it is destroyed first.
    std::unique_ptr<RowSet> companyies;
    QString error;

    Oficina()
    {
        if (!base.ok()) {
            error = base.error();
            return;
        }
        InsercioMassiva ins(base.connexio(), "Companyies",
                            {"CodiCompanyia", "TipusCia", "Nom", "NomBreu", "Poblacio", "Pais"});
        for (int i = 0; i < Files; ++i) {
            const QString codi = QString("%1").arg(i, 5, 10, QChar('0'));
            // Names in another order than codes, so that each sort moves every row.
            const QString nom = QString("Companyia %1").arg((i * 7919) % Files, 5, 10, QChar('0'));
            if (!ins.afegeix({codi, i % 2 ? "R" : "C", nom, nom.right(8),
                              "Poblacio " + QString::number(i % 300), "ES"}))
                break;
        }
        if (const Result<> escrit = ins.buida(); !escrit) {
            error = escrit.failure().message();
            return;
        }
        if (!entorn.connecta(base, error)) return;
        companyies = std::make_unique<RowSet>(entorn.sessio.connexio(), "SELECT * FROM Companyies");
        if (!companyies->obre()) error = companyies->error();
    }
    bool ok() const { return error.isEmpty(); }

    // The window keeps a plain pointer to the row set, so it must not outlive this office. A
    // failed opening still returns the window and sets the error, which callers must test before
    // using it.
    std::unique_ptr<frmLlista> llista()
    {
        auto w = std::make_unique<frmLlista>(entorn.sessio);
        w->NomLlista = "Companyies";
        w->NomCamp1Clau = "CodiCompanyia";
        w->TaulaDades = companyies.get();
        if (!w->obre()) error = "the list did not open";
        return w;
    }
};

// The return leaves the calling benchmark, so this works only inside a function returning void.
#define REQUIRE_OFICINA(o, state)                                                                  \
    do {                                                                                           \
        if (!(o).ok()) {                                                                           \
            (state).SkipWithError(qPrintable((o).error));                                          \
            return;                                                                                \
        }                                                                                          \
    } while (0)

void BM_LlistaObre(benchmark::State& state)
{
    Oficina o;
    REQUIRE_OFICINA(o, state);
    for (auto _ : state) {
        // The window is local to the round, so its closing and destruction are timed along with
        // its opening.
        auto w = o.llista();
        REQUIRE_OFICINA(o, state);
        w->done(0);
    }
    comptaFiles(state, Files);
}

void BM_LlistaOrdena(benchmark::State& state)
{
    Oficina o;
    REQUIRE_OFICINA(o, state);
    auto w = o.llista();
    REQUIRE_OFICINA(o, state);
    for (auto _ : state)
        w->ordenaSeguent();
    comptaFiles(state, Files);
}

// Each move filters the opener's rows down to the chosen key.
void BM_LlistaSegueixFila(benchmark::State& state)
{
    Oficina o;
    REQUIRE_OFICINA(o, state);
    auto w = o.llista();
    REQUIRE_OFICINA(o, state);
    int fila = 0;
    for (auto _ : state)
        for (int i = 0; i < Moviments; ++i) {
            // The position carries over between rounds: 7919, 15838 and so on, with 47514 wrapping
            // to 5433. No row repeats until all 50000 have been visited, so every move lands on a
            // different row from the last.
            fila = (fila + 7919) % Files;
            w->llista()->setPosicio(fila);
        }
    // One company has the chosen code; any other count means the filter did not follow.
    if (o.companyies->recordCount() != 1)
        state.SkipWithError("the opener's rows did not follow the list");
    // The flag multiplies by the rounds and divides by the time: 10 rounds in 2 seconds give 500
    // moves a second.
    state.counters["moves/s"] =
        benchmark::Counter(double(Moviments), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_LlistaObre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LlistaOrdena)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LlistaSegueixFila)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
