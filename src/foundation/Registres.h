#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Connexio;
class RowSet;

// Single-row reads and writes shared by every window: named parameters of
// `Configuracio`, the add, save and delete steps on a row set, a one-value
// count and the caption of a field name.

// The stored value as it stands (" " for a value saved blank, "" for Null);
// nullopt when there is no such parameter, a failure when `Configuracio`
// cannot be read.
Result<std::optional<QString>> Parametre(Connexio& c, const QString& nom);
// The same with a default for a missing parameter; still the failure when
// `Configuracio` cannot be read.
Result<QString> Parametre(Connexio& c, const QString& nom, const QString& perDefecte);

// Creates or updates the parameter. A value longer than the column is cut (the
// caller's variable receives the cut value); a blank value is stored " ".
Result<> DesaParametre(Connexio& c, const QString& nom, QString& valor);

// The question asked before a delete, and the message of a delete that failed
// with the database's error, as every delete of the program shows them.
inline const QString PreguntaEsborrar =
    QStringLiteral("¿Seguro que quiere eliminar este registro?");
QString MissatgeNoEsborrat(const QString& error);

// Starts a new row; when that fails, asks through `reintenta` (the reason in
// the question) whether to try again. False when the user gave up, having
// been told why: no row was added and the caller must not go on filling one.
[[nodiscard]] bool AfegeixRegistre(RowSet& rs, const Asks& reintenta);

// Saves the current row's pending changes; on failure drops them and hands
// back why.
Result<> GravaRegistre(RowSet& rs);
// Deletes the current row; on failure drops the pending changes and hands
// back the database's failure (shown as MissatgeNoEsborrat says).
Result<> EsborraRegistre(RowSet& rs);

// First column of the first row as a whole number; 0 when none or Null, the
// failure when the statement fails.
Result<qint64> ValorEnterSQL(Connexio& c, const QString& sql, const QVariantList& valors = {});

// The caption of a field name, or the name itself when NomCamps has none for
// it; the failure when NomCamps cannot be read. Read once per connection: a
// failed read is not kept, the next one asks again.
Result<QString> LlegeixTraduccioCamp(Connexio& c, const QString& nomCamp);
// The same for a label or a title, where the name itself stands in also for
// a caption that cannot be read.
QString TraduccioCamp(Connexio& c, const QString& nomCamp);
