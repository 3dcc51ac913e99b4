#pragma once

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/Estructura.h"

#include <QStringList>

// Runs each statement up to the first that fails: its error and statement,
// or nothing when all ran.
QString Executa(Connexio& c, const QStringList& sql);

// A table dropped and made again as `t` says, with its indexes.
QStringList RecreaTaula(Motor motor, const Taula& t);

// The program's structure made older: a table without its primary key and
// rows in it, the three-column foreign key of another missing, a plain index
// of several columns missing, and a table the template does not have, with a
// key, a foreign key to a template table and an index of its own.
QString EstructuraAntiga(Connexio& c);

// A small template of its own, from its schema text.
Esquema EsquemaProva(const QString& text);

// The live structure, read or failing the test.
EstructuraBD LlegeixViva(Connexio& c);

// A comparable account of every table's columns and keys, to tell whether a
// structure changed at all.
QStringList Empremta(const EstructuraBD& e);

// The lines of an upgrade log that report an error.
QStringList LiniesError(const QStringList& log);

// The window's list of refused changes without the line of each one's
// reason; and those reasons, in order.
QString SenseMotius(const QString& llista);
QStringList Motius(const QString& llista);
