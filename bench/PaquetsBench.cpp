// Unpacking a large update package, and the program-file refresh of a start
// with a crowded data folder.
#include "DialegsBench.h"
#include "Memoria.h"
#include "platform/Llancador.h"
#include "upgrade/RefrescFitxers.h"
#include "upgrade/clsCryptoAPIandCompression.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 MB = 1024 * 1024;

// Text with some noise in it, which compresses about as a database file does.
QByteArray Contingut(qint64 mida, quint32 llavor)
{
    QByteArray b(mida, Qt::Uninitialized);
    QRandomGenerator gen(llavor);
    static const char text[] = "CodiContracte;Reasseguradora;ImportCedit;0012345,67;";
    for (qint64 i = 0; i < mida; ++i)
        b[i] = gen.bounded(16) == 0 ? char(gen.bounded(256)) : text[i % (sizeof text - 1)];
    return b;
}

void Escriu(const QString& cami, const QByteArray& bytes)
{
    QFile f(cami);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void BM_DescomprimeixPaquet(benchmark::State& state)
{
    const qint64 mida = 100 * MB;
    QTemporaryDir dir;
    DialegsBench dialegs;
    clsCryptoAPIandCompression c(dialegs);
    Escriu(dir.filePath("Buida.db"), Contingut(mida, 1));
    c.CompressFile(dir.filePath("Buida.db"), dir.filePath("Buida.asc"), 6);
    QFile::remove(dir.filePath("Buida.db"));
    PicMemoria memoria;
    for (auto _ : state)
        if (c.DecompressFile(dir.filePath("Buida.asc"), dir.path() + '/') != 0)
            state.SkipWithError("the package did not unpack");
    state.SetBytesProcessed(state.iterations() * mida);
    state.counters["MiB"] = memoria.mib();
}

// A data folder holding the office's own files beside a few templates, with
// nothing new delivered: what every start goes through.
void BM_RefrescInici(benchmark::State& state)
{
    const int fitxers = int(state.range(0));
    QTemporaryDir dir;
    const QString dades = dir.filePath("dades");
    QDir().mkpath(dades + "/DadesCorreu");
    const QStringList extensions = {".pdf", ".txt", ".csv", ".docx", ".xlsx", ".bmp", ".db"};
    for (int i = 0; i < fitxers; ++i)
        Escriu(QString("%1/f%2%3").arg(dades).arg(i).arg(extensions[i % extensions.size()]),
               Contingut(256, quint32(i)));
    DialegsBench dialegs;
    LlancadorEscriptori llancador;
    auto refresc = [&] {
        RefrescFitxers({dades, dades + "/DadesCorreu", dades + "/Recursos", dir.filePath("fonts/"),
                        dir.filePath("bin/dovrel"), "dovrel"},
                       {dialegs, llancador, {}, {}})
            .ActualitzaFitxers();
    };
    refresc(); // the first start takes the templates into place
    for (auto _ : state)
        refresc();
    state.counters["files/s"] =
        benchmark::Counter(double(fitxers), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_DescomprimeixPaquet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_RefrescInici)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
