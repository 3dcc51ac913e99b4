#pragma once

#include "Memoria.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

class QSqlQuery;

class Connexio;
class DocxMerge;
struct MergeData;
struct Sentencia;

// A benchmark beside its floor, the plainest way to do the same work: each
// iteration times the work, then the floor on the same input, so that the
// machine's load weighs on both alike. Benchmarks using it are registered with
// UseManualTime(): their time is the work's. The counters: "rows/s" of the
// work and "terra_rows/s" of the floor; "x_terra", the work's time over the
// floor's (1 is parity), the median of the iterations' own ratios, so that one
// iteration that another process slowed does not move it, and "objectiu", the
// most it may be; "s_mediana", the median iteration's time, which growth is
// judged on for the same reason, unless the large case ran its standard case
// beside it: "creixement", the median of those pairs' ratios; with memory,
// "MiB" and "terra_MiB", the peak each added to the process, and
// "objectiu_MiB". scripts/bench prints them.
class Terra {
public:
    using Feina = std::function<bool(QString& error)>;

    explicit Terra(benchmark::State& state)
        : state_(state)
    {
    }

    // Runs the work once, timed; false, with the benchmark skipped, when it failed.
    bool obra(const Feina& feina) { return mesura(feina, mib_, true); }
    // Runs the floor once, timed.
    bool terra(const Feina& feina) { return mesura(feina, mibTerra_, false); }
    // The peak memory of a floor run in another process, as that process told it.
    void memoriaTerra(double mib) { mibFora_ = mib; }
    // Work and floor each run in a process of its own, which tells its time
    // and the peak memory it added.
    using FeinaFora = std::function<bool(double& segons, double& mib, QString& error)>;
    bool obraFora(const FeinaFora& feina) { return mesuraFora(feina, mib_, true); }
    bool terraFora(const FeinaFora& feina) { return mesuraFora(feina, mibTerra_, false); }
    // For the large case (x:10) of a benchmark with a goal of growth: the
    // standard case's work (x:1) run once, timed, after the large one, so that
    // growth is judged on pairs run at the same moment, as ratios are.
    bool referencia(const Feina& feina);
    // Runs a work untimed: the standard case's floor after its reference,
    // where the floor writes, so that the standard office goes through the
    // same turns as in its own case.
    bool corre(const Feina& feina);
    // The counters, for `files` rows an iteration; objectiuMiB 0 when memory
    // has no goal. A benchmark that ran no floor reports its own rate and memory.
    void informa(qint64 files, double objectiu, double objectiuMiB = 0);

private:
    bool mesura(const Feina& feina, double& mib, bool obra);
    bool mesuraFora(const FeinaFora& feina, double& mib, bool obra);
    // Runs a work; if it fails, ends the benchmark with its error, after
    // `quina`, which names the work.
    bool executa(const Feina& feina, const char* quina);
    void anota(double s, bool obra);
    static double medianaRatios(const std::vector<double>& obres,
                                const std::vector<double>& terres);
    static double mediana(std::vector<double> valors);
    static double suma(const std::vector<double>& valors);

    benchmark::State& state_;
    std::vector<double> obres_, terres_, referencies_; // each iteration's time, in order
    double mib_ = 0, mibTerra_ = 0;
    double mibFora_ = -1;
};

// A work whose preparation was made as it was asked for, untimed, with the
// outcome `preparacio`: that failure, if it failed, or else the work.
Terra::Feina Preparada(const Result<>& preparacio, Terra::Feina feina);

// For a benchmark with a standard case (x:1) and one ten times as large
// (x:10): the most the large case's time may be over the standard case's,
// which scripts/bench compares; set on the large case only.
void ObjectiuCreixement(benchmark::State& state, double objectiu = 12);
// Registers those two cases: BENCHMARK(...)->Apply(CasosX1X10).
void CasosX1X10(benchmark::internal::Benchmark* b);

// The plainest floor of a read: every value of every row of the statement
// read once, forward-only, through Qt; `files` the rows read. `fila`, when
// given, sees each row once its values were read.
bool LlegeixEndavant(Connexio& c, const Sentencia& s, qint64& files, QString& error,
                     const std::function<void(const QSqlQuery&)>& fila = {});

// The workbook writer's floor: libxlsxwriter writing `files` rows of the large
// workbook's cells (CelesLlibre.h) to `cami`, in a process of its own
// (bench/EscriptorXlsxwriter.cpp); the peak memory it tells goes to `terra`.
bool EscriuAmbXlsxwriter(const QString& cami, int files, Terra& terra, QString& error);

// The mail merge's floor: each record set merged alone by `merge` into
// `carpeta`/terra/<its index>.docx.
bool CombinaSols(const DocxMerge& merge, const QList<MergeData>& registres, const QString& carpeta,
                 QString& error);
