#pragma once

#include "Escala.h"
#include "db/Connexio.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// The database a benchmark runs on, on the engine DOVREL_BENCH_ENGINE names:
// "sqlite" (the default), or "postgres" on the server of DOVREL_PG_HOST,
// DOVREL_PG_PORT and DOVREL_PG_USER, as the tests reach it.
class BaseDadesBench {
public:
    enum class Acces { Lectura, Copia };

    // An empty database made from the template, removed at the end.
    BaseDadesBench();
    // The synthetic office of that scale, generated once and kept between runs
    // (under the build folder, or as a server database named after it): read
    // only, or a private copy to write to, removed at the end.
    explicit BaseDadesBench(const Escala& escala, Acces acces = Acces::Lectura);
    ~BaseDadesBench();
    BaseDadesBench(const BaseDadesBench&) = delete;
    BaseDadesBench& operator=(const BaseDadesBench&) = delete;

    // The engine of this run.
    static Motor motor();
    // A benchmark's scale as the environment adjusts it: DOVREL_BENCH_SCALE
    // multiplies it; DOVREL_BENCH_CONTRACTS, DOVREL_BENCH_MOVEMENTS and
    // DOVREL_BENCH_SEED replace its parts.
    static Escala escala(Escala perDefecte);
    // The standard office so adjusted, `vegades` times its size.
    static Escala escalaVegades(int vegades);
    // False when the database could not be had; error() says why.
    bool ok() const { return bool(connexio_); }
    QString error() const { return error_; }
    // A connection to the database, open from construction to destruction.
    Connexio& connexio() { return *connexio_; }
    // How to reach the database, for further connections.
    const ParametresConnexio& parametres() const { return params_; }

private:
    bool creaBuida();
    bool copia(const ParametresConnexio& oficina);

    ParametresConnexio params_;
    QTemporaryDir dir_;
    bool temporal_ = false; // a server database of its own, dropped at the end
    std::unique_ptr<Connexio> connexio_;
    QString error_;
};

// The rows of every table of the database.
qint64 FilesTotals(Connexio& c);

// A step of the benchmark's own making: whether it ran; when it did not, its
// failure's message goes to `error`, which the benchmark skips with.
bool Fet(const Result<>& feta, QString& error);

// `passos` in one transaction, confirmed when they all ran.
Result<> EnTransaccio(Connexio& c, const std::function<Result<>()>& passos);

// A floor's one statement in a transaction of its own, as the work it is
// measured against runs: whether it ran, its failure's message in `error`.
bool EscriuEnTransaccio(Connexio& c, const QString& sql, const QVariantList& valors,
                        QString& error);

// What the benchmark reads to set itself up or check its work (a count, a
// first code, a row): a read that fails ends the run with its message.
template <class T> T Necessari(Result<T> llegit)
{
    if (!llegit) qFatal("%s", qPrintable(llegit.failure().message()));
    return std::move(*llegit);
}
inline void Necessari(const Result<>& fet)
{
    if (!fet) qFatal("%s", qPrintable(fet.failure().message()));
}
// The first column of the first row, invalid without one.
QVariant LlegeixBench(Connexio& c, const QString& sql, const QVariantList& valors = {});

// Reports `files` rows handled by each iteration as the counter "rows/s".
void comptaFiles(benchmark::State& state, qint64 files);

// In a benchmark: stops it with the reason when its database is missing.
#define DOVREL_BENCH_REQUIRE(base, state)                                                          \
    do {                                                                                           \
        if (!(base).ok()) {                                                                        \
            (state).SkipWithError(qPrintable((base).error()));                                     \
            return;                                                                                \
        }                                                                                          \
    } while (0)
