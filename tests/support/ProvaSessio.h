#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// A session over a fresh database, logged in as ADMIN with the given rights
// and the change history read as after the login. The test's own statements
// go on the database's first connection, the windows' on the session's.
struct ProvaSessio : AmbBaseDades, ServeisProva {
    explicit ProvaSessio(const QString& accessos = QString(13, 'E'));

    Connexio& c() { return db.connexio(); }
    qint64 compta(const QString& sql, const QVariantList& valors = {});
    QVariant valor(const QString& sql, const QVariantList& valors = {});
    // Runs the statement, failing the test when it fails.
    void executa(const QString& sql, const QVariantList& valors = {});
};
