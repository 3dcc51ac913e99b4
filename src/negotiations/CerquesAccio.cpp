/*
 * Finds the names of typed codes, with CercaCodiNom doing the reading for all the look-ups. Action
 * and manager codes pass through CodiEnter first; a company code is text and has a default. An
 * unread table comes back as a failure, a code that names nothing as an empty optional.
 */
#include "CerquesAccio.h"

#include "db/Connexio.h"

#include <QSqlQuery>

namespace {

// Text that is no whole number is answered without a query.
Result<std::optional<CodiNom>> perCodiEnter(Connexio& c, const QString& sql, const QString& text)
{
    const std::optional<qint64> codi = CodiEnter(text);
    if (!codi) return std::optional<CodiNom>();
    return CercaCodiNom(c, sql, {*codi});
}

} // namespace

Result<std::optional<CodiNom>> CercaCodiNom(Connexio& c, const QString& sql,
                                            const QVariantList& valors)
{
    const Result<std::optional<QSqlRecord>> fila = c.primera(sql, valors);
    if (!fila) return fila.failure();
    if (!*fila) return std::optional<CodiNom>();
    return std::optional<CodiNom>(
        CodiNom{(*fila)->value(0).toString(), (*fila)->value(1).toString()});
}

// An unknown code still returns success and leaves `nom` as it was; the refusal goes to `errors`,
// so the caller can go on and gather others.
Result<> RevisaCodi(Connexio& c, const RevisioCodi& r, const QVariantList& valors, QString& nom,
                    Refusals& errors)
{
    const Result<std::optional<CodiNom>> trobat = CercaCodiNom(c, r.sql, valors);
    if (!trobat) return trobat.failure();
    if (*trobat)
        nom = (*trobat)->nom;
    else
        errors.add(r.error, r.camp);
    return {};
}

// The digit test refuses the signs toLongLong would accept, such as "+5". Empty text passes the
// loop and fails in the conversion, as does a number too large for qint64.
std::optional<qint64> CodiEnter(const QString& text)
{
    const QString t = text.trimmed();
    for (const QChar ch : t)
        if (!ch.isDigit()) return std::nullopt;
    bool ok = false;
    const qint64 codi = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(codi) : std::nullopt;
}

Result<std::optional<CodiNom>> CercaTipusAccio(Connexio& c, const QString& text)
{
    return perCodiEnter(c, "SELECT Codi, Descripcio FROM AccionsDefinicio WHERE Codi = ?", text);
}

Result<std::optional<CodiNom>> CercaGestor(Connexio& c, const QString& text)
{
    return perCodiEnter(c, "SELECT Codi, Nom FROM Gestors WHERE Codi = ?", text);
}

Result<std::optional<CodiNom>> CercaCompanyiaAccio(Connexio& c, const QString& text)
{
    const QString codi = text.trimmed().isEmpty() ? CodiAltresCompanyies : text;
    // Answered from the constants, so "00000" needs no row in Companyies.
    if (codi == CodiAltresCompanyies)
        return std::optional<CodiNom>(CodiNom{CodiAltresCompanyies, NomAltresCompanyies});
    return CercaCodiNom(c, "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE CodiCompanyia = ?",
                        {codi});
}
