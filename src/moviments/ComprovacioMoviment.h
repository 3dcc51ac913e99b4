#pragma once

#include "EntradaMoviment.h"
#include "db/Import.h"
#include "platform/Result.h"

#include <QDate>
#include <optional>

class Connexio;

// The checks of the movement editor's save, in their order, and the values
// they let through.

// The box holds no date at all: blanks, or the bare mask "__/__/____".
bool DataBuida(const QString& text);

// What a save writes, read from the boxes once: the value checked is the
// value stored. An empty optional date is an invalid QDate; the flow is
// false ("Cedente --> Reaseguradora") while neither option is chosen.
struct ValorsMoviment {
    QDate DataInicial, DataFinal, DataValidacio, DataSinistre, DataVencimentPagament;
    Import ImportTotal, ImportCarrecContracte, SumaAssegurada;
    QString Tipus, TipusBorder, TipusComunicacio, TipusAcumulacio, FormaPagament, Concepte,
        Referencia, ConcepteCostos, ReferenciaSinistre, Observacions;
    bool Corretatge = false, ComisioSubAgent = false, EsLiquida = false, Anulat = false,
         CalFerSuplements = false, CanviSigne = false, ImportTotalSuma = false,
         SumaAsseguradaSuma = false, VeureDesglos = false;
    int TipusLiquidacio = 0;
};

// The checks of a full save, each failed one told and the checking going on,
// except two that stop it: a claim date typed that is no date stops at once
// ("Fecha siniestro incorrecta"), a due date that is no date stops before the
// amounts. A movement that may no longer change (`nomesNoEconomics`) keeps
// its economic values, and only its claim date is checked. Refused, the
// failure holds the message of every check that failed, in order, and the
// field of the first (of the movement's period, its first date at fault); or
// it is the engine's, with its code, when the movement types cannot be read.
// An amount box whose text is no amount is told with that text and why
// (MotiuImportRefusat); the charged amount left empty is not told while the
// total, which would have filled it, is refused.
Result<ValorsMoviment> ComprovaMoviment(Connexio& c, const EntradaMoviment& e,
                                        bool nomesNoEconomics = false);
