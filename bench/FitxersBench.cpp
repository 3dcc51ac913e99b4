// Moving a contract's linked files to another folder: each file copied whole,
// its source deleted and its row rewritten with the change history.
#include "SessioBench.h"
#include "contracts/FitxersEnllacats.h"
#include "db/RowSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each turn writes two hundred files into a fresh temporary folder, enters them as rows of one
// existing contract and has FitxersEnllacats move them to a second folder. The files, their rows,
// the open RowSet and its bookmarks are made with the timer paused. escriuFitxers and enllaca must
// build the same names, fitxer0.pdf to fitxer199.pdf, because the rows hold the paths of the files
// on disk.
constexpr int Fitxers = 200;
constexpr qint64 Mida = 1 << 20;
// The benchmark's rows take the numbers 1000000 to 1000199, so that deleting and selecting from
// here up leaves the contract's lower numbers alone.
constexpr int PrimerComptador = 1000000;

bool escriuFitxers(const QString& carpeta, QString& error)
{
    const QByteArray dades(Mida, 'x');
    for (int i = 0; i < Fitxers; ++i) {
        QFile f(QDir(carpeta).filePath(QString("fitxer%1.pdf").arg(i)));
        if (!f.open(QIODevice::WriteOnly) || f.write(dades) != Mida) {
            error = f.errorString();
            return false;
        }
    }
    return true;
}

// The contract's rows for the files in `carpeta`, written afresh.
bool enllaca(Connexio& c, const QString& codi, const QString& carpeta, QString& error)
{
    // Frees the numbers before they are used again by the next turn. The first write that fails
    // stops the loop, and its failure is the one handed to Fet.
    Result<> fet = c.escriu("DELETE FROM LlistaFitxers WHERE Codi = ? AND Comptador >= ?",
                            {codi, PrimerComptador});
    for (int i = 0; fet && i < Fitxers; ++i)
        fet = c.escriu(
            "INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer) VALUES (?, ?, ?)",
            {codi, PrimerComptador + i, QDir(carpeta).filePath(QString("fitxer%1.pdf").arg(i))});
    return Fet(fet, error);
}

void BM_MouFitxers(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escala({}), BaseDadesBench::Acces::Copia);
    DOVREL_BENCH_REQUIRE(base, state);
    SessioBench s;
    QString error;
    if (!s.connecta(base, error)) return state.SkipWithError(qPrintable(error));
    Connexio& c = s.sessio.connexio();
    const QString codi =
        LlegeixBench(c, "SELECT MIN(Codi) FROM CapcaComu WHERE Codi <> ' GENERICO-ACCIONES'")
            .toString();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir font, desti;
        s.dialegs.carpeta = desti.path();
        if (!escriuFitxers(font.path(), error) || !enllaca(c, codi, font.path(), error))
            return state.SkipWithError(qPrintable(error));
        RowSet files(c, "SELECT * FROM LlistaFitxers WHERE Codi = ? AND Comptador >= ?",
                     {codi, PrimerComptador});
        if (!files.obre()) return state.SkipWithError(qPrintable(files.error()));
        QList<RowSet::Marcador> marcades;
        for (int i = 0; i < files.recordCount(); ++i)
            marcades << files.bookmarkA(i);
        state.ResumeTiming();
        FitxersEnllacats(s.sessio, files, "LlistaFitxers", codi).mou(marcades);
        state.PauseTiming();
        // mou gives no result to test here, so a text left in the dialogs is taken as the sign
        // that the move failed.
        if (!s.dialegs.darrer.isEmpty()) return state.SkipWithError(qPrintable(s.dialegs.darrer));
        state.ResumeTiming();
    }
    // The count covers all turns and kIsRate divides it by the time: three turns in 6 s are 600
    // files, shown as 100 a second.
    state.counters["fitxers/s"] = benchmark::Counter(double(Fitxers) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MouFitxers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
