/*
 * Shows ComprovaRegional's failure through the caller's dialogs and reduces it to pass or fail.
 */
#include "app/ConfiguracioRegional.h"

#include "platform/Dialegs.h"

bool ComprovaConfiguracioRegional(const QLocale& locale, Dialegs& d)
{
    const Result<> euros = ComprovaRegional(locale);
    if (!euros) d.mostra(euros.failure());
    return euros.ok();
}
