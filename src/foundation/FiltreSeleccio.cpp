/*
 * Presets the shared filter before a dialog opens. Fields that a method does not set keep what the
 * previous dialog left in them.
 */
#include "FiltreSeleccio.h"

#include "platform/Regional.h"

namespace {

const QString IniciPeriode = QStringLiteral("01/01/2000");

} // namespace

void FiltreSeleccio::preparaBorders(const QDate& avui)
{
    FiltreDataInicial = IniciPeriode;
    FiltreDataFinal = FormataData(avui);
    FiltreCodiContracte.clear();
}

void FiltreSeleccio::preparaLiquidacions(const QDate& avui)
{
    // Preparat differs from Cancellat, so continua() is true from here on.
    ResultatFiltre = Preparat;
    FiltreDataInicial = IniciPeriode;
    FiltreDataFinal = FormataData(avui);
    FiltreTipusContracte = TotsElsTipus;
    FiltreCodiRam.clear();
    FiltreCodiContracte.clear();
    FiltreDataBorder.clear();
}
