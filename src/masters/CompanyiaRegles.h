#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

class Connexio;
class Dialecte;

// What a company is and what makes one complete: its kinds, its code, the
// checks before a save and the clause a picker hands back.

// One kind of company: its letter, its option button and its caption in the
// window's kind filter.
struct TipusCompanyia {
    QChar lletra;
    int boto;
    const char* filtre;
};

// clang-format off
inline constexpr TipusCompanyia TipusCompanyies[] = {
    {'C', 0, "Cedente"},
    {'R', 1, "Reaseguradora"},
    {'D', 2, "RI Dovrel (Productor)"},
    {'A', 3, "Otras"},
    {'B', 4, "RI Dovrel (Proveedor)"},
};
// clang-format on

// The kind of a letter or of a filter caption; nullptr for any other.
const TipusCompanyia* TipusPerLletra(const QString& lletra);
const TipusCompanyia* TipusPerFiltre(const QString& filtre);
// The captions of the kind filter, "Todas" first.
QStringList FiltresTipus();

inline constexpr int DarrerCodiCompanyia = 99999;

// The code a new company takes: the highest code of five digits + 1, written
// in five digits. Typed codes of another form are not counted, so that they
// never push the generated ones onto used codes. Refused once "99999" is used
// or when the codes cannot be read.
Result<QString> SeguentCodiCompanyia(Connexio& c);

// What the save checks, as the boxes hold it.
struct DadesCompanyia {
    QString TipusCia, Nom, Pais, NomBreu, CompteComptable, CompteComptableCorretatge;
};

// `ComptaDigits`, the length of a ledger account; 0 when it is not a number,
// the failure when it cannot be read (an unreadable database is not 8 digits).
Result<int> DigitsCompte(Connexio& c);

// What the save refuses: every message it must show, in order, each about
// the field (the column of the box) whose value it refuses (Failure::refusos).
Result<> ComprovaCompanyia(const DadesCompanyia& f, int digitsCompte);

// "[CodiCompanyia] = 'code'" with the engine's quotes, the value's quotes doubled.
QString ClausulaCompanyia(const Dialecte& d, const QString& codi);
