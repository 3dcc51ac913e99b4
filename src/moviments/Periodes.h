#pragma once

#include "db/Import.h"

#include <QDate>
#include <QString>

// The split of a new movement by its payment frequency: one movement per
// period of the frequency over the months the movement covers.

// The months of a payment frequency ("Trimestral": 3); 0 for "Único" and for
// any text that is no frequency.
int MesosFormaPagament(const QString& formaPagament);

// The months from the start date to the day after the end date, counted by
// calendar month (01/01/2024 to 31/12/2024: 12).
int MesosEntre(const QDate& inici, const QDate& fi);

// What a frequency makes of a movement's dates.
struct Divisio {
    int periode = 0;      // months of each movement
    int mesos = 0;        // months the movement covers
    int moviments = 1;    // movements it becomes
    bool multiple = true; // false: the months are no multiple of the period (and nothing is split)
};
Divisio DivideixPerPeriodes(const QString& formaPagament, const QDate& inici, const QDate& fi);

// Why a frequency cannot split a movement, and the question before a split.
QString MissatgeNoMultiple(const Divisio& d, const QString& formaPagament);
QString PreguntaDivisio(const Divisio& d);

// Movement j (1 to n) of a split: its dates, its share of each amount and its
// description. The periods follow each other without a gap or an overlap:
// each movement after the first starts the day after the one before ends,
// and each ends on the end date moved back by the periods after it.
struct Periode {
    QDate inici;
    QDate fi;
};
Periode PeriodeMoviment(const Divisio& d, int j, const QDate& inici, const QDate& fi);
// Each movement takes the total divided by n, to the cent; the first also
// takes what the rounding left over, so that the parts add up to the total.
Import PartImport(const Import& total, int j, int n);
// "Prima (1/4)", cut to the fifty characters of the description.
QString ConcepteMoviment(const QString& concepte, int j, int n);
