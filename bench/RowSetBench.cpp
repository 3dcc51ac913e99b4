// The client-side row set on the breakdown rows of the synthetic office:
// loading, beside its floors (a forward-only QSqlQuery reading every value,
// and on SQLite a plain loop over the native statement), at the standard
// office and at ten times its size; filtering with a criteria text, and
// finding.
#include "BaseDadesBench.h"
#include "Terra.h"
#include "db/Literals.h"
#include "db/RowSet.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

constexpr int Files = 100000;
const QString Consulta = "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED <= ?";

// The standard office: about a hundred thousand breakdown rows; `vegades`
// times its size.
Escala escala(int vegades = 1)
{
    Escala e = BaseDadesBench::escala({});
    e.contractes *= vegades;
    e.moviments *= vegades;
    return e;
}

// Every value of every row, read once through Qt without a row set.
bool consultaSimple(Connexio& c, int files, qint64& llegides, QString& error)
{
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    const QString sql = AmbLiterals(Consulta, {files}).value_or(Consulta);
    if (!q.exec(sql)) {
        error = c.lastError();
        return false;
    }
    const int columnes = q.record().count();
    for (llegides = 0; q.next(); ++llegides)
        for (int i = 0; i < columnes; ++i)
            benchmark::DoNotOptimize(q.value(i));
    return true;
}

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
    BaseDadesBench base(escala(vegades));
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

std::unique_ptr<RowSet> obre(BaseDadesBench& base, benchmark::State& state)
{
    auto rs = std::make_unique<RowSet>(base.connexio(), Consulta, QVariantList{Files});
    if (rs->obre()) return rs;
    state.SkipWithError(qPrintable(rs->error()));
    return nullptr;
}

// The goal is set for the standard office's hundred thousand rows. Ten times
// as many show how the load grows: there, most of what it costs beyond the
// floor is the kernel's first touch of the memory a million rows are held in,
// which the floor never keeps.
void BM_RowSetCarrega(benchmark::State& state)
{
    carrega(state, consultaSimple, state.range(0) == 1 ? 1.5 : 0);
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
    BaseDadesBench base(escala());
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
    BaseDadesBench base(escala());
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
    ->ArgName("x")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RowSetCarregaSqlite3)
    ->ArgName("x")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_RowSetFiltre)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowSetCerca)->Unit(benchmark::kMillisecond)->UseRealTime();
