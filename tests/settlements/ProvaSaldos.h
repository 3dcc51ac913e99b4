#pragma once

#include "ProvaBorders.h"

#include <QDate>
#include <QString>

// Balance groups of the cedent 00001 of type "FQS" in a branch, as the
// account statements leave them.
struct RegistreSaldo {
    QString codiCia;
    QDate data;
    double saldo;
    QString ram = "INC";
    QString codiDovrel = "";
    QString codiCia2 = "";
};
void creaSaldo(Connexio& c, const RegistreSaldo& r);

// The office of the worked example, in the group of the cedent 00001
// without producer, "FQS", "INC": a bordereau of premiums and one of claims,
// one saved new (producer '') and one saved modified (producer ' '), with
// headers netting 300,00 and 50,00 and the reinsurer 00003's lines netting
// the same; a finalised, unstamped settlement line of 200,00 less 20,00 for
// each of 00001 ("C") and 00003 ("R"); and lines that must not count: of an
// open entry, and of a finalised one already stamped by a statement.
void creaOficinaExemple(Connexio& c);
