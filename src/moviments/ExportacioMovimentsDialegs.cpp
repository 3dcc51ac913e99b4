/*
 * Wraps two calls that return a Result, so that a refusal goes to the dialogs and the caller gets
 * only a plain value.
 */
#include "ExportacioMovimentsDialegs.h"

#include "foundation/Sessio.h"
#include "moviments/ExportaMoviments.h"
#include "platform/Dialegs.h"

std::optional<ConsultaExportacio> PreparaExportacio(Connexio& c, Dialegs& d, const Rellotge& r,
                                                    const FiltresExportacio& f)
{
    Result<ConsultaExportacio> consulta = PreparaExportacio(c, r, f);
    if (consulta) return std::move(consulta.value());
    d.error(consulta.failure().message());
    return std::nullopt;
}

QString ExportaMovimentsExcel(Sessio& s, const QString& sql, const QVariantList& valors,
                              bool costatCedent)
{
    const Result<ExportacioFeta> feta = ExportaMovimentsLlibre(s, sql, valors, costatCedent);
    if (!feta) {
        s.dialegs.error(feta.failure().message());
        return {};
    }
    // The notices are shown only once the workbook exists; after a refusal the empty path goes
    // back without them.
    s.dialegs.mostra(feta->avisos);
    return feta->cami;
}
