#pragma once

#include "db/Esquema.h"
#include "db/Motor.h"
#include "platform/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Connexio;

// The structure of a database as the upgrade compares it: tables with their
// columns, primary keys, unique and plain indexes and foreign keys. Taken once
// from each database and never refreshed; names are compared without case.

// A unique key or a plain index, its columns in order.
struct Index {
    QString nom;
    QStringList columnes;
    bool unic = false;
    bool restriccio = false; // a UNIQUE constraint of its table, not an index of its own
};

// A foreign key, its columns paired in order with those it refers to.
struct ClauForana {
    QString nom;
    QStringList columnes;
    QString taulaReferida;
    QStringList columnesReferides;
    QString actualitza = "NO ACTION"; // the rules as words
    QString esborra = "NO ACTION";
};

// What the engine says of a live column beyond its class in `Columna`.
struct DetallColumna {
    QString tipus;       // the engine's own type name ("citext", "TEXT")
    QString comprovacio; // PostgreSQL: the check that bounds a text's length
};

// One table: its columns in ordinal order with its primary key (`taula.clau`),
// its other indexes and its foreign keys.
struct TaulaEstructura {
    Taula taula;
    QString nomClau; // the primary key's name; empty when it has none
    QList<Index> indexs;
    QList<ClauForana> foranes;
    QHash<QString, DetallColumna> detalls; // live columns, by lower-case name

    const QString& nom() const { return taula.nom; }
    DetallColumna detall(const QString& columna) const { return detalls.value(columna.toLower()); }
};

class EstructuraBD {
public:
    QList<TaulaEstructura> taules;

    const TaulaEstructura* taula(const QString& nom) const;

    // The program's structure, as the template and every new database have it.
    static EstructuraBD dePrograma(const Esquema& e);
    // The live database's, from the engine's own catalogue, or why it cannot
    // be read (the engine's words, then the query).
    static Result<EstructuraBD> llegeix(Connexio& c);
};

// The keys of a table as comparable words: its primary key, unique keys,
// plain indexes and foreign keys, names aside (SQLite keeps none for keys).
QStringList ClausComparables(const TaulaEstructura& t);

// The differences, in words, between the live structure and the template's
// for the tables the template has: missing tables and columns, columns the
// engine would take as different, keys and indexes. Empty when they agree.
QStringList Diferencies(const EstructuraBD& viva, const EstructuraBD& plantilla, Motor motor);

// Readers of each engine's catalogue.
Result<EstructuraBD> LlegeixEstructuraSQLite(Connexio& c);
Result<EstructuraBD> LlegeixEstructuraPostgres(Connexio& c);
