#pragma once

#include <QVariant>
#include <QtGlobal>

// Days as Julian day numbers: the generator adds and compares them as numbers
// and turns them into dates only when it writes them.
using Dia = qint64;
constexpr Dia SenseData = 0;

Dia diaDe(int any, int mes, int dia);
int anyDe(Dia d);
int mesDe(Dia d);
// The same day of the month `mesos` months later, or the month's last day.
Dia sumaMesos(Dia d, int mesos);
Dia fiDeMes(Dia d);
Dia fiDeTrimestre(Dia d);
// The value a date column is written with: ISO text, or Null for SenseData.
QVariant valorData(Dia d);
