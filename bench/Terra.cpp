/*
 * Times a piece of work and its floor, keeps the seconds and peak memory of each, and turns them
 * into benchmark counters. The measuring methods all run their callable through executa, which
 * skips the benchmark with the error on failure; only a run that succeeded has its time stored.
 * informa reads what has piled up, so it is called after the iterations. The free functions at the
 * end are floors and helpers that benchmarks hand to Terra.
 */
#include "Terra.h"

#include "db/Connexio.h"
#include "db/Sentencia.h"
#include "platform/office/DocxMerge.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>

bool Terra::mesura(const Feina& feina, double& mib, bool obra)
{
    // The memory probe is made before the clock starts and read after the time is taken, so
    // neither counts in the seconds.
    PicMemoria memoria;
    QElapsedTimer t;
    t.start();
    if (!executa(feina, obra ? "" : "floor: ")) return false;
    const double s = double(t.nsecsElapsed()) / 1e9;
    // A floor that ran in another process has set mibFora_ during executa, and that figure
    // replaces what was measured here. The highest peak of the iterations is kept.
    mib = std::max(mib, obra || mibFora_ < 0 ? memoria.mib() : mibFora_);
    anota(s, obra);
    return true;
}

bool Terra::mesuraFora(const FeinaFora& feina, double& mib, bool obra)
{
    double s = 0, pic = 0;
    // The lambda gives the callable the shape executa takes; s and pic are filled by reference.
    if (!executa([&](QString& error) { return feina(s, pic, error); }, obra ? "" : "floor: "))
        return false;
    mib = std::max(mib, pic);
    anota(s, obra);
    return true;
}

bool Terra::referencia(const Feina& feina)
{
    QElapsedTimer t;
    t.start();
    if (!corre(feina)) return false;
    referencies_.push_back(double(t.nsecsElapsed()) / 1e9);
    return true;
}

bool Terra::corre(const Feina& feina)
{
    return executa(feina, "the standard case: ");
}

bool Terra::executa(const Feina& feina, const char* quina)
{
    QString error;
    if (feina(error)) return true;
    state_.SkipWithError(qPrintable(quina + error));
    return false;
}

void Terra::anota(double s, bool obra)
{
    (obra ? obres_ : terres_).push_back(s);
    // Only the work's time goes to the benchmark library; the floor's stays in terres_ for the
    // counters.
    if (obra) state_.SetIterationTime(s);
}

// The iterations' ratios pair each work with what ran right after it; when
// the two were not run as often, the totals' ratio stands.
double Terra::medianaRatios(const std::vector<double>& obres, const std::vector<double>& terres)
{
    if (obres.size() != terres.size()) return suma(obres) / suma(terres);
    // Works of 2, 9 and 2 s over floors of 1 s each give a median of 2, where the totals would
    // give 4.33.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < obres.size(); ++i)
        ratios.push_back(obres[i] / terres[i]);
    return mediana(std::move(ratios));
}

double Terra::suma(const std::vector<double>& valors)
{
    // Starting from 0.0 keeps the sum a double; an int 0 would drop the fractions of a second.
    return std::accumulate(valors.begin(), valors.end(), 0.0);
}

double Terra::mediana(std::vector<double> valors)
{
    // Sorts its own copy, so the stored times keep the order their pairing needs. The list must
    // not be empty: 3, 1, 2 give 2, and 1, 2, 3, 10 give 2.5.
    std::sort(valors.begin(), valors.end());
    const std::size_t m = valors.size() / 2;
    return valors.size() % 2 ? valors[m] : (valors[m - 1] + valors[m]) / 2;
}

void Terra::informa(qint64 files, double objectiu, double objectiuMiB)
{
    const double n = double(files) * double(state_.iterations());
    const double segons = suma(obres_), segonsTerra = suma(terres_);
    // Without recorded work there is no rate to give, and mediana would get an empty list.
    if (segons <= 0) return;
    state_.counters["rows/s"] = n / segons;
    state_.counters["s_mediana"] = mediana(obres_);
    state_.counters["MiB"] = mib_;
    if (objectiuMiB > 0) state_.counters["objectiu_MiB"] = objectiuMiB;
    if (!referencies_.empty()) state_.counters["creixement"] = medianaRatios(obres_, referencies_);
    if (segonsTerra <= 0) return;
    state_.counters["terra_rows/s"] = n / segonsTerra;
    state_.counters["x_terra"] = medianaRatios(obres_, terres_);
    state_.counters["objectiu"] = objectiu;
    state_.counters["terra_MiB"] = mibTerra_;
}

Terra::Feina Preparada(const Result<>& preparacio, Terra::Feina feina)
{
    // Both are captured by value, as the call comes later; a failed preparation then reaches
    // executa as the work's own error.
    return [preparacio, feina = std::move(feina)](QString& error) {
        if (preparacio) return feina(error);
        error = preparacio.failure().message();
        return false;
    };
}

void ObjectiuCreixement(benchmark::State& state, double objectiu)
{
    if (state.range(0) == 10) state.counters["objectiu_x10"] = objectiu;
}

void CasosX1X10(benchmark::internal::Benchmark* b)
{
    b->ArgName("x")->Arg(1)->Arg(10);
}

bool LlegeixEndavant(Connexio& c, const Sentencia& s, qint64& files, QString& error,
                     const std::function<void(const QSqlQuery&)>& fila)
{
    int columnes = -1;
    files = 0;
    const Result<> llegit = c.recorreEnFlux(s, [&](const QSqlQuery& q) {
        // Columns are counted on the first row only, as they are the same for the whole statement.
        if (columnes < 0) columnes = q.record().count();
        for (int i = 0; i < columnes; ++i)
            benchmark::DoNotOptimize(q.value(i));
        if (fila) fila(q);
        ++files;
    });
    if (!llegit) error = llegit.failure().message();
    return llegit.ok();
}

bool EscriuAmbXlsxwriter(const QString& cami, int files, Terra& terra, QString& error)
{
    QProcess p;
    p.start(QStringLiteral(DOVREL_ESCRIPTOR_XLSXWRITER), {cami, QString::number(files)});
    // Waits up to an hour; the exit code is read only once the process has finished.
    const bool fet = p.waitForFinished(3600 * 1000) && p.exitCode() == 0;
    const QByteArray sortida = p.readAllStandardOutput();
    if (!fet) {
        error = "libxlsxwriter did not write the workbook: " + p.readAllStandardError();
        return false;
    }
    // "MiB 12.5" gives 12.5. This happens while the floor is still running, in time for mesura to
    // use it.
    terra.memoriaTerra(sortida.mid(sortida.indexOf("MiB ") + 4).trimmed().toDouble());
    return true;
}

bool CombinaSols(const DocxMerge& merge, const QList<MergeData>& registres, const QString& carpeta,
                 QString& error)
{
    for (qsizetype d = 0; d < registres.size(); ++d) {
        // Documents are numbered from 0 by position, and the first that does not merge ends the
        // run.
        const MergeResult r = merge.merge(registres[d], carpeta + QString("/terra/%1.docx").arg(d));
        if (r.status != MergeStatus::Merged) {
            error = r.reason;
            return false;
        }
    }
    return true;
}
