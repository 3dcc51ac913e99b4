#include "Documents.h"

#include "foundation/Recursos.h"
#include "foundation/Sessio.h"
#include "platform/office/DocxMerge.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Keeps a name inside its folder: no separators, no "..", nothing a file
// system refuses.
QString safeName(QString name)
{
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    for (QChar& ch : name)
        if (reserved.contains(ch) || ch.unicode() < 32) ch = '-';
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

bool existing(Sessio& s, const QString& path)
{
    if (QFileInfo::exists(path)) return true;
    s.dialegs.missatge("Documento inexistente", Dialegs::Icona::Error);
    return false;
}

} // namespace

QString FitxerTemporal()
{
    QTemporaryFile file(QDir::tempPath() + "/dovrel-XXXXXX.csv");
    file.setAutoRemove(false);
    if (!file.open()) return {};
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.fileName();
}

QString CamiDocument(const DadesConfiguracio& config, const QString& codi,
                     const QString& nomDocument, const QString& carpeta, int any)
{
    QString base = QString(config.DocBase).replace('\\', '/');
    if (!base.isEmpty() && !base.endsWith('/')) base += '/';
    const QString year = config.DocAfegirAny ? QString::number(any) + '/' : QString();
    const QString code = '_' + QString(codi).remove('/');
    // The code tells documents apart: the document's name gives way first.
    const QString name = safeName(retalla(nomDocument, MidaNom - mida(code)) + code);
    return base + year + safeFolder(carpeta) + retalla(name, MidaNom);
}

QString CamiDocument(const Sessio& s, const QString& codi, const QString& nomDocument,
                     const QString& carpeta, int any)
{
    DadesConfiguracio config = s.config;
    if (config.DocBase.trimmed().isEmpty())
        config.DocBase = QDir(s.CamiDades).filePath("Documents");
    return CamiDocument(config, codi, nomDocument, carpeta, any);
}

QString CarpetaPlantilles(const Sessio& s, const QString& nomFitxer)
{
    const QString installada = QDir(s.CamiPrograma).filePath("templates");
    if (nomFitxer.isEmpty()) return installada;
    return QFileInfo(FitxerPrograma(s, installada, nomFitxer)).path();
}

bool GeneraDocumentWord(Sessio& s, const QString& plantilla, const QString& fitxerDades,
                        const QString& desti)
{
    if (!existing(s, plantilla)) return false;
    QDir().mkpath(QFileInfo(desti).absolutePath());
    const MergeResult r = DocxMerge(plantilla).mergeFile(fitxerDades, desti);
    switch (r.status) {
    case MergeStatus::Merged:
        return true;
    case MergeStatus::NothingToMerge:
        s.dialegs.missatge("No hay datos para generar el documento", Dialegs::Icona::Informacio);
        return false;
    case MergeStatus::Failed:
        break;
    }
    s.dialegs.missatge("No se pudo generar el documento\r\n" + r.reason, Dialegs::Icona::Error);
    return false;
}

bool CombinaDocument(Sessio& s, const QString& codi, const QString& plantilla,
                     const QString& carpeta, const QString& fitxerDades, int any,
                     bool comprovaExisteix, bool avisa, QString* document)
{
    QString target;
    const QString base =
        codi.isEmpty() ? QString() : CamiDocument(s, codi, plantilla, carpeta, any);
    if (!base.isEmpty()) target = base + ".docx";
    bool made = false;
    // A document made before the move to .docx has the old name.
    if (!base.isEmpty() && comprovaExisteix &&
        (QFileInfo::exists(target) || QFileInfo::exists(base + ".doc"))) {
        if (avisa) s.dialegs.missatge("El documento ya existe", Dialegs::Icona::Informacio);
    } else {
        if (target.isEmpty()) target = FitxerTemporal().replace(".csv", ".docx");
        const QString nom = plantilla + ".docx";
        const QString tmpl = QDir(CarpetaPlantilles(s, nom)).filePath(nom);
        made = GeneraDocumentWord(s, tmpl, fitxerDades, target);
    }
    QFile::remove(fitxerDades);
    if (made && document) *document = target;
    return made;
}

bool ObreDocumentWord(Sessio& s, const QString& cami)
{
    if (!existing(s, cami)) return false;
    if (s.llancador.obre(cami)) return true;
    s.dialegs.missatge("No se puede abrir el documento\r\n" + QFileInfo(cami).absoluteFilePath(),
                       Dialegs::Icona::Error);
    return false;
}

bool ImprimeixDocumentWord(Sessio& s, const QString& cami, int copies)
{
    if (!existing(s, cami)) return false;
    for (int i = 0; i < copies; ++i)
        if (!s.llancador.imprimeix(cami)) {
            s.dialegs.missatge("No se puede imprimir el documento", Dialegs::Icona::Error);
            return false;
        }
    return true;
}

bool ObreExcel(Sessio& s, const QString& cami)
{
    if (cami.trimmed().isEmpty()) return true;
    return ObreDocumentWord(s, cami);
}

bool ImprimeixLlibreExcel(Sessio& s, const QString& cami, int copies)
{
    return ImprimeixDocumentWord(s, cami, copies);
}
