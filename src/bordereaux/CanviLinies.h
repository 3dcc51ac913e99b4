#pragma once

#include "db/Import.h"
#include "db/Result.h"

#include <QVariant>
#include <functional>
#include <optional>

class Connexio;
class RowSet;
class Sessio;
struct LiniaFallida;

// What the user does to a bordereau's stored lines while checking them
// against the cedent's statement: verify, un-verify, state another received
// amount, delete. Each changed line is saved with its history under
// "BordersMoviments".

// Runs `feina` under a savepoint of its own: what it did is undone alone
// when it fails, and the transaction around stays usable on both engines.
Result<> SotaPunt(Connexio& c, const std::function<Result<>()>& feina);

// Opens the line (idBorder, idMED) as stored, lets `canvia` set its fields
// and saves it.
Result<> CanviaLinia(Sessio& s, const QVariant& idBorder, const QVariant& idMED,
                     const std::function<void(RowSet&)>& canvia);

// The marked lines verified, in one transaction, each under its savepoint:
// a line the engine refuses is left as it was and the others are verified.
// A failure of the transaction itself verifies none.
Result<QList<LiniaFallida>> VerificaLinies(Sessio& s, const QVariant& idBorder,
                                           const QVariantList& idMEDs);

// A received amount the user may state, by the grid column that shows it:
// its input box's prompt, its field, the expected amount it is compared with
// and the difference kept beside it.
struct RebutEditable {
    int columna;
    const char* pregunta;
    const char* camp;
    const char* pendent;
    const char* diferencia;
};
// The received amount of grid column 16, 20 or 32; nullptr for any other.
const RebutEditable* RebutDeColumna(int columna);

// The answer of the input box: the number it begins with in the Spanish form
// ("600,50", "1.234,56", "12abc" reads 12); nullopt when it begins with none.
std::optional<Import> LlegeixResposta(const QString& resposta);

// The received amount stated, its difference from the expected one beside it.
Result<> CanviaRebut(Sessio& s, const QVariant& idBorder, const QVariant& idMED,
                     const RebutEditable& rebut, Import valor);

// The marked lines deleted, all of them or none.
Result<> EsborraLinies(Connexio& c, const QVariant& idBorder, const QVariantList& idMEDs);
