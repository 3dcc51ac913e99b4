// The generator itself: how fast it writes an office on the engine, at a small
// office and at ten times its size, beside its floor, the same rows written
// into an empty database by the engine's plainest bulk path: COPY on
// PostgreSQL, a C loop over one prepared INSERT a table on SQLite. The
// generator must take no longer than its floor.
#include "BaseDadesBench.h"
#include "CopiaPostgres.h"
#include "CopiaSqlite.h"
#include "Generador.h"
#include "Terra.h"

namespace {

// The tables the generator filled, less the counters it sets in Configuracio.
QStringList taulesEscrites(const Generador& g)
{
    QStringList out;
    for (auto it = g.files().cbegin(); it != g.files().cend(); ++it)
        if (it.value() > 0 && it.key() != "Configuracio") out << it.key();
    return out;
}

// The rows the generator wrote in `font` copied into another empty database.
template <typename Copia>
bool copiaTerra(Terra& terra, const Generador& g, Connexio& font, QString& error)
{
    Copia copia;
    BaseDadesBench desti;
    if (!desti.ok()) error = desti.error();
    else preparaCarregaMassiva(desti.connexio());
    if (!error.isEmpty() || !copia.llegeix(font, taulesEscrites(g), &error) ||
        !copia.buida(desti.connexio(), &error))
        return false;
    return terra.terra([&](QString& e) { return copia.escriu(desti.connexio(), &e); });
}

void BM_GeneraOficina(benchmark::State& state)
{
    const int vegades = int(state.range(0));
    const Escala escala = BaseDadesBench::escala({200 * vegades, 5000 * vegades, 1});
    const bool postgres = BaseDadesBench::motor() == Motor::PostgreSQL;
    Terra terra(state);
    qint64 files = 0;
    for (auto _ : state) {
        BaseDadesBench base;
        if (!base.ok()) {
            state.SkipWithError(qPrintable(base.error()));
            break;
        }
        // As the generator's own program and the cached offices load it.
        preparaCarregaMassiva(base.connexio());
        Generador g(base.connexio());
        if (!terra.obra([&](QString& e) { return g.genera(escala, &e); })) break;
        files = g.totalFiles();
        QString error;
        const bool copiat = postgres ? copiaTerra<CopiaPostgres>(terra, g, base.connexio(), error)
                                     : copiaTerra<CopiaSqlite>(terra, g, base.connexio(), error);
        if (!copiat) {
            if (!error.isEmpty()) state.SkipWithError(qPrintable("floor: " + error));
            break;
        }
    }
    terra.informa(files, 1.0);
}

} // namespace

BENCHMARK(BM_GeneraOficina)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    // The floor on PostgreSQL moves by half between runs (a checkpoint, the
    // server's other work): four runs of each, not two.
    ->Iterations(4);
