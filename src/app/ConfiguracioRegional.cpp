/*
 * Reads how a locale writes amounts of money and checks that it is the euro layout the program
 * needs. The layouts are not asked for directly: LlegeixElementsRegionals formats sample amounts
 * of 1 and -1 and recognizes their shape in the lists below.
 */
#include "ConfiguracioRegional.h"

#include <QStringList>

namespace {

// The layouts of amounts by their codes, with "1" for the number, "¤" for the
// symbol and one blank wherever the locale puts any space.
const QStringList FormatsPositius = {"¤1", "1¤", "¤ 1", "1 ¤"};
// A layout's code is its position in the list, so the order must not change.
const QStringList FormatsNegatius = {"(¤1)", "-¤1",  "¤-1",   "¤1-",  "(1¤)", "-1¤",
                                     "1-¤",  "1¤-",  "-1 ¤",  "-¤ 1", "1 ¤-", "¤ 1-",
                                     "¤ -1", "1- ¤", "(¤ 1)", "(1 ¤)"};

int decimals(const QLocale& l)
{
    // "1,00 €" gives 2: the digits after the decimal sign are counted up to the first other
    // character. Without a decimal sign the result is 0.
    const QString u = l.toCurrencyString(1.0);
    const qsizetype punt = u.lastIndexOf(l.decimalPoint());
    int n = 0;
    for (qsizetype i = punt + 1; punt >= 0 && i < u.size() && u.at(i).isDigit(); ++i)
        ++n;
    return n;
}

QString codiFormat(const QLocale& l, double import, const QStringList& formats)
{
    const QString simbol = l.currencySymbol();
    if (simbol.isEmpty()) return {};
    QString t = l.toCurrencyString(import);
    t.replace(simbol, "¤");
    // The number is written with the same decimals as the amount, or it would not be found in it.
    // In a Spanish locale "-1,00 €" becomes "-1,00 ¤", then "-1 ¤", which is code 8.
    t.replace(l.toString(1.0, 'f', decimals(l)), "1");
    t.replace(l.negativeSign(), "-");
    for (QChar& c : t)
        if (c.isSpace()) c = ' ';
    const qsizetype codi = formats.indexOf(t);
    // An unlisted layout gives an empty code, which fails the check in ComprovaRegional.
    return codi < 0 ? QString() : QString::number(codi);
}

} // namespace

ElementsRegionals LlegeixElementsRegionals(const QLocale& l)
{
    return {l.currencySymbol().trimmed(),         l.decimalPoint().trimmed(),
            l.groupSeparator().trimmed(),         QString::number(decimals(l)),
            codiFormat(l, -1.0, FormatsNegatius), codiFormat(l, 1.0, FormatsPositius)};
}

Result<> ComprovaRegional(const QLocale& locale)
{
    const ElementsRegionals e = LlegeixElementsRegionals(locale);
    // Codes 8 and 3 stand for "-1 ¤" and "1 ¤"; all six elements must agree.
    const bool euros = e.simbolMoneda == "€" && e.separadorDecimal == "," &&
                       e.separadorMilers == "." && e.decimalsMoneda == "2" &&
                       e.formatNegatiu == "8" && e.formatPositiu == "3";
    if (euros) return {};
    return Failure("El ordenador no está correctamente configurado para trabajar en euros.\n"
                   "Realice los cambios necesarios en la configuración regional del panel de "
                   "control");
}
