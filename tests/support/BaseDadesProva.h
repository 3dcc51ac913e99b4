#pragma once

#include "db/Connexio.h"

#include <QTemporaryDir>
#include <memory>

// A fresh database for one test, on the engine that DOVREL_TEST_ENGINE names
// ("sqlite", the default, or "postgres", reached through DOVREL_PG_HOST,
// DOVREL_PG_PORT and DOVREL_PG_USER). Each database is a copy of one made per
// process from the program's structure and template rows.
class RowSet;
class Sessio;

class BaseDadesProva {
public:
    BaseDadesProva();
    ~BaseDadesProva();

    static Motor motor();
    // False, with the reason, when the engine cannot be reached here.
    static bool disponible(QString* why);

    bool ok() const { return bool(connexio_); }
    QString error() const { return error_; }
    Connexio& connexio() { return *connexio_; }
    const ParametresConnexio& parametres() const { return params_; }
    // Another connection to the same database, as another user would have.
    std::unique_ptr<Connexio> altra() const;

private:
    ParametresConnexio params_;
    QTemporaryDir dir_;
    std::unique_ptr<Connexio> connexio_;
    QString error_;
};

// Runs the statement, failing the test when it fails.
void ExecutaSQL(Connexio& c, const QString& sql, const QVariantList& valors = {});
// The rows of a query, positioned before the first; a query that fails fails
// the test and gives no rows.
QSqlQuery ConsultaProva(Connexio& c, const QString& sql, const QVariantList& valors = {});
// First column of the first row (an invalid value when there is none); a read
// that fails fails the test.
QVariant ValorProva(Connexio& c, const QString& sql, const QVariantList& valors = {});
// The parameter as stored, or `perDefecte` when it has no row; a read that
// fails fails the test.
QString ParametreProva(Connexio& c, const QString& nom, const QString& perDefecte);
// First column of the first row as a whole number (0 when none or Null); a
// read that fails fails the test.
qint64 EnterProva(Connexio& c, const QString& sql, const QVariantList& valors = {});
// Loads the audited tables into the session, failing the test when they
// cannot be read; a fixture's constructor goes on.
void CarregaHistoricProva(Sessio& s);
// Reads the rows, failing the test when they cannot be read; a fixture's
// constructor goes on, so that what it builds stays whole.
void ObreFiles(RowSet& rs);

// In initTestCase: skips the test on an engine that is not there, except in CI,
// where a missing engine fails.
#define DOVREL_REQUIRE_ENGINE()                                                                    \
    do {                                                                                           \
        QString why_;                                                                              \
        if (!BaseDadesProva::disponible(&why_)) {                                                  \
            if (qEnvironmentVariable("CI") == "true")                                              \
                QFAIL(qPrintable("Database engine not available in CI: " + why_));                 \
            QSKIP(qPrintable("Database engine not available: " + why_));                           \
        }                                                                                          \
    } while (0)
