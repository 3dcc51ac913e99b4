#pragma once

#include <QString>

class Connexio;
class Dialegs;
class RowSet;

// The shared add, save and delete steps of Registres.h that tell the user
// themselves, with the program's standard messages, over the forms that hand
// their failure back. For windows only: logic asks through an Asks and hands
// back a Failure.

// False, after the save's message, when the parameter could not be saved.
bool GravaParametre(Connexio& c, Dialegs& d, const QString& nom, QString& valor);

// Asks whether to retry when a row cannot be added; false when the user gave up.
bool AfegeixRegistre(RowSet& rs, Dialegs& d);

// On failure shows the error, drops the pending changes and returns false.
bool GravaRegistre(RowSet& rs, Dialegs& d);
bool EsborraRegistre(RowSet& rs, Dialegs& d);
// Asks first; a deleted row leaves the row set re-read.
bool EsborraAmbConfirmacio(RowSet& rs, Dialegs& d);
