#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Connexio;

// The codes typed in the boxes of the action editor and the actions agenda,
// looked up when the user leaves a box: what the code names, to be shown
// beside it and copied into the action. The negotiation and offer saves
// check their codes by the same look-up.

// A code and the name it stands for.
struct CodiNom {
    QString codi;
    QString nom;
};

// The first two columns of the row a bound look-up finds; nullopt when it
// finds none, a failure when the table could not be read.
Result<std::optional<CodiNom>> CercaCodiNom(Connexio& c, const QString& sql,
                                            const QVariantList& valors);

// A code checked by its look-up: the name found goes into `nom`; a code that
// names nothing adds the check's refusal to `errors`, about the code's field.
struct RevisioCodi {
    QString sql;
    QString error;
    QString camp;
};
Result<> RevisaCodi(Connexio& c, const RevisioCodi& r, const QVariantList& valors, QString& nom,
                    Refusals& errors);

// The whole number of at least 0 that a box holds, blanks around it aside;
// nullopt for anything else ("abc", "1'", "-1", "2,5", "").
std::optional<qint64> CodiEnter(const QString& text);

// The kind of action (AccionsDefinicio) and the account manager (Gestors) a
// typed code names; nullopt when the text is no whole number or no row has
// it, a failure when the table could not be read.
Result<std::optional<CodiNom>> CercaTipusAccio(Connexio& c, const QString& text);
Result<std::optional<CodiNom>> CercaGestor(Connexio& c, const QString& text);

// The company a typed code names, by its short name; a blank text stands for
// the other companies, "00000" "Otras compañías".
inline const QString CodiAltresCompanyies = QStringLiteral("00000");
inline const QString NomAltresCompanyies = QStringLiteral("Otras compañías");
Result<std::optional<CodiNom>> CercaCompanyiaAccio(Connexio& c, const QString& text);
