#pragma once

#include "EntradaMoviment.h"
#include "db/Import.h"

#include <QDate>
#include <optional>

class Connexio;
class Dialegs;

// The checks of the movement editor's save, in their order, and the values
// they let through.

// The box holds no date at all: blanks, or the bare mask "__/__/____".
bool DataBuida(const QString& text);

// Check 1: a claim date typed that is no date shows "Fecha siniestro
// incorrecta" and stops the save, whatever else it would do.
bool ComprovaDataSinistre(const EntradaMoviment& e, Dialegs& d);

// What a full save writes, read from the boxes once: the value checked is the
// value stored. An empty optional date is an invalid QDate.
struct ValorsMoviment {
    QDate DataInicial, DataFinal, DataValidacio, DataSinistre, DataVencimentPagament;
    Import ImportTotal, ImportCarrecContracte, SumaAssegurada;
};

// Checks 3 to 10: each failed check shows its message and the checking goes on,
// except a due date that is no date, which stops before the amounts. nullopt
// when any failed.
std::optional<ValorsMoviment> ComprovaMoviment(const EntradaMoviment& e, Connexio& c, Dialegs& d);
