#include "Dialegs.h"

#include <QFileInfo>
#include <QRegularExpression>

void Dialegs::mostra(const Notices& avisos)
{
    for (const Notice& avis : avisos)
        missatge(avis.text,
                 avis.kind == Notice::Kind::Error ? Icona::Error : Icona::Informacio);
}

QString Dialegs::sufixDelFiltre(const QString& filtre)
{
    static const QRegularExpression unTipus(R"(^[^(;]*\(\s*\*\.(\w+)\s*\)\s*$)");
    return unTipus.match(filtre).captured(1);
}

// The same rule as Qt's own chooser, whose overwrite question therefore asks
// about the name the file will have.
QString Dialegs::desaFitxer(const QString& titol, const QString& cami, const QString& filtre)
{
    const QString triat = triaDesti(titol, cami, filtre);
    const QString sufix = sufixDelFiltre(filtre);
    if (triat.isEmpty() || sufix.isEmpty() || QFileInfo(triat).fileName().contains('.'))
        return triat;
    return triat + '.' + sufix;
}
