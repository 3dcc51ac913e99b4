/*
 * Turns typed or stored text into numbers and amounts, and rounds amounts. NumeroDelTipus holds
 * the rules for each kind, and CodiNumeric and ComprovaNumero go through it; NumeroInicial instead
 * takes the number a text starts with, which EnterInicial then rounds. The Resposta functions trim
 * an answer, keep a blank one apart from a zero, and give a failure naming the text they refuse.
 */
#include "Numeros.h"

#include "platform/Regional.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

std::optional<double> NumeroDelTipus(const QString& text, int tipus)
{
    const std::optional<double> x = LlegeixNumero(text);
    if (!x || tipus >= 2 * SenseMissatge || tipus < 0) return x; // other kinds take any number
    const bool whole = std::trunc(*x) == *x;
    // The remainder drops the silent mark: 103 is checked as 3, Enter.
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

std::optional<qint32> CodiNumeric(const QString& text)
{
    const std::optional<double> n = NumeroDelTipus(text.trimmed(), EnterPositiu);
    // Tested as a double before the cast, since converting a value beyond qint32 is undefined:
    // 2147483648 gives nullopt.
    if (!n || *n > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(*n);
}

std::optional<double> NumeroInicial(const QString& text)
{
    // Needs a digit before or after the point, so "5." and ".5" match and a lone sign or point
    // does not; "1,5" stops at the comma and reads 1.
    static const QRegularExpression inici(
        QStringLiteral("^\\s*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+))"));
    const QRegularExpressionMatch m = inici.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toDouble();
}

std::optional<qint64> EnterInicial(const QString& text)
{
    const std::optional<double> n = NumeroInicial(text);
    if (!n) return std::nullopt;
    const double x = std::nearbyint(*n);
    // Negated so that NaN would be refused too; the bound lies under 2 to the 53rd, where a double
    // holds whole numbers exactly.
    if (!(std::fabs(x) < 9.0e15)) return std::nullopt;
    return qint64(x);
}

Result<double> ComprovaNumero(QString& text, int tipus)
{
    text = text.trimmed();
    if (const std::optional<double> n = NumeroDelTipus(text, tipus)) return *n;
    return Failure(MissatgeValorIncorrecte);
}

namespace {

// The decimals a typed number holds that change its value: "1,2300" holds two.
qsizetype decimalsSignificatius(const QString& teclejat)
{
    const std::optional<QString> c = NumeroTeclejat(teclejat);
    const qsizetype punt = c ? c->indexOf('.') : -1;
    if (punt < 0) return 0;
    qsizetype fi = c->size();
    // For "1.2300" the point is at 1 and fi goes from 6 to 4, leaving 4 - 1 - 1 = 2; "5.000" stops
    // just after the point and gives 0.
    while (fi > punt + 1 && c->at(fi - 1) == '0')
        --fi;
    return fi - punt - 1;
}

} // namespace

Result<std::optional<Import>> RespostaImport(const QString& resposta)
{
    const QString text = resposta.trimmed();
    if (text.isEmpty()) return std::optional<Import>();
    const std::optional<Import> valor = Import::llegeix(text);
    if (!valor) return NumeroRefusat(resposta);
    if (decimalsSignificatius(text) > Import::Decimals)
        return Failure(QStringLiteral("El valor «%1» tiene más de cuatro decimales").arg(text));
    return valor;
}

Result<std::optional<qint64>> RespostaEnter(const QString& resposta)
{
    const QString text = resposta.trimmed();
    if (text.isEmpty()) return std::optional<qint64>();
    const std::optional<qint64> valor = EnterTeclejat(text);
    if (!valor)
        return Failure(QStringLiteral("El valor «%1» no es un número entero válido").arg(text));
    return valor;
}

Result<std::optional<double>> RespostaPercentatge(const QString& resposta)
{
    const Result<std::optional<Import>> valor = RespostaImport(resposta);
    if (!valor) return valor.failure();
    // A blank answer leaves before the amount inside is read; the limits are then compared as
    // amounts, 10000 cents being 100.
    if (!*valor) return std::optional<double>();
    if (**valor < Import() || **valor > Import::deCentims(100 * 100))
        return Failure(
            QStringLiteral("El valor «%1» no es un porcentaje válido").arg(resposta.trimmed()));
    return std::optional<double>((*valor)->aDouble());
}

Failure NumeroRefusat(const QString& text)
{
    return Failure(QStringLiteral("El valor «%1» no es un número válido").arg(text.trimmed()));
}

QString MotiuImportRefusat(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || Import::llegeix(t)) return {};
    // Import has already turned the text down, so one that still reads as a number is reported as
    // out of limits.
    if (NumeroTeclejat(t)) return QStringLiteral("el valor «%1» está fuera de límites").arg(t);
    return QStringLiteral("el valor «%1» no es un número válido").arg(t);
}

Import ArrodoneixDosDecimals(Import& import)
{
    import = import.arrodonit(Arrodoniment::Centim);
    return import;
}

Import ArrodoneixDosDecimals(Import&& import)
{
    return import.arrodonit(Arrodoniment::Centim);
}

Import ArrodoneixQuatreDecimals(double valor)
{
    const std::optional<Import> i = Import::deDouble(valor);
    if (!i) throw ErrorImport("El valor no es un importe");
    return *i;
}

bool TeValor(const QVariant& valor)
{
    return valor.isValid() && !valor.isNull() && !valor.toString().trimmed().isEmpty();
}
