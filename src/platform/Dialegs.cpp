/*
 * Carries what every set of dialogs has in common, on top of the virtual missatge and triaDesti.
 * Notices, failures and questions from logic get their icon and go to missatge, while the name
 * from the save chooser is completed with the filter's suffix.
 */
#include "Dialegs.h"

#include "platform/Result.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

Dialegs::Icona icona(Notice::Kind kind)
{
    switch (kind) {
    case Notice::Kind::Information: return Dialegs::Icona::Informacio;
    case Notice::Kind::Error: return Dialegs::Icona::Error;
    case Notice::Kind::Warning: return Dialegs::Icona::Exclamacio;
    case Notice::Kind::Plain: return Dialegs::Icona::Cap;
    }
    // Reached only by a value outside the enumeration, which shows no icon.
    return Dialegs::Icona::Cap;
}

Dialegs::Icona icona(Question::Icon icon)
{
    switch (icon) {
    case Question::Icon::Question: return Dialegs::Icona::Pregunta;
    case Question::Icon::Error: return Dialegs::Icona::Error;
    case Question::Icon::Warning: return Dialegs::Icona::Exclamacio;
    case Question::Icon::Information: return Dialegs::Icona::Informacio;
    case Question::Icon::Plain: return Dialegs::Icona::Cap;
    }
    return Dialegs::Icona::Cap;
}

} // namespace

void Dialegs::informaAmbDetall(const QString& text, const QString& detall)
{
    missatge(detall.isEmpty() ? text : text + "\n\n" + detall, Icona::Informacio);
}

void Dialegs::mostra(const Notices& avisos)
{
    for (const Notice& avis : avisos)
        missatge(avis.text, icona(avis.kind));
}

void Dialegs::mostra(const Failure& f)
{
    error(f.message());
}

bool Dialegs::respon(const Question& q)
{
    // Only the Yes button counts as agreement; defaultNo moves the preselected button to No.
    return missatge(q.text, icona(q.icon), Si | No, q.defaultNo ? No : Si, q.title) == Si;
}

QString Dialegs::sufixDelFiltre(const QString& filtre)
{
    // Matches one pattern in one pair of parentheses. "Imágenes (*.bmp *.jpg)", "(*.*)" and
    // filters joined by ";;" do not match, and captured(1) is then empty.
    static const QRegularExpression unTipus(R"(^[^(;]*\(\s*\*\.(\w+)\s*\)\s*$)");
    return unTipus.match(filtre).captured(1);
}

// The same rule as Qt's own chooser, whose overwrite question therefore asks
// about the name the file will have.
QString Dialegs::desaFitxer(const QString& titol, const QString& cami, const QString& filtre)
{
    const QString triat = triaDesti(titol, cami, filtre);
    const QString sufix = sufixDelFiltre(filtre);
    // Any dot in the file name counts as a suffix: with "db", "copia" becomes "copia.db" but
    // "copia.2" stays. Only the name is looked at, so a dot in a folder does not matter.
    if (triat.isEmpty() || sufix.isEmpty() || QFileInfo(triat).fileName().contains('.'))
        return triat;
    return triat + '.' + sufix;
}
