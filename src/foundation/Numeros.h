#pragma once

#include "db/Import.h"
#include "platform/Regional.h" // LlegeixNumero, FormataNumero
#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <type_traits>

// Kinds of ValorIncorrecte; add SenseMissatge to check without telling the user.
enum TipusNumero {
    EnterPositiu = 0,
    Percentatge = 1,
    Qualsevol = 2,
    Enter = 3,
    SenseMissatge = 100
};

// The number the text holds when it is a number of the kind (the silent mark
// aside); nullopt otherwise.
std::optional<double> NumeroDelTipus(const QString& text, int tipus);

// The code a key column of whole numbers takes, as typed: a whole number of
// 0 or more within the column's range, so "007" is 7; nullopt for any other
// text.
std::optional<qint32> CodiNumeric(const QString& text);

// The number a stored text starts with (a counter's value): blanks skipped,
// a sign, digits, and a point as the decimal separator (whatever follows is
// ignored): " 7.5x" reads 7.5. nullopt when the text does not start with a
// number. What a user types is read by RespostaEnter or NumeroDelTipus.
std::optional<double> NumeroInicial(const QString& text);
// The same, as a code is read from it: to the nearest whole number with
// halves going to the even one: " 7.5x" reads 8, "6.5" reads 6. nullopt also
// for a number no whole number holds.
std::optional<qint64> EnterInicial(const QString& text);

inline const QString MissatgeValorIncorrecte = QStringLiteral("Valor incorrecto");

// The answer to an input box that offers a stored value to change: a blank
// answer changes nothing (nullopt); any amount is taken, every form of zero
// ("0", "0,00", "-0") setting zero; an answer that is no number ("125.5",
// "12abc") is refused with NumeroRefusat, which names it, and so is one of
// more decimals than an amount keeps ("1,23456"), never rounded unseen.
Result<std::optional<Import>> RespostaImport(const QString& resposta);
// The same for a percentage, which is refused also outside 0 to 100, with a
// message of its own.
Result<std::optional<double>> RespostaPercentatge(const QString& resposta);
// Why a typed text that is no number was refused, naming it as typed.
Failure NumeroRefusat(const QString& text);
// Why a text typed in a window's amount box is no amount, naming it, for the
// box's own refusal to go on with: "el valor «0.5» no es un número válido",
// "el valor «100.000.000.000» está fuera de límites". Empty for an amount
// and for an empty box, whose refusal says enough.
QString MotiuImportRefusat(const QString& text);
// The answer to an input box that asks for a whole number (an account, a
// year, a risk), read by EnterTeclejat: nullopt for a blank answer, and an
// answer that is no whole number ("12abc", "7.5", "7,5") refused, named.
Result<std::optional<qint64>> RespostaEnter(const QString& resposta);

// The number the text holds when it is a number of the kind; else the
// failure "Valor incorrecto". The text is left trimmed. (The silent mark only
// matters to ValorIncorrecte.)
Result<double> ComprovaNumero(QString& text, int tipus);

// To the cent, an exact half towards plus infinity: 0,125 -> 0,13 and
// -0,125 -> -0,12 (Arrodoniment::Centim). The variable holds the rounded value
// afterwards. The amount is exact, so a half is a half: 1,005 -> 1,01.
Import ArrodoneixDosDecimals(Import& import);
Import ArrodoneixDosDecimals(Import&& import);

// The amount a double from outside stands for (a workbook's cell, a REAL),
// at the four decimals amounts are stored with (Arrodoniment::DeuMilesima).
// Throws ErrorImport for a double that is no amount (NaN, beyond the range).
Import ArrodoneixQuatreDecimals(double valor);

// Not Null and not blank; a zero is a value.
bool TeValor(const QVariant& valor);
