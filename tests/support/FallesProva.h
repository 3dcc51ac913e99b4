#pragma once

class Connexio;
class QString;
class ScriptedDialegs;

// Failures made at the database or the disk, for the tests that show one
// reaching the user instead of a success or an empty result.

// From now on the engine refuses `operacio` ("INSERT", "UPDATE" or "DELETE")
// on `taula` for the rows that meet `condicio` (on NEW for an insert or an
// update, OLD for a delete; empty: every row), with `text` as its own
// message: a trigger, on either engine. One per table and operation.
void RefusaEscriptura(Connexio& c, const QString& taula, const QString& operacio,
                      const QString& condicio, const QString& text);

// The table is gone, and every read of it fails from now on, also one that
// PostgreSQL holds prepared (its plans follow the table itself, so renaming
// it would fail nothing). CASCADE on PostgreSQL takes the views that read it.
void TallaLectura(Connexio& c, const QString& taula);

// From now on a read of the table fails with `text` when it reaches a row
// that meets `condicio`, after the rows it read before it: a read cut short
// half-way, as a server that stops answering leaves it. The table becomes a
// view over its rows; the reads must run on `c` (on SQLite the failure is a
// function of that connection) and must not have been prepared before.
void TallaLecturaA(Connexio& c, const QString& taula, const QString& condicio, const QString& text);

// The one message shown is the engine's error about that table, with the
// error icon.
void comprovaFallidaTaula(const ScriptedDialegs& d, const QString& taula);

// Nothing can be written under the folder `cami` from now on, by root
// either: a file stands where the folder would be made. False when the file
// could not be made.
bool BloquejaCarpeta(const QString& cami);
