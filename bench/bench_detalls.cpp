// The contract window's movements tab on the generator's office: deleting
// 200 marked movements of 20 breakdown rows each (each movement with its
// breakdown and its history, under the bulk delete's one transaction),
// filling the tab's grid with a contract's 5,000 movements, and copying a
// movement of 50 breakdown rows (its numbers, the mark, the copy with its
// history and its breakdown, under one transaction).
#include "BenchWidgets.h"
#include "OficinaBench.h"
#include "contracts/DetallsContracte.h"
#include "contracts/DuplicacioMoviment.h"
#include "contracts/frmCapcalera.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QTableWidget>

namespace {

constexpr int MovimentsMarcats = 200;
constexpr int DesglossosPerMoviment = 20;
constexpr int MovimentsGraella = 5000;
constexpr int DesglossosCopiats = 50;

// The office the three benchmarks work on. Each benchmark keeps to its own contract code, so the
// rows one writes or deletes are not those another counts. The history definitions are loaded once
// here, after prepara() succeeds, and a failure is kept in error_.
struct Oficina : OficinaBench {
    Oficina()
        : OficinaBench(BaseDadesBench::escala({200, 2000}))
    {
        if (!prepara()) return;
        if (const Result<> carregat = CarregaDefinicionsHistoric(entorn.sessio); !carregat)
            error_ = carregat.failure().message();
    }
    Connexio& c() { return entorn.sessio.connexio(); }

    // A contract of its own, with movements 1 to `moviments` and their breakdown.
    bool creaContracte(const QString& codi, int moviments, int desglossos)
    {
        // One transaction holds the header, the movements and the breakdown, and confirma() is
        // reached only when all of them were written. The caller must make sure the contract has
        // no movements yet: only the header is checked below, and numbers 1 to `moviments` are
        // written regardless.
        Transaccio tx(c());
        if (!tx.ok()) return falla(tx.failure().message());
        // The header outlives the deletion of its movements, so a second call with the same code
        // finds it and goes straight to the movements.
        if (LlegeixBench(c(), "SELECT COUNT(*) FROM CapcaComu WHERE Codi = ?", {codi}).toInt() ==
                0 &&
            !Fet(c().escriu("INSERT INTO CapcaComu (Codi, Tipus, CodiAny, CodiRisc) "
                            "VALUES (?, 'FQS', 2024, 999999)",
                            {codi}),
                 error_))
            return false;
        // New ids start above the highest in the whole table, not just in this contract; COALESCE
        // gives 0 for an empty table. With a maximum of 2000, movement 1 gets idMEC 2001.
        const qint64 idMEC =
            LlegeixBench(c(), "SELECT COALESCE(MAX(idMEC), 0) FROM MovimentsEconomics")
                .toLongLong();
        qint64 idMED =
            LlegeixBench(c(), "SELECT COALESCE(MAX(idMED), 0) FROM MovimentsEconomicsDesglos")
                .toLongLong();
        InsercioMassiva movs(c(), "MovimentsEconomics",
                             {"Codi", "NumMoviment", "idMEC", "Concepte", "ImportTotal",
                              "ImportCarrecContracte", "Modificable"});
        InsercioMassiva desglos(
            c(), "MovimentsEconomicsDesglos",
            {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "ImportMov"});
        // The movements are written before the breakdown rows that refer to them.
        for (int n = 1; n <= moviments; ++n)
            if (!movs.afegeix(
                    {codi, n, idMEC + n, QString("Prima %1").arg(n), 1000.0 + n, 500.0, 1}))
                break;
        // A refused row only ends the loop above; the error is picked up here, where the remaining
        // rows are also written out.
        if (Result<> escrit = movs.buida(); !escrit) return falla(escrit.failure().message());
        // The reinsurer code is `d` padded to five digits, so 20 rows run from 00001 to 00020 and
        // no code repeats within a movement. With `desglossos` 0 no row is added.
        for (int n = 1; n <= moviments; ++n)
            for (int d = 1; d <= desglossos; ++d)
                if (!desglos.afegeix(
                        {++idMED, codi, n, QString("%1").arg(d, 5, 10, QChar('0')), 25.0}))
                    break;
        if (Result<> escrit = desglos.buida(); !escrit) return falla(escrit.failure().message());
        return Fet(tx.confirma(), error_);
    }

    bool falla(const QString& error)
    {
        error_ = error;
        return false;
    }
};

void BM_EsborraMovimentsMarcats(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    const QString codi = "BENCH-ESBORRAT";
    QList<qint64> marcats;
    // The same numbers creaContracte() gives, 1 to 200.
    for (int n = 1; n <= MovimentsMarcats; ++n)
        marcats << n;
    qint64 files = 0;
    for (auto _ : state) {
        // The deletion uses up its movements, so each iteration writes them anew with the clock
        // stopped. The row set is also opened in this stretch, after the rows exist, which keeps
        // its first read out of the figure.
        state.PauseTiming();
        if (!o.creaContracte(codi, MovimentsMarcats, DesglossosPerMoviment)) {
            state.SkipWithError(qPrintable(o.error()));
            return;
        }
        RowSet moviments(o.c(), "SELECT * FROM MovimentsEconomics WHERE Codi = ?", {codi});
        if (!moviments.obre()) {
            state.SkipWithError(qPrintable(moviments.error()));
            return;
        }
        state.ResumeTiming();
        const Result<EsborratMoviments> fet = EsborraMoviments(o.entorn.sessio, moviments, marcats);
        // A partial deletion would look faster than it is and leave numbers behind that the next
        // creaContracte() writes again.
        if (!fet || fet->esborrats != MovimentsMarcats) {
            state.SkipWithError("the marked movements were not all deleted");
            return;
        }
        // 200 movements with 20 breakdown rows each make 200 * 21 = 4,200 rows; history rows are
        // not counted.
        files = qint64(MovimentsMarcats) * (1 + DesglossosPerMoviment);
    }
    comptaFiles(state, files);
}

void BM_OmpleGraellaMoviments(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    const QString codi = "BENCH-GRAELLA";
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so the contract is created only when it has no movements.
    if (LlegeixBench(o.c(), "SELECT COUNT(*) FROM MovimentsEconomics WHERE Codi = ?", {codi})
                .toInt() == 0 &&
        !o.creaContracte(codi, MovimentsGraella, 0)) {
        state.SkipWithError(qPrintable(o.error()));
        return;
    }
    frmCapcalera w(o.entorn.sessio);
    w.TipusContracte = "FQS";
    w.show();
    // The movements are read once, before the timed loop.
    if (!w.fitxa().llegeix(Detall::Moviments, codi)) {
        state.SkipWithError("the movements could not be read");
        return;
    }
    for (auto _ : state)
        w.OmpleGraellaMoviments();
    // Every iteration fills the same grid, so this also catches a fill that appends: two of them
    // would leave 10,000 rows.
    if (w.controls().grdMovimentsBis->rowCount() != MovimentsGraella)
        state.SkipWithError("the grid does not list every movement");
    comptaFiles(state, MovimentsGraella);
}

// Each copy is copied in turn: the row set stands on the copy just made, which
// is not marked yet.
void BM_DuplicaMoviment(benchmark::State& state)
{
    Oficina& o = OficinaCompartida<Oficina>();
    DOVREL_BENCH_REQUIRE(o, state);
    const QString codi = "BENCH-COPIA";
    if (LlegeixBench(o.c(), "SELECT COUNT(*) FROM MovimentsEconomics WHERE Codi = ?", {codi})
                .toInt() == 0 &&
        !o.creaContracte(codi, 1, DesglossosCopiats)) {
        state.SkipWithError(qPrintable(o.error()));
        return;
    }
    // The order matters: moveLast() must land on the highest number, which on a repeated run is
    // the last copy made and not a movement already marked.
    RowSet moviments(o.c(), "SELECT * FROM MovimentsEconomics WHERE Codi = ? ORDER BY NumMoviment",
                     {codi});
    if (!moviments.obre() || !moviments.moveLast()) {
        state.SkipWithError("the movement to copy could not be read");
        return;
    }
    const CapcaleraMoviment capcalera{codi, "C0001", ""};
    const Asks reintenta = o.entorn.dialegs.asks();
    for (auto _ : state) {
        Notices avisos;
        const Result<qint64> copia =
            DuplicaMoviment(o.entorn.sessio, moviments, capcalera, reintenta, avisos);
        if (!copia) {
            state.SkipWithError(qPrintable(copia.failure().message()));
            return;
        }
    }
    // One movement and its 50 breakdown rows, 51 a copy.
    comptaFiles(state, 1 + DesglossosCopiats);
}

} // namespace

// Wall-clock time is reported, since CPU time would leave out waits on the disk or a database
// server.
BENCHMARK(BM_EsborraMovimentsMarcats)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OmpleGraellaMoviments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DuplicaMoviment)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
