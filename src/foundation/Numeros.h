#pragma once

#include "platform/Regional.h" // LlegeixNumero, FormataNumero

#include <QString>
#include <QVariant>
#include <optional>

class Dialegs;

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

// True when the text is not a number of the kind ("Valor incorrecto" is shown
// for kinds below 100). The text is left trimmed.
bool ValorIncorrecte(QString& text, int tipus, Dialegs& d);

// The hundredfold rounded to the nearest whole number, an exact half towards
// plus infinity, over a hundred: 0.125 -> 0.13, -0.125 -> -0.12. The variable
// holds the rounded value afterwards.
double ArrodoneixDosDecimals(double& import);
double ArrodoneixDosDecimals(double&& import);

// To the four decimals that amounts are stored with, so that a computed amount
// compares equal to the stored one on both engines; never -0.
double ArrodoneixQuatreDecimals(double import);

// Not Null and not blank; a zero is a value.
bool TeValor(const QVariant& valor);
