/*
 * Fills in the session's connection, rights and user before CarregaHistoricProva receives it; the
 * statement helpers just pass c() on to the shared SQL functions, keeping the test's statements
 * off the session's connection.
 */
#include "ProvaSessio.h"

#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QTest>

ProvaSessio::ProvaSessio(const QString& accessos)
{
    sessio.ConnexioBD = db.altra();
    sessio.AccessosPerfil = accessos;
    sessio.CodiUsuariActual = "ADMIN";
    CarregaHistoricProva(sessio);
}

qint64 ProvaSessio::compta(const QString& sql, const QVariantList& valors)
{
    return EnterProva(c(), sql, valors);
}

QVariant ProvaSessio::valor(const QString& sql, const QVariantList& valors)
{
    return ValorProva(c(), sql, valors);
}

void ProvaSessio::executa(const QString& sql, const QVariantList& valors)
{
    ExecutaSQL(c(), sql, valors);
}
