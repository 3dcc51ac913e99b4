#include "Documents.h"

#include "foundation/Recursos.h"
#include "foundation/Sessio.h"
#include "platform/Llancador.h"
#include "platform/office/DocxMerge.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>

namespace {

// Keeps a name inside its folder: no separators, no "..", nothing a file
// system refuses. A search pattern keeps its wildcards.
QString safeName(QString name, bool wildcards = false)
{
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    for (QChar& ch : name)
        if ((reserved.contains(ch) && !(wildcards && (ch == '*' || ch == '?'))) ||
            ch.unicode() < 32)
            ch = '-';
    if (name.count('.') == name.size()) name.fill('-'); // "." and ".." name folders, not files
    return name;
}

// What a file system takes for one name (255 bytes), less the extension and
// the suffix of the temporary file a document is written to beside it
// (".docx", ".XXXXXX").
constexpr qsizetype MidaNom = 255 - 5 - 7;

qsizetype mida(const QString& text)
{
    return text.toUtf8().size();
}

// The longest start of `text` of at most `bytes` in the file system's
// encoding, never half a character.
QString retalla(const QString& text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        used += QStringView(text).mid(i, n).toUtf8().size();
        if (used > bytes) break;
        i += n;
    }
    return text.left(i);
}

// A configured sub-folder may hold separators; its parts may not climb out.
QString safeFolder(const QString& folder)
{
    QStringList parts;
    for (const QString& part : QString(folder).replace('\\', '/').split('/', Qt::SkipEmptyParts))
        parts << safeName(retalla(part, MidaNom));
    return parts.isEmpty() ? QString() : parts.join('/') + '/';
}

// The records of a merge, from wherever the caller has them, merged by the
// template's merge into the target.
using Fusio = std::function<MergeResult(const DocxMerge& merge, const QString& desti)>;

// Merges the template with the records into the target: the template's
// fields that the records lack, left blank; the reason when no document was
// made.
Result<QStringList> mergeInto(const QString& plantilla, const Fusio& fusio, const QString& desti)
{
    QDir().mkpath(QFileInfo(desti).absolutePath());
    const MergeResult r = fusio(DocxMerge(plantilla), desti);
    switch (r.status) {
    case MergeStatus::Merged:
        return r.unknownFields;
    case MergeStatus::NothingToMerge:
        return Failure("No hay datos para generar el documento");
    case MergeStatus::Failed:
        break;
    }
    return Failure("No se pudo generar el documento\r\n" + r.reason);
}

// Gives the finished document its name; an older one that the caller chose
// to replace gives way.
bool takeName(const QString& cami, const QString& desti)
{
    return (!QFileInfo::exists(desti) || QFile::remove(desti)) && QFile::rename(cami, desti);
}

// Merges as mergeInto does, through a file of its own beside the target
// that the last step finishes before it takes the target's name; the file
// is removed when either fails. The file is made new in a folder of its
// own, which no one else can take, so that it has the permissions of every
// other document (a private temporary file would keep the office's other
// users of the folder out of it).
Result<QStringList> mergeAndFinish(const QString& plantilla, const Fusio& fusio,
                                   const QString& desti, const AcabaDocument& acaba)
{
    QDir().mkpath(QFileInfo(desti).absolutePath());
    const QTemporaryDir provisional(QFileInfo(desti).absolutePath() + "/.dovrel-XXXXXX");
    const Failure noGenerat("No se pudo generar el documento\r\n" + desti);
    if (!provisional.isValid()) return noGenerat;
    const QString cami = provisional.filePath(QFileInfo(desti).fileName());
    Result<QStringList> fet = mergeInto(plantilla, fusio, cami);
    if (fet)
        if (Result<> acabat = acaba(cami); !acabat) fet = acabat.failure();
    if (fet && !takeName(cami, desti)) fet = noGenerat;
    return fet;
}

// What the office is told of a document written with fields of its
// template that the records lack, left blank: enough to mend the template.
Notice campsEnBlanc(const QString& plantilla, const QString& document, const QStringList& camps)
{
    const QString quins =
        camps.size() == 1 ? "el campo " + camps.first() : "los campos " + camps.join(", ");
    return {Notice::Kind::Warning,
            "La plantilla " + QDir::toNativeSeparators(plantilla) + " tiene " + quins +
                ", que los datos del documento no traen: " +
                (camps.size() == 1 ? "ha quedado en blanco en " : "han quedado en blanco en ") +
                QDir::toNativeSeparators(document)};
}

// The folder of a kind of documents: DocBase, the year when the documents
// go by year, the kind's sub-folder; ending in "/".
QString documentFolder(const DadesConfiguracio& config, const QString& carpeta, int any)
{
    QString base = QString(config.DocBase).replace('\\', '/');
    if (!base.isEmpty() && !base.endsWith('/')) base += '/';
    const QString year = config.DocAfegirAny ? QString::number(any) + '/' : QString();
    return base + year + safeFolder(carpeta);
}

// The document's file name without its extension. The code tells documents
// apart: the document's name gives way first.
QString documentFileName(const QString& nomDocument, const QString& codi, bool wildcards)
{
    const QString code = '_' + QString(codi).remove('/');
    return retalla(safeName(retalla(nomDocument, MidaNom - mida(code)) + code, wildcards), MidaNom);
}

// A file-name pattern with "*" and "?" as a regular expression's text;
// every other character stands for itself.
QString wildcardExpression(const QString& pattern)
{
    QString expression;
    for (const QChar ch : pattern) {
        if (ch == '*')
            expression += ".*";
        else if (ch == '?')
            expression += '.';
        else
            expression += QRegularExpression::escape(ch);
    }
    return expression;
}

// Why the desktop's program did not take a document: the file is gone, or
// the program failed.
Failure notStarted(const QString& cami, const char* failure)
{
    return Failure(QFileInfo::exists(cami) ? failure : "Documento inexistente");
}

// The document of a code: an existing one left alone when the caller asks,
// else merged under its name.
DocumentsFets combina(const Sessio& s, const QString& codi, const QString& plantilla,
                      const QString& carpeta, int any, bool comprovaExisteix, bool avisa,
                      const AcabaDocument& acaba, const Fusio& fusio)
{
    DocumentsFets fets;
    const QString base = CamiDocument(s, codi, plantilla, carpeta, any);
    // A document made before the move to .docx has the old name.
    for (const char* extensio : {".docx", ".doc"})
        if (comprovaExisteix && QFileInfo::exists(base + extensio)) {
            fets.omes(base + extensio);
            if (avisa) fets.avisos << Notice{Notice::Kind::Information, "El documento ya existe"};
            return fets;
        }
    const Result<QString> model = PlantillaDocument(s, plantilla + ".docx");
    const QString desti = base + ".docx";
    const Result<QStringList> fet = !model  ? Result<QStringList>(model.failure())
                                    : acaba ? mergeAndFinish(*model, fusio, desti, acaba)
                                            : mergeInto(*model, fusio, desti);
    if (!fet) {
        fets.falla(desti, fet.failure().message());
        return fets;
    }
    fets.escrit(desti);
    if (!fet->isEmpty()) fets.avisos << campsEnBlanc(*model, desti, *fet);
    return fets;
}

} // namespace

QString PrimeraLinia(const QString& text)
{
    const auto salt =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == '\r' || c == '\n'; });
    return text.left(salt - text.begin());
}

QString FitxerTemporal(const QString& extensio)
{
    QTemporaryFile file(QDir::tempPath() + "/dovrel-XXXXXX" + extensio);
    file.setAutoRemove(false);
    if (!file.open()) return {};
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.fileName();
}

QString CamiDocument(const DadesConfiguracio& config, const QString& codi,
                     const QString& nomDocument, const QString& carpeta, int any)
{
    return documentFolder(config, carpeta, any) + documentFileName(nomDocument, codi, false);
}

QStringList CercaDocuments(const DadesConfiguracio& config, const QString& codi,
                           const QString& nomDocument, const QString& carpeta, int any,
                           const QStringList& extensions)
{
    QStringList alternatives;
    for (const QString& extensio : extensions)
        alternatives << QRegularExpression::escape(extensio);
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(
            wildcardExpression(documentFileName(nomDocument, codi, true)) +
            "(?:" + alternatives.join('|') + ')'),
        QRegularExpression::CaseInsensitiveOption);
    const QDir folder(documentFolder(config, carpeta, any));
    QStringList found;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        if (pattern.match(name).hasMatch()) found << folder.filePath(name);
    return found;
}

DadesConfiguracio ConfiguracioDocuments(const Sessio& s)
{
    DadesConfiguracio config = s.config;
    if (config.DocBase.trimmed().isEmpty())
        config.DocBase = QDir(s.CamiDades).filePath("Documents");
    return config;
}

QString CamiDocument(const Sessio& s, const QString& codi, const QString& nomDocument,
                     const QString& carpeta, int any)
{
    return CamiDocument(ConfiguracioDocuments(s), codi, nomDocument, carpeta, any);
}

bool PotReemplacarLlibre(const Asks& reemplaca, const QString& base)
{
    for (const char* extensio : {".xlsx", ".xls"}) {
        const QString cami = base + extensio;
        if (!QFileInfo::exists(cami)) continue;
        return reemplaca(Question("El fichero " + QFileInfo(cami).fileName() +
                                      " ya existe. ¿Quiere reemplazarlo?",
                                  Question::Icon::Question, true));
    }
    return true;
}

QString CarpetaPlantilles(const Sessio& s, const QString& nomFitxer)
{
    const QString installada = QDir(s.CamiPrograma).filePath("templates");
    if (nomFitxer.isEmpty()) return installada;
    return QFileInfo(FitxerPrograma(s, installada, nomFitxer)).path();
}

Result<QString> PlantillaDocument(const Sessio& s, const QString& nomFitxer)
{
    const QString cami = QDir(CarpetaPlantilles(s, nomFitxer)).filePath(nomFitxer);
    if (!QFileInfo::exists(cami)) return Failure("Documento inexistente: " + cami);
    return cami;
}

DocumentsFets CombinaDocument(const Sessio& s, const QString& codi, const QString& plantilla,
                              const QString& carpeta, const QString& fitxerDades, int any,
                              bool comprovaExisteix, bool avisa, const AcabaDocument& acaba)
{
    DocumentsFets fets = combina(s, codi, plantilla, carpeta, any, comprovaExisteix, avisa, acaba,
                                 [&](const DocxMerge& merge, const QString& desti) {
                                     return merge.mergeFile(fitxerDades, desti);
                                 });
    QFile::remove(fitxerDades);
    return fets;
}

DocumentsFets CombinaDocument(const Sessio& s, const QString& codi, const QString& plantilla,
                              const QString& carpeta, const MergeData& dades, int any,
                              bool comprovaExisteix, bool avisa, const AcabaDocument& acaba)
{
    return combina(
        s, codi, plantilla, carpeta, any, comprovaExisteix, avisa, acaba,
        [&](const DocxMerge& merge, const QString& desti) { return merge.merge(dades, desti); });
}

DocumentsFets DesaLlibre(XlsxWorkbook& llibre, const QString& cami)
{
    DocumentsFets fet;
    const QString carpeta = QFileInfo(cami).absolutePath();
    if (!QDir().mkpath(carpeta))
        fet.falla(cami, "No se puede crear la carpeta " + carpeta);
    else if (const Result<> desat = llibre.saveAs(cami); !desat)
        fet.falla(cami, desat.failure().text());
    else
        fet.escrit(cami);
    return fet;
}

Result<> ObreDocumentWord(Llancador& l, const QString& cami)
{
    if (!QFileInfo::exists(cami)) return Failure("Documento inexistente");
    if (l.obre(cami)) return {};
    // Named in full, for the user to find the document without the program.
    return Failure("No se puede abrir el documento\r\n" + QFileInfo(cami).absoluteFilePath());
}

Result<> ObreDocuments(Llancador& l, const QStringList& camins)
{
    QStringList noOberts;
    std::optional<Failure> darrera;
    for (const QString& cami : camins)
        if (Result<> obert = ObreDocumentWord(l, cami); !obert) {
            noOberts << QFileInfo(cami).absoluteFilePath();
            darrera = obert.failure();
        }
    if (noOberts.isEmpty()) return {};
    if (noOberts.size() == 1) return *darrera;
    QStringList carpetes;
    for (const QString& cami : std::as_const(noOberts))
        if (const QString carpeta = QFileInfo(cami).path(); !carpetes.contains(carpeta))
            carpetes << carpeta;
    if (carpetes.size() > 1)
        return Failure("No se pueden abrir estos documentos:\r\n" + noOberts.join("\r\n"));
    QStringList noms;
    for (const QString& cami : std::as_const(noOberts))
        noms << QFileInfo(cami).fileName();
    return Failure("No se pueden abrir estos documentos de la carpeta " +
                   QDir::toNativeSeparators(carpetes.first()) + ":\r\n" + noms.join("\r\n"));
}

Result<> ImprimeixDocumentWord(Llancador& l, const QString& cami, int copies,
                               const QString& impressora)
{
    for (int i = 0; i < copies; ++i)
        if (!QFileInfo::exists(cami) || !l.imprimeix(cami, impressora))
            return notStarted(cami, "No se puede imprimir el documento");
    return {};
}

Result<> ObreExcel(Llancador& l, const QString& cami)
{
    if (cami.trimmed().isEmpty()) return {};
    return ObreDocumentWord(l, cami);
}

Result<> ImprimeixLlibreExcel(Llancador& l, const QString& cami, int copies,
                              const QString& impressora)
{
    return ImprimeixDocumentWord(l, cami, copies, impressora);
}
