// Documents of several records: five hundred of ten records each, listed in
// the rows of a table, made through CombinaDocument (the document filed
// under its code) beside their floor, the merge layer alone on the same
// records and template.
#include "SessioBench.h"
#include "Terra.h"
#include "foundation/Documents.h"
#include "platform/office/DocxMerge.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int Documents = 500;
constexpr int Registres = 10;
const QString Plantilla = QStringLiteral("RegistresMostra");

// The number is padded to seven digits, so document 12 gives "0000012/24/01".
QString codi(int document)
{
    return QString("%1/24/01").arg(document, 7, 10, QChar('0'));
}

MergeData registres(int document)
{
    MergeData data;
    // Each row below gives its eight values in the order of these eight names, so a field added or
    // moved here has to be added or moved there too.
    data.fields = {"Codi",         "DataActual", "NomCedent",    "NomCia",
                   "Participacio", "Prima",      "Observacions", "PrimaTotal"};
    // The rows differ only in the reinsurer's number and the premium: row 3 has "300,50 €".
    // Quotes, a line break and accented letters go through the merge with them.
    for (int r = 0; r < Registres; ++r)
        data.rows.append(
            {codi(document), "05-sep-24", "Cedente, S.A.", QString("Reaseguradora \"%1\"").arg(r),
             "10,0000", QString("%1,50 €").arg(r * 100), "Primera línea\r\nsegunda", "4.505,00 €"});
    return data;
}

void BM_CombinaRegistres(benchmark::State& state)
{
    QTemporaryDir dir;
    SessioBench s;
    s.sessio.CamiPrograma = QDir(DOVREL_TEMPLATES_DIR "/..").absolutePath();
    s.sessio.config.DocBase = dir.filePath("documents") + '/';
    // The data is made before the loop, so that neither measured step includes the making of it.
    QList<MergeData> dades;
    for (int d = 0; d < Documents; ++d)
        dades.append(registres(d));
    const DocxMerge merge(QDir(CarpetaPlantilles(s.sessio)).filePath(Plantilla + ".docx"));
    QDir().mkpath(dir.filePath("terra"));
    Terra terra(state);
    for (auto _ : state) {
        // The floor runs only after every document was written, because && skips it otherwise, and
        // a failure of either step ends the loop.
        const bool ok = terra.obra([&](QString& e) {
            for (int d = 0; d < Documents; ++d) {
                const DocumentsFets fet = CombinaDocument(s.sessio, codi(d), Plantilla, "Notas/",
                                                          dades[d], 2024, false, false);
                if (fet.darrer() != DocumentFet::Estat::Escrit) {
                    e = fet.fallits().value(0).motiu;
                    return false;
                }
            }
            return true;
        }) && terra.terra([&](QString& e) {
            return CombinaSols(merge, dades, dir.path(), e);
        });
        if (!ok) break;
    }
    // The work is counted in records, not documents: 500 × 10 = 5,000.
    terra.informa(Documents * Registres, 1.3);
}

} // namespace

BENCHMARK(BM_CombinaRegistres)->Unit(benchmark::kMillisecond)->UseManualTime();
