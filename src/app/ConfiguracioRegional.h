#pragma once

#include "platform/Result.h"

#include <QLocale>
#include <QString>

// The six items of a locale that amounts in euros depend on, as text, in the
// order they are checked. The two layouts carry the codes the regional
// settings give them: positive "3" is number, blank, symbol; negative "8" is
// minus, number, blank, symbol. A layout without a code reads as empty.
struct ElementsRegionals {
    QString simbolMoneda;
    QString separadorDecimal;
    QString separadorMilers;
    QString decimalsMoneda;
    QString formatNegatiu;
    QString formatPositiu;
};

ElementsRegionals LlegeixElementsRegionals(const QLocale& locale);

// Whether the locale suits euros; the message to show, as an error, when not.
Result<> ComprovaRegional(const QLocale& locale);
