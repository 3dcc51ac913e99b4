/*
 * Turns the texts of the type and year lists into bound values, for a fixed statement and for a
 * filter built as needed, and reads the years on offer. The values follow the order of the
 * placeholders, so statement and values must change together.
 */
#include "ConsultaContractes.h"

#include "db/Connexio.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/TipusContractes.h"

#include <QSqlQuery>

const QString ConsultaCapcaleres =
    QStringLiteral("SELECT * FROM CapcaComu"
                   " WHERE ((? = 1 AND Codi <> ' GENERICO-ACCIONES') OR Tipus = ?)"
                   " AND (? = 1 OR CodiAny = ?)"
                   " ORDER BY CodiRisc, Codi");

QVariantList ValorsFiltreContractes(const QString& tipus, const QString& any)
{
    const bool totsTipus = tipus == TotsElsTipus;
    const bool totsAnys = any == TotsElsAnys;
    bool esAny = false;
    const int numero = any.toInt(&esAny);
    return {totsTipus ? 1 : 0, totsTipus ? QString() : tipus, totsAnys ? 1 : 0, esAny ? numero : 0};
}

FiltreLlista FiltreLlistaContractes(const QString& tipus, const QString& any)
{
    QStringList condicions;
    QVariantList valors;
    if (tipus != TotsElsTipus) {
        condicions << "Tipus = ?";
        valors << tipus;
    }
    if (any != TotsElsAnys) {
        condicions << "CodiAny = ?";
        valors << any.toInt();
    }
    if (condicions.isEmpty()) return {" Where Codi <> ?", {ContracteGeneric}};
    return {" Where " + condicions.join(" And "), valors};
}

QVariantList ValorsCapContracte()
{
    // With both flags at 0, a contract would need the year -1 to match.
    return {0, QString(), 0, -1};
}

Result<QStringList> AnysContractes(Connexio& c)
{
    return c.columna("SELECT DISTINCT CodiAny FROM CapcaComu WHERE CodiAny IS NOT NULL "
                     "ORDER BY CodiAny");
}
