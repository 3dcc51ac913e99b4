// The upgrade's work on data: the data fixes of phase 3 over an office of half
// a million movements, a one-shot script of ten thousand statements, and the
// take-over of a thousand list and report definitions from the template.
#include "BaseDadesBench.h"
#include "app/ScriptSQL.h"
#include "db/CreaBaseDades.h"
#include "platform/Rellotge.h"
#include "upgrade/CorreccionsDades.h"
#include "upgrade/LogActualitzacio.h"
#include "upgrade/PresaDefinicions.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A log in a folder of its own, removed at the end.
struct LogBench {
    // Declared before the log, which is built from both: members are destroyed in reverse order,
    // so the log goes before its folder is removed.
    QTemporaryDir dir;
    RellotgeSistema rellotge;
    LogActualitzacio log{dir.filePath("ConversioA.log"), rellotge};
    LogBench() { log.crea(); }
};

void BM_CorreccionsFase3(benchmark::State& state)
{
    // The fixes write to the data, so they work on a private copy and the kept office stays as it
    // was generated. The three numbers are contracts, movements and seed, before the environment
    // adjusts them.
    BaseDadesBench base(BaseDadesBench::escala({10000, 500000, 1}), BaseDadesBench::Acces::Copia);
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    // Counted in the database, not taken from the scale above, as the environment may have changed
    // the number of movements.
    const qint64 moviments =
        LlegeixBench(c, "SELECT COUNT(*) FROM MovimentsEconomics").toLongLong();
    LogBench l;
    // The copy is made once, outside the timing, and each turn starts from what the one before
    // left in it.
    for (auto _ : state) {
        ExecucioSQL e(c, l.log);
        ExecutaFaseCorreccions(e, l.log, "4.05", false);
        if (e.errors() > 0) {
            // SkipWithError only marks the run as failed: the loop has to be left by hand.
            state.SkipWithError("a fix failed: see the log");
            break;
        }
    }
    comptaFiles(state, moviments);
}

void BM_ScriptSQL(benchmark::State& state)
{
    constexpr int Linies = 10000;
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    QTemporaryDir dir;
    const QString cami = dir.filePath("Canvis.SQL");
    int volta = 0;
    for (auto _ : state) {
        // Writing the script is not part of the work measured, so the clock stands still until the
        // file is closed.
        state.PauseTiming();
        QFile f(cami);
        f.open(QIODevice::WriteOnly);
        // One statement a line. The rows of earlier turns stay in the database, so the turn is
        // part of each name: B0_0 to B0_9999 first, then B1_0 onwards.
        for (int i = 0; i < Linies; ++i)
            f.write(QString("INSERT INTO NomCamps (NomCamp, Traduccio1) VALUES ('B%1_%2', 'x')\n")
                        .arg(volta)
                        .arg(i)
                        .toUtf8());
        // Closing flushes what QFile still buffers, so that the script is read whole.
        f.close();
        ++volta;
        state.ResumeTiming();
        // A turn counts only if all 10000 statements ran; a shorter run would show a time for less
        // work.
        if (ExecutaScriptSQL(base.connexio(), cami).fetes != Linies) {
            state.SkipWithError("the script did not run");
            break;
        }
    }
    comptaFiles(state, Linies);
}

// One list and one report under the key, five rows of detail each.
Result<> escriuDefinicions(Connexio& c, const QString& clau)
{
    // Each write runs only if the one before it succeeded, and the first failure is what the
    // caller gets. A key makes 1 + 1 + 1 + 5 + 5 = 13 rows.
    Result<> fet =
        c.escriu("INSERT INTO SeleccioLlistes (Llista, SQL) VALUES (?, 'SELECT 1')", {clau});
    if (fet) fet = c.escriu("INSERT INTO LlistesPossibles (Llista) VALUES (?)", {clau});
    if (fet)
        fet = c.escriu("INSERT INTO ImpressionsDefinicioGeneral (Clau, Descripcio) VALUES (?, ?)",
                       {clau, clau});
    for (int n = 1; fet && n <= 5; ++n) {
        fet = c.escriu("INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol, Tamany) VALUES "
                       "(?, ?, 'Codi', 'Código', 1200)",
                       {clau, n});
        if (fet)
            fet = c.escriu("INSERT INTO ImpressionsDefinicioCamps (Clau, NumLinia, Definicio) "
                           "VALUES (?, ?, 'Camp')",
                           {clau, n});
    }
    return fet;
}

// A template holding `claus` lists and as many reports, five rows of detail
// each; the number of rows the take-over copies.
qint64 plantillaAmbDefinicions(const QString& cami, int claus, QString* error)
{
    // On any failure the result is -1 with the reason in `error`, so 0 or more means a usable
    // template.
    if (const Result<> creada = CreaPlantilla(cami); !creada) {
        *error = creada.failure().message();
        return -1;
    }
    ParametresConnexio p;
    p.fitxer = cami;
    Result<std::unique_ptr<Connexio>> oberta = Connexio::obre(p);
    if (!oberta) {
        *error = oberta.failure().message();
        return -1;
    }
    std::unique_ptr<Connexio>& c = oberta.value();
    // All keys go in one transaction, which spares a commit for each of the 13 rows a key takes.
    const Result<> escrites = EnTransaccio(*c, [&]() -> Result<> {
        for (int i = 0; i < claus; ++i)
            if (Result<> fet = escriuDefinicions(*c, QString("Bench%1").arg(i)); !fet) return fet;
        return {};
    });
    if (!Fet(escrites, *error)) return -1;
    // Counts the five tables whole, so rows the new template already held are included with those
    // written here. The connection closes on return, before the benchmark opens the file again.
    return LlegeixBench(*c, "SELECT (SELECT COUNT(*) FROM SeleccioLlistes) + (SELECT COUNT(*) FROM "
                            "Llistes) + (SELECT COUNT(*) FROM LlistesPossibles) + (SELECT COUNT(*) "
                            "FROM ImpressionsDefinicioGeneral) + (SELECT COUNT(*) FROM "
                            "ImpressionsDefinicioCamps)")
        .toLongLong();
}

void BM_PresaDefinicions(benchmark::State& state)
{
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    QTemporaryDir dir;
    QString error;
    const qint64 files = plantillaAmbDefinicions(dir.filePath("Buida.db"), 1000, &error);
    ParametresConnexio p;
    p.fitxer = dir.filePath("Buida.db");
    p.nomesLectura = true;
    // Declared after the folder, so that the connection closes before the file under it is
    // removed.
    std::unique_ptr<Connexio> plantilla;
    // With -1 no connection is tried and `error` keeps its first reason; the null check below then
    // covers both failures.
    if (files >= 0) {
        if (Result<std::unique_ptr<Connexio>> oberta = Connexio::obre(p))
            plantilla = std::move(oberta.value());
        else
            error = oberta.failure().message();
    }
    if (!plantilla) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    LogBench l;
    for (auto _ : state) {
        // Every key replaced, so that each turn does the same work.
        const Result<> presa = PresaDefinicions(base.connexio(), *plantilla, l.log, true).executa();
        if (!presa) {
            state.SkipWithError(qPrintable(presa.failure().text()));
            break;
        }
    }
    comptaFiles(state, files);
}

} // namespace

// Wall-clock time also counts waiting on the disk or a database server, which this process's CPU
// time would miss. The fixed three turns replace the library's own search for a number of
// iterations.
BENCHMARK(BM_CorreccionsFase3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ScriptSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PresaDefinicions)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
