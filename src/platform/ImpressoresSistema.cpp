/*
 * Asks QPrinterInfo afresh on each call, so nothing is cached between calls.
 */
#include "ImpressoresSistema.h"

#include <QPrinterInfo>

QStringList ImpressoresSistema::noms() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString ImpressoresSistema::perDefecte() const
{
    return QPrinterInfo::defaultPrinterName();
}
