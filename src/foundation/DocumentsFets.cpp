/*
 * Keeps the outcome of a document run as one list of entries, appended in the order the run met
 * them. The written paths, the failures, the last state and the closing summary are all worked out
 * from that list on demand, so no separate count has to be kept in step.
 */
#include "DocumentsFets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DocumentsFets DocumentsFets::Fallida(const Failure& f)
{
    // The reference that falla returns is to the temporary, so the result is copied out before the
    // temporary ends.
    return DocumentsFets().falla(f);
}

void DocumentsFets::escrit(const QString& fitxer)
{
    documents.append({DocumentFet::Estat::Escrit, fitxer, {}});
}

void DocumentsFets::omes(const QString& fitxer)
{
    documents.append({DocumentFet::Estat::Omes, fitxer, {}});
}

void DocumentsFets::falla(const QString& fitxer, const QString& motiu)
{
    documents.append({DocumentFet::Estat::Fallit, fitxer, motiu});
}

DocumentsFets& DocumentsFets::operator+=(const DocumentsFets& altres)
{
    documents += altres.documents;
    avisos += altres.avisos;
    return *this;
}

void DocumentsFets::retira()
{
    documents.removeIf([](const DocumentFet& d) {
        // Omitted documents keep their files, which were there before the run; failed entries keep
        // their reasons.
        if (d.estat != DocumentFet::Estat::Escrit) return false;
        QFile::remove(d.fitxer);
        return true;
    });
}

QStringList DocumentsFets::escrits() const
{
    QStringList fitxers;
    for (const DocumentFet& d : documents)
        if (d.estat == DocumentFet::Estat::Escrit) fitxers << d.fitxer;
    return fitxers;
}

QList<DocumentFet> DocumentsFets::fallits() const
{
    QList<DocumentFet> llista;
    for (const DocumentFet& d : documents)
        if (d.estat == DocumentFet::Estat::Fallit) llista << d;
    return llista;
}

DocumentFet::Estat DocumentsFets::darrer() const
{
    return documents.isEmpty() ? DocumentFet::Estat::Fallit : documents.last().estat;
}

QString ResumDocumentsEscrits(const DocumentsFets& fets)
{
    const QStringList escrits = fets.escrits();
    if (escrits.isEmpty()) return QStringLiteral("No se ha escrito ningún documento");
    QStringList carpetes;
    for (const QString& fitxer : escrits) {
        const QString carpeta = QDir::toNativeSeparators(QFileInfo(fitxer).absolutePath());
        // Each folder is kept once, in the order first met: /a/x.docx, /a/y.docx and /b/z.docx
        // give 3 documents in the folders /a and /b.
        if (!carpetes.contains(carpeta)) carpetes << carpeta;
    }
    const QString quants =
        escrits.size() == 1 ? QStringLiteral("Se ha escrito 1 documento")
                            : "Se han escrito " + QString::number(escrits.size()) + " documentos";
    if (carpetes.size() == 1) return quants + " en la carpeta " + carpetes.first();
    return quants + " en las carpetas:\n" + carpetes.join('\n');
}
