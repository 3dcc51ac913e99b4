/*
 * Finds the entries that settled a breakdown row, in three steps: NumGralDemanat reads the typed
 * number, IdDelNumGral narrows it to an id, and ApuntsDelNumGral lists the keys.
 */
#include "CercaNumGral.h"

#include "db/Connexio.h"
#include "foundation/Numeros.h"

#include <cmath>

std::optional<double> NumGralDemanat(const QString& resposta)
{
    const std::optional<double> numero =
        NumeroDelTipus(resposta.trimmed(), Qualsevol + SenseMissatge);
    if (!numero || *numero == 0) return std::nullopt;
    return numero;
}

std::optional<qint64> IdDelNumGral(double numero)
{
    // Within the doubles that hold every whole number exactly.
    if (std::trunc(numero) != numero || !(std::fabs(numero) < 9.0e15)) return std::nullopt;
    // 12.0 becomes 12; 12.5 differs from its truncated value and infinity fails the size test, so
    // neither reaches this conversion.
    return qint64(numero);
}

Result<QList<ClauApunt>> ApuntsDelNumGral(Connexio& c, qint64 idMED)
{
    QList<ClauApunt> apunts;
    const Result<> llegits = c.recorreEnFlux(
        "Select CodiBanc, NumApunt From MovimentsFinancersDetall "
        "Where idMED = ? Order By CodiBanc, NumApunt",
        {idMED}, [&apunts](const QSqlQuery& q) {
            apunts.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
        });
    if (!llegits) return llegits.failure();
    return apunts;
}
