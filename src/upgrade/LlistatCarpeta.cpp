/*
 * Lists a folder once and answers lookups from memory. The hash leads from a case-folded name to a
 * position in the list, so the two must change together; a file written later is found only after
 * anota.
 */
#include "LlistatCarpeta.h"

#include <QDir>
#include <QRegularExpression>

LlistatCarpeta::LlistatCarpeta(const QString& carpeta)
    : carpeta_(carpeta)
{
    const QDir dir(carpeta);
    fitxers_ = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Of two names that differ in case alone, the later in the list wins.
    for (qsizetype i = 0; i < fitxers_.size(); ++i)
        perNom_.insert(fitxers_[i].fileName().toCaseFolded(), i);
}

const QFileInfo* LlistatCarpeta::troba(const QString& nom) const
{
    const auto it = perNom_.constFind(nom.toCaseFolded());
    return it == perNom_.cend() ? nullptr : &fitxers_[*it];
}

QStringList LlistatCarpeta::coincidents(const QString& patro) const
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(patro),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList noms;
    for (const QFileInfo& f : fitxers_)
        if (re.match(f.fileName()).hasMatch()) noms << f.fileName();
    return noms;
}

void LlistatCarpeta::anota(const QString& nom)
{
    const QFileInfo nou(QDir(carpeta_).filePath(nom));
    const auto it = perNom_.constFind(nom.toCaseFolded());
    if (it != perNom_.cend()) {
        fitxers_[*it] = nou;
        return;
    }
    // The size before the append is the new file's position. It goes last, out of name order, and
    // the append may invalidate pointers that troba gave.
    perNom_.insert(nom.toCaseFolded(), fitxers_.size());
    fitxers_.append(nou);
}

QString CamiSenseCas(const QString& carpeta, const QString& nom)
{
    const LlistatCarpeta llistat(carpeta);
    const QFileInfo* existent = llistat.troba(nom);
    return existent ? existent->filePath() : QDir(carpeta).filePath(nom);
}
