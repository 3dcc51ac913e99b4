#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QString>
#include <array>

class Connexio;
struct DadesConfiguracio;

// The folders the generated documents are written to: a base folder, whether
// a folder per year goes under it, and one sub-folder per kind of document.
// They are stored ready to be joined: the base ends with "/", a sub-folder is
// empty or ends with "/", and starts with "/" exactly when the year is added.

struct Subcarpeta {
    const char* parametre; // the key of `Configuracio`
    QString DadesConfiguracio::*valor;
    const char* titol; // the caption of its box
};

// The fourteen sub-folders in the order they are shown and saved.
extern const std::array<Subcarpeta, 14> Subcarpetes;

QString NormalitzaCarpetaBase(const QString& base);
QString NormalitzaSubcarpeta(const QString& subcarpeta, bool afegirAny);

// Reads the sixteen keys into `config` as stored, trimmed, a missing key
// empty (or off); leaves `config` as it was and hands back the failure when
// `Configuracio` cannot be read.
Result<> LlegeixCarpetesDocuments(Connexio& c, DadesConfiguracio& config);

// Writes the sixteen keys from `nous`, all of them or none, in one
// transaction. Only then do the program-wide values in `config` take them,
// as stored (a value longer than its column is cut). When they were not
// saved, the failure is handed back and also put into `avisos` with the kind
// it is shown with: plain for a key, an error for the transaction.
Result<> GravaCarpetesDocuments(Connexio& c, DadesConfiguracio& config,
                                const DadesConfiguracio& nous, Notices& avisos);
