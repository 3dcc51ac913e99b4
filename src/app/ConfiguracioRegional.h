#pragma once

#include <QLocale>
#include <QString>

class Dialegs;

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

// True when the locale suits euros; otherwise tells the user and returns false.
bool ComprovaConfiguracioRegional(const QLocale& locale, Dialegs& d);
