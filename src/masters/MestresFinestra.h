#pragma once

#include "masters/Mestres.h"

class QLineEdit;
class QWidget;

// What the master-data windows share: their boxes and the delete of a row
// that other rows may still name.

// The text box `txtFields_<index>` of a master window, taking at most `longitud`
// characters.
QLineEdit* CaixaText(QWidget* pare, int index, int longitud);
// The same, or the notes box (a memo) when `longitud` is 0.
QWidget* CaixaCamp(QWidget* pare, int index, int longitud);

// The delete of the current row as the master windows do it: a row that a
// table of `refs` names is refused with a message that says which table; any
// other is deleted (EsborraNoUsat) once the user agrees. False when nothing
// was deleted, after the message.
bool EsborraSiNoUsat(Sessio& s, RowSet& rs, const QString& nomTaula, const QString& campClau,
                     const QList<Referencia>& refs, const EsborraDependents& dependents = {});
