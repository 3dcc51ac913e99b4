#pragma once

#include "BaseDadesProva.h"
#include "ProvaFinestres.h"
#include "ServeisProva.h"
#include "foundation/Sessio.h"

#include <QStringList>
#include <QVariantList>

// A session over a fresh database, logged in with the given rights and the
// change history read as after the login.
struct ProvaMestres : AmbSessio {
    explicit ProvaMestres(const QString& accessos = QString(13, 'E'));

    Connexio& c() { return db.connexio(); }
    qint64 compta(const QString& sql, const QVariantList& valors = {});
    // Runs the statements, failing the test at the first that fails.
    void executa(const QStringList& sentencies);
};

// Presses cmbBorrar and answers yes. With `taulaQueUsa` the delete is refused
// naming that table and the row of `taula` stays; without it the user is asked
// and the row, whose key is `clau`, goes with its history.
void comprovaEsborrat(ProvaMestres& p, QWidget& w, const QString& taula, const QString& clau,
                      const QString& taulaQueUsa);
