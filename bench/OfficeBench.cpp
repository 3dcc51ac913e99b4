// The document layers: a one-page letter merged for a thousand records, and a
// workbook of a hundred thousand rows of 32 columns written and read back.
// Peak memory is the process's high-water mark after each benchmark.
#include "BaseDadesBench.h"
#include "MemoriaBench.h"
#include "platform/office/DocxMerge.h"
#include "platform/office/XlsxWorkbook.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int Cartes = 1000;
constexpr int Files = 100000;
constexpr int Columnes = 32;

MergeData dadesCartes()
{
    MergeData data;
    data.fields = {"Codi", "NomCedent", "Assegurat", "Població", "PrimaTotal", "Observacions"};
    for (int i = 0; i < Cartes; ++i)
        data.rows.append({QString("ESP-IN/%1/24/01-FQS").arg(i, 7, 10, QChar('0')),
                          QString("Cedente %1, S.A.").arg(i), QString("Asegurado \"%1\"").arg(i),
                          "Barcelona", QString("%1,50").arg(i * 10), "Sin observaciones"});
    return data;
}

void BM_CombinaCarta(benchmark::State& state)
{
    QTemporaryDir dir;
    const MergeData data = dadesCartes();
    DocxMerge merge(QStringLiteral(DOVREL_TEMPLATES_DIR "/CartaMostra.docx"));
    for (auto _ : state) {
        const MergeResult r = merge.merge(data, dir.filePath("carta.docx"));
        if (r.status != MergeStatus::Merged) {
            state.SkipWithError(qPrintable(r.reason));
            break;
        }
    }
    comptaFiles(state, Cartes);
    state.counters["MiB"] = memoriaMaxima();
}

// False with the reason in `error` when the workbook could not be saved.
bool escriuLlibre(const QString& cami, QString& error)
{
    XlsxWorkbook book;
    XlsxSheet* sheet = book.sheet(0);
    for (int c = 1; c <= Columnes; ++c)
        sheet->setValue({1, c}, QString("Columna %1").arg(c));
    for (int r = 2; r <= Files + 1; ++r)
        for (int c = 1; c <= Columnes; ++c) {
            if (c % 4 == 0)
                sheet->setValue({r, c}, QString("Texto %1").arg(r % 500));
            else if (c % 4 == 1)
                sheet->setValue({r, c}, QDate(2024, 1, 1).addDays(r % 365));
            else
                sheet->setValue({r, c}, r * 0.01 + c);
        }
    if (book.saveAs(cami)) return true;
    error = book.errorString();
    return false;
}

void BM_EscriuLlibre(benchmark::State& state)
{
    QTemporaryDir dir;
    QString error;
    for (auto _ : state)
        if (!escriuLlibre(dir.filePath("llibre.xlsx"), error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    comptaFiles(state, Files);
    state.counters["MiB"] = memoriaMaxima();
}

void BM_LlegeixLlibre(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString cami = dir.filePath("llibre.xlsx");
    if (QString error; !escriuLlibre(cami, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        XlsxWorkbook book;
        if (!book.open(cami)) {
            state.SkipWithError(qPrintable(book.errorString()));
            break;
        }
        benchmark::DoNotOptimize(book.sheet(0)->values().size());
    }
    comptaFiles(state, Files);
    state.counters["MiB"] = memoriaMaxima();
}

} // namespace

BENCHMARK(BM_CombinaCarta)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EscriuLlibre)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LlegeixLlibre)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
