#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class Connexio;
class Dialegs;
class RowSet;

// Single-row reads and writes shared by every window: named parameters of
// `Configuracio`, the add, save and delete steps on a row set with their
// standard messages, a one-value count and the caption of a field name.

// The stored value as it stands (" " for a value saved blank, "" for Null), or
// the default when there is no such parameter or the table cannot be read.
QVariant LlegeixParametre(Connexio& c, const QString& nom, const QVariant& perDefecte);

// Creates or updates the parameter. A value longer than the column is cut (the
// caller's variable receives the cut value); a blank value is stored " ".
// False, after the save's message, when it could not be saved.
bool GravaParametre(Connexio& c, Dialegs& d, const QString& nom, QString& valor);

// The question asked before a delete, and the message of a delete that failed
// with the database's error, as every delete of the program shows them.
inline const QString PreguntaEsborrar =
    QStringLiteral("¿Seguro que quiere eliminar este registro?");
QString MissatgeNoEsborrat(const QString& error);

// Starts a new row, asking whether to retry when that fails. False when the
// user gave up: no row was added and the caller must not go on filling one.
bool AfegeixRegistre(RowSet& rs, Dialegs& d);

// Saves the current row's pending changes; on failure shows the error, drops
// the pending changes and returns false.
bool GravaRegistre(RowSet& rs, Dialegs& d);
bool EsborraRegistre(RowSet& rs, Dialegs& d);
// Asks first; a deleted row leaves the row set re-read.
bool EsborraAmbConfirmacio(RowSet& rs, Dialegs& d);

// First column of the first row as a whole number; 0 when none or Null.
qint64 ValorEnterSQL(Connexio& c, const QString& sql, const QVariantList& valors = {});

// The caption of a field name, or the name itself when it has none.
QString TraduccioCamp(Connexio& c, const QString& nomCamp);
