#include "Numeros.h"

#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <cmath>

std::optional<double> NumeroDelTipus(const QString& text, int tipus)
{
    const std::optional<double> x = LlegeixNumero(text);
    if (!x || tipus >= 2 * SenseMissatge || tipus < 0) return x; // other kinds take any number
    const bool whole = std::trunc(*x) == *x;
    switch (tipus % SenseMissatge) {
    case Percentatge:
        return *x > 100 || *x < 0 ? std::nullopt : x;
    case EnterPositiu:
        return !whole || *x < 0 ? std::nullopt : x;
    case Enter:
        return whole ? x : std::nullopt;
    default:
        return x;
    }
}

bool ValorIncorrecte(QString& text, int tipus, Dialegs& d)
{
    text = text.trimmed();
    const bool wrong = !NumeroDelTipus(text, tipus);
    if (wrong && tipus < SenseMissatge) d.missatge("Valor incorrecto", Dialegs::Icona::Error);
    return wrong;
}

double ArrodoneixDosDecimals(double& import)
{
    // Kept step by step in double precision: an amount whose hundredfold lies
    // just below a half rounds down (1.005 -> 1.00), as the stored amounts have
    // always been rounded.
    double y = import * 100.0;
    const double n = std::nearbyint(y); // ties to even
    if (y - n == 0.5) y += 0.5;
    import = std::nearbyint(y) / 100.0;
    if (import == 0.0) import = 0.0; // no negative zero
    return import;
}

double ArrodoneixDosDecimals(double&& import)
{
    double v = import;
    return ArrodoneixDosDecimals(v);
}

double ArrodoneixQuatreDecimals(double import)
{
    return std::round(import * 10000) / 10000 + 0.0;
}

bool TeValor(const QVariant& valor)
{
    return valor.isValid() && !valor.isNull() && !valor.toString().trimmed().isEmpty();
}
