#pragma once

#include "moviments/ExportacioMoviments.h"

#include <QVariantList>

class Dialegs;
class Sessio;

// The export's window side (moviments_ui): what the checks and the workbook's
// making refuse is shown with the error icon, then how it ended. Logic takes
// PreparaExportacio and ExportaMovimentsLlibre, which hand back the refusal.

// PreparaExportacio showing the refusal; nullopt after it.
std::optional<ConsultaExportacio> PreparaExportacio(Connexio& c, Dialegs& d, const Rellotge& r,
                                                    const FiltresExportacio& f);

// ExportaMovimentsLlibre showing a refusal, then the notices. The workbook's
// path, or empty when none was made.
QString ExportaMovimentsExcel(Sessio& s, const QString& sql, const QVariantList& valors,
                              bool costatCedent);
