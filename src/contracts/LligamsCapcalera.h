#pragma once

#include "contracts/FitxaContracte.h"
#include "db/RowSetModel.h"
#include "foundation/Mides.h"
#include "platform/Regional.h"

class Binder;
class QTableView;
struct ControlsCapcalera;

// The display formats of the header's bound controls.
inline const QString FormatImport = QStringLiteral("#,##0.00 €");

// Binds the header's boxes, labels and checks to the header's fields, each
// with its display format. A field shown on several pages (ImportPle,
// LimitCobertura, Situacio, …) is bound in every box that shows it.
void LligaCapcalera(Binder& b, const ControlsCapcalera& c);

// A detail tab's grid: its rows, columns with their formats, design widths
// (with the widest figure of a column of figures) and the columns that share
// out its width.
struct GraellaDetall {
    Detall detall;
    QTableView* graella;
    QList<RowSetModel::Columna> columnes;
    QList<AmpladaColumna> amplades;
    RepartimentColumnes repartiment;
};
QList<GraellaDetall> GraellesDetalls(const ControlsCapcalera& c);
