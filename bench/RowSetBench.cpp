// The client-side row set on the breakdown rows of the synthetic office:
// loading, beside its floors (a forward-only QSqlQuery reading every value,
// each load in a process of its own, and on SQLite a plain loop over the
// native statement), at the standard office and at ten times its size;
// filtering with a criteria text, and finding.
#include "BaseDadesBench.h"
#include "Terra.h"
#include "db/RowSet.h"
#include "db/Sentencia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDriver>
#include <cstdio>
#include <sqlite3.h>

namespace {

// About as many breakdown rows as the standard office has.
constexpr int Files = 100000;
const QString Consulta = "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED <= ?";

// The same on SQLite's own statement: each value read in its stored type.
bool bucleSqlite(Connexio& c, int files, qint64& llegides, QString& error)
{
    const QVariant h = c.db().driver()->handle();
    sqlite3* db = h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = Consulta.toUtf8();
    if (!db || sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "no native SQLite handle";
        return false;
    }
    sqlite3_bind_int(stmt, 1, files);
    const int columnes = sqlite3_column_count(stmt);
    for (llegides = 0; sqlite3_step(stmt) == SQLITE_ROW; ++llegides)
        for (int i = 0; i < columnes; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                break;
            default:
                break;
            }
        }
    sqlite3_finalize(stmt);
    return true;
}

using LecturaTerra = bool (*)(Connexio&, int, qint64&, QString&);

void carrega(benchmark::State& state, LecturaTerra floor, double objectiu)
{
    const int vegades = int(state.range(0));
    BaseDadesBench base(BaseDadesBench::escalaVegades(vegades));
    DOVREL_BENCH_REQUIRE(base, state);
    const int files = Files * vegades;
    Terra terra(state);
    qint64 carregades = 0, llegides = 0;
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) {
            RowSet rs(base.connexio(), Consulta, {files});
            if (!rs.obre()) e = rs.error();
            carregades = rs.recordCount();
            return e.isEmpty();
        }) && terra.terra([&](QString& e) { return floor(base.connexio(), files, llegides, e); });
        if (!ok) return;
    }
    if (carregades != llegides) state.SkipWithError("the floor read other rows");
    terra.informa(carregades, objectiu);
}

// The load of a process of its own: "obra" (the row set) or "terra" (the
// floor), and the scale.
const char* const UnaCarrega = "DOVREL_BENCH_UNA_CARREGA";

// Runs in a process of its own, once: one load, its time and the memory it
// added printed on a line of its own for the process that started it.
void BM_UnaCarrega(benchmark::State& state)
{
    const QStringList que = qEnvironmentVariable(UnaCarrega).split(' ');
    const int vegades = que.value(1).toInt();
    BaseDadesBench base(BaseDadesBench::escalaVegades(vegades));
    DOVREL_BENCH_REQUIRE(base, state);
    for (auto _ : state) {
        qint64 files = 0;
        QString error;
        PicMemoria memoria;
        QElapsedTimer t;
        t.start();
        bool ok = true;
        if (que.value(0) == "obra") {
            RowSet rs(base.connexio(), Consulta, {Files * vegades});
            ok = rs.obre();
            error = rs.error();
            files = rs.recordCount();
        } else {
            ok = LlegeixEndavant(base.connexio(), {Consulta, {Files * vegades}}, files, error);
        }
        const double segons = double(t.nsecsElapsed()) / 1e9;
        if (!ok) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        std::printf("una_carrega %.6f %lld %.3f\n", segons, files, memoria.mib());
        std::fflush(stdout);
    }
}

// Only a process started for one load has it.
[[maybe_unused]] const bool registrada =
    qEnvironmentVariableIsSet(UnaCarrega) &&
    benchmark::RegisterBenchmark("BM_UnaCarrega", BM_UnaCarrega)->Iterations(1) != nullptr;

// One load in a new process of this program: as a user's first opening of a
// large result, it pays for memory the process never had.
bool carregaFora(const char* que, int vegades, qint64& files, double& segons, double& mib,
                 QString& error)
{
    QProcess p;
    QProcessEnvironment entorn = QProcessEnvironment::systemEnvironment();
    entorn.insert(UnaCarrega, QString("%1 %2").arg(que).arg(vegades));
    p.setProcessEnvironment(entorn);
    p.start(QCoreApplication::applicationFilePath(), {"--benchmark_filter=^BM_UnaCarrega/"});
    const bool fet = p.waitForFinished(3600 * 1000) && p.exitCode() == 0;
    const QByteArray sortida = p.readAllStandardOutput();
    const qsizetype at = sortida.indexOf("una_carrega ");
    if (!fet || at < 0) {
        error = "the load in a process of its own failed: " + sortida + p.readAllStandardError();
        return false;
    }
    const QList<QByteArray> parts = sortida.mid(at).split('\n').first().split(' ');
    segons = parts.value(1).toDouble();
    files = parts.value(2).toLongLong();
    mib = parts.value(3).toDouble();
    return true;
}

std::unique_ptr<RowSet> obre(BaseDadesBench& base, benchmark::State& state)
{
    auto rs = std::make_unique<RowSet>(base.connexio(), Consulta, QVariantList{Files});
    if (rs->obre()) return rs;
    state.SkipWithError(qPrintable(rs->error()));
    return nullptr;
}

// Each load and each floor in a process of its own. The goal is set for the
// standard office's hundred thousand rows. Ten times as many show how the
// load grows: there, most of what it costs beyond the floor is the kernel's
// first touch of the memory a million rows are held in, which the floor never
// keeps.
void BM_RowSetCarrega(benchmark::State& state)
{
    const int vegades = int(state.range(0));
    {
        // The office exists before the first load's process looks for it.
        BaseDadesBench base(BaseDadesBench::escalaVegades(vegades));
        DOVREL_BENCH_REQUIRE(base, state);
    }
    Terra terra(state);
    qint64 carregades = 0, llegides = 0;
    for (auto _ : state) {
        const bool ok = terra.obraFora([&](double& s, double& mib, QString& e) {
            return carregaFora("obra", vegades, carregades, s, mib, e);
        }) && terra.terraFora([&](double& s, double& mib, QString& e) {
            return carregaFora("terra", vegades, llegides, s, mib, e);
        });
        if (!ok) return;
    }
    if (carregades != llegides) state.SkipWithError("the floor read other rows");
    terra.informa(carregades, vegades == 1 ? 1.5 : 0);
}

void BM_RowSetCarregaSqlite3(benchmark::State& state)
{
    if (BaseDadesBench::motor() != Motor::SQLite) {
        state.SkipWithError("SQLite only");
        return;
    }
    carrega(state, bucleSqlite, 0);
}

void BM_RowSetFiltre(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escalaVegades(1));
    DOVREL_BENCH_REQUIRE(base, state);
    auto rs = obre(base, state);
    if (!rs) return;
    const qint64 files = rs->recordCount();
    for (auto _ : state) {
        if (!rs->setFiltre("ImportMov > 1000 AND (NomReasseguradora LIKE 'REAS*' OR "
                           "ImportMovCobrat <> 0) AND DataBordereaux Is Not Null")) {
            state.SkipWithError(qPrintable(rs->error()));
            break;
        }
        benchmark::DoNotOptimize(rs->recordCount());
    }
    comptaFiles(state, files);
}

// A find that meets its row at the end has looked at every row.
void BM_RowSetCerca(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escalaVegades(1));
    DOVREL_BENCH_REQUIRE(base, state);
    auto rs = obre(base, state);
    if (!rs) return;
    const qint64 files = rs->recordCount();
    const QString criteri = QString("idMED = %1").arg(files);
    for (auto _ : state) {
        rs->moveFirst();
        if (!rs->cerca(criteri)) {
            state.SkipWithError("the last row was not found");
            break;
        }
    }
    comptaFiles(state, files);
}

} // namespace

BENCHMARK(BM_RowSetCarrega)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_RowSetCarregaSqlite3)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RowSetFiltre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowSetCerca)->Unit(benchmark::kMillisecond)->UseRealTime();
