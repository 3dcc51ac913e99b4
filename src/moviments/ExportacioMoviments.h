#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QStringList>
#include <array>
#include <optional>

class Connexio;
class Rellotge;

// The filters of the movement-line export, as its window holds them. A frame
// of "Todos"/"Uno" is an optional: nullopt for "Todos", the typed text for "Uno".
struct FiltresExportacio {
    // The kinds of "Tipo Compañía", in the order of its options.
    enum TipusCia { Cedent, Productor, Reasseguradora, Proveidor };
    // The frames of dates: the movement's start, then those ticked to filter.
    enum Dates { Inici, Sinistre, Validacio, Venciment, NombreDates };

    // 0 exports in any status; 1 the lines pending in bordereaux, with no status.
    int Tipus = 0;
    // Each frame's two boxes as typed, "dd/mm/yyyy".
    std::array<QString, 2 * NombreDates> dates;
    // Whether a frame's "Filtrar" is ticked; the movement's start always filters.
    std::array<bool, NombreDates> filtra{};
    QString tipusContracte = QStringLiteral("Todos");
    std::optional<QString> numGeneral, contracte, ram, referencia, companyia, contraria,
        tipusMoviment;
    TipusCia tipusCia = Cedent;
    // The positions of the "Desde:" and "Hasta:" lists of the own side's
    // "Estado" frame, then of the counterpart's.
    std::array<int, 4> estats{0, 6, 0, 6};
    // "Todas" (-1), or the settlement type `TipusLiquidacio` chosen.
    int tipusLiquidacio = -1;

    // The window's defaults: every date frame from 01/01/1980 to 31/12/2051.
    FiltresExportacio();
};

// The workbook's amounts are signed for the cedent side with the cedent and
// the producing intermediary, for the reinsurer side otherwise.
bool CostatCedent(FiltresExportacio::TipusCia tipus);

// The export's query and the side its amounts are signed for.
struct ConsultaExportacio {
    Sentencia sentencia;
    bool costatCedent = true;
};

// Runs the export's checks in their order and stops at the first that fails,
// refused with its message (or the engine's, when a look-up cannot run);
// otherwise builds the query: the listing's own, followed by the filters'
// conditions with every typed value bound.
Result<ConsultaExportacio> PreparaExportacio(Connexio& c, const Rellotge& r,
                                             const FiltresExportacio& f);
