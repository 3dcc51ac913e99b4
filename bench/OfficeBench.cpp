// The document layers: a one-page letter merged for a thousand records (and
// ten thousand), from the records and from a data file, beside its floor, the
// template unzipped, its body repeated as it stands and zipped again; one
// record merged into a template of ten thousand fields (and a hundred
// thousand), beside the same template unzipped and zipped again as it
// stands; and a workbook of a hundred thousand rows
// of 32 columns (and ten times that) written and read back, beside their
// floors: libxlsxwriter in its constant-memory mode writing the same cells
// (bench/EscriptorXlsxwriter.cpp),
// and LibreOffice converting the same workbook to CSV.
#include "BaseDadesBench.h"
#include "CelesLlibre.h"
#include "Terra.h"
#include "platform/office/DocxMerge.h"
#include "platform/office/MergeDataFile.h"
#include "platform/office/XlsxWorkbook.h"
#include "platform/office/XmlPart.h"
#include "platform/office/ZipPackage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace celes_llibre;

namespace {

constexpr int Cartes = 1000;
constexpr int Files = 100000;

MergeData dadesCartes(int cartes)
{
    MergeData data;
    data.fields = {"Codi", "NomCedent", "Assegurat", "Població", "PrimaTotal", "Observacions"};
    for (int i = 0; i < cartes; ++i)
        data.rows.append({QString("ESP-IN/%1/24/01-FQS").arg(i, 7, 10, QChar('0')),
                          QString("Cedente %1, S.A.").arg(i), QString("Asegurado \"%1\"").arg(i),
                          "Barcelona", QString("%1,50").arg(i * 10), "Sin observaciones"});
    return data;
}

const QString Carta = QStringLiteral(DOVREL_TEMPLATES_DIR "/CartaMostra.docx");

// The template opened in `zip`, and its main part.
Result<QByteArray> documentDe(office::ZipPackage& zip, const QString& plantilla)
{
    const Result<> opened = zip.open(plantilla);
    return opened ? zip.part("word/document.xml") : Result<QByteArray>(opened.failure());
}

// The template's body written `vegades` times as it stands, nothing filled.
bool repeteixCos(const QString& desti, int vegades, QString& error,
                 const QString& plantilla = Carta)
{
    office::ZipPackage zip;
    const Result<QByteArray> read = documentDe(zip, plantilla);
    if (!read) {
        error = read.failure().text();
        return false;
    }
    const QByteArray& xml = *read;
    const office::ElementSpan cos = office::findElement(xml, "w:body");
    if (cos.start < 0) {
        error = "the template's body was not found";
        return false;
    }
    zip.setPartWriter("word/document.xml", [&](QIODevice& out) {
        const QByteArray copia = xml.mid(cos.contentStart, cos.contentEnd - cos.contentStart);
        bool ok = out.write(xml.left(cos.contentStart)) >= 0;
        for (int i = 0; ok && i < vegades; ++i)
            ok = out.write(copia) == copia.size();
        return ok && out.write(xml.mid(cos.contentEnd)) >= 0;
    });
    const Result<> saved = zip.save(desti);
    if (saved) return true;
    error = saved.failure().text();
    return false;
}

void combina(benchmark::State& state, bool desDeFitxer)
{
    const int cartes = Cartes * int(state.range(0));
    QTemporaryDir dir;
    const MergeData data = dadesCartes(cartes);
    const QString dades = dir.filePath("dades.csv");
    if (const Result<> written = MergeDataFile::write(dades, data); !written) {
        state.SkipWithError(qPrintable(written.failure().text()));
        return;
    }
    DocxMerge merge(Carta);
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) {
            const QString desti = dir.filePath("carta.docx");
            const MergeResult r =
                desDeFitxer ? merge.mergeFile(dades, desti) : merge.merge(data, desti);
            e = r.reason;
            return r.status == MergeStatus::Merged;
        }) && terra.terra([&](QString& e) {
            return repeteixCos(dir.filePath("t.docx"), cartes, e);
        });
        if (!ok) break;
    }
    // Memory stays flat in the records: only their own text is held.
    terra.informa(cartes, 1.5, 16);
}

void BM_CombinaCarta(benchmark::State& state)
{
    combina(state, false);
}

void BM_CombinaCartaFitxer(benchmark::State& state)
{
    combina(state, true);
}

constexpr int Camps = 10000;
const QStringList NomsCamps = {"Codi", "NomCedent", "Assegurat", "PrimaTotal", "Observacions"};

// The letter whose body is `camps` paragraphs of a label and a field, the
// fields taking the record's names in turn, as a document of many records
// in one file holds them.
bool plantillaDeCamps(const QString& cami, int camps, QString& error)
{
    office::ZipPackage zip;
    const Result<QByteArray> read = documentDe(zip, Carta);
    if (!read) {
        error = read.failure().text();
        return false;
    }
    const office::ElementSpan cos = office::findElement(*read, "w:body");
    QByteArray xml = read->left(cos.contentStart);
    for (int i = 0; i < camps; ++i) {
        const QByteArray nom = NomsCamps[i % NomsCamps.size()].toUtf8();
        xml += "<w:p><w:r><w:t xml:space=\"preserve\">Línea " + QByteArray::number(i) +
               ": </w:t></w:r><w:fldSimple w:instr=\" MERGEFIELD " + nom +
               " \\* MERGEFORMAT \"><w:r><w:t>«" + nom + "»</w:t></w:r></w:fldSimple></w:p>";
    }
    xml += read->mid(office::findElement(*read, "w:sectPr").start);
    zip.setPart("word/document.xml", xml);
    const Result<> saved = zip.save(cami);
    if (!saved) error = saved.failure().text();
    return bool(saved);
}

// One record into a template of many fields: the time grows with the fields
// alone, as the floor's does with the template's size.
void BM_CombinaCamps(benchmark::State& state)
{
    const int camps = Camps * int(state.range(0));
    QTemporaryDir dir;
    const QString plantilla = dir.filePath("camps.docx");
    QString error;
    if (!plantillaDeCamps(plantilla, camps, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const MergeData data{NomsCamps,
                         {{"ESP-IN/0000001/24/01-FQS", "Cedente, S.A.", "Asegurado \"1\"",
                           "1.250,50", "Sin observaciones"}}};
    DocxMerge merge(plantilla);
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) {
            const MergeResult r = merge.merge(data, dir.filePath("carta.docx"));
            e = r.reason;
            return r.status == MergeStatus::Merged;
        }) && terra.terra([&](QString& e) {
            return repeteixCos(dir.filePath("t.docx"), 1, e, plantilla);
        });
        if (!ok) break;
    }
    terra.informa(camps, 8, 64);
}

const Valors& valors()
{
    static const Valors v;
    return v;
}

bool escriuLlibre(const QString& cami, int files, QString& error)
{
    const Valors& v = valors();
    XlsxWorkbook book;
    XlsxSheet* sheet = book.sheet(0).value();
    for (int r = 1; r <= files + 1; ++r)
        for (int c = 1; c <= Columnes; ++c) {
            const Cel x = cel(r, c);
            if (x.tipus == Cel::Text)
                sheet->setValue({r, c}, v.textos[x.index]);
            else if (x.tipus == Cel::Data)
                sheet->setValue({r, c}, v.dies[x.index]);
            else
                sheet->setValue({r, c}, x.nombre);
        }
    const Result<> saved = book.saveAs(cami);
    if (saved) return true;
    error = saved.failure().text();
    return false;
}

void BM_EscriuLlibre(benchmark::State& state)
{
    const int files = Files * int(state.range(0));
    QTemporaryDir dir;
    Terra terra(state);
    for (auto _ : state) {
        if (!terra.obra([&](QString& e) { return escriuLlibre(dir.filePath("d.xlsx"), files, e); }))
            break;
        if (!terra.terra([&](QString& e) {
                return EscriuAmbXlsxwriter(dir.filePath("x.xlsx"), files, terra, e);
            }))
            break;
    }
    terra.informa(files, 1.0, 16);
}

QString libreOffice()
{
    for (const char* nom : {"soffice", "libreoffice"})
        if (const QString trobat = QStandardPaths::findExecutable(nom); !trobat.isEmpty())
            return trobat;
    return {};
}

// LibreOffice's own conversion of the workbook to CSV, its profile made beforehand.
bool converteix(const QString& llibre, const QTemporaryDir& dir, QString& error)
{
    const QString office = libreOffice();
    if (office.isEmpty()) {
        error = "LibreOffice is not installed";
        return false;
    }
    QProcess p;
    p.start(office,
            {"--headless", "--norestore",
             "-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("perfil")).toString(),
             "--convert-to", "csv", "--outdir", dir.filePath("csv"), llibre});
    if (p.waitForFinished(3600 * 1000) && p.exitCode() == 0) return true;
    error = "LibreOffice did not convert the workbook: " + p.readAllStandardError();
    return false;
}

bool llegeixLlibre(const QString& cami, qint64& cellsLlegides, QString& error)
{
    XlsxWorkbook book;
    const Result<> opened = book.open(cami);
    Result<std::unique_ptr<XlsxRowCursor>> files = opened ? book.rowCursor(0) : opened.failure();
    if (!files) {
        error = files.failure().text();
        return false;
    }
    XlsxRowCursor& rows = **files;
    while (rows.next())
        cellsLlegides += rows.values().size();
    error = rows.errorString();
    return error.isEmpty();
}

// Row by row through the cursor, as an import reads; LibreOffice's conversion
// is the floor at the first size only (at the second it takes many minutes).
void BM_LlegeixLlibre(benchmark::State& state)
{
    const int files = Files * int(state.range(0));
    QTemporaryDir dir;
    const QString cami = dir.filePath("llibre.xlsx");
    QString error;
    if (!escriuLlibre(cami, files, error) ||
        (state.range(0) == 1 && !converteix(cami, dir, error))) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    Terra terra(state);
    qint64 cellsLlegides = 0;
    for (auto _ : state) {
        if (!terra.obra([&](QString& e) { return llegeixLlibre(cami, cellsLlegides, e); })) break;
        if (state.range(0) == 1 &&
            !terra.terra([&](QString& e) { return converteix(cami, dir, e); }))
            break;
    }
    if (cellsLlegides != qint64(files + 1) * Columnes * qint64(state.iterations()))
        state.SkipWithError("the cursor did not read every cell");
    terra.informa(files, 0.05, 64);
}

} // namespace

BENCHMARK(BM_CombinaCarta)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_CombinaCartaFitxer)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_CombinaCamps)
    ->ArgName("x")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_EscriuLlibre)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(BM_LlegeixLlibre)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
