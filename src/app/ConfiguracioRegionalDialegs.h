#pragma once

class Dialegs;
class QLocale;

// True when the locale suits euros; otherwise tells the user (an error) and
// returns false. For windows only.
bool ComprovaConfiguracioRegional(const QLocale& locale, Dialegs& d);
