/*
 * Turns a payment frequency into months and divides a movement's dates, amount and description by
 * it. DivideixPerPeriodes settles the period, the months covered and the number of parts. The
 * functions after it work from those figures, the last three with a part number counted from 1.
 */
#include "Periodes.h"

#include <QHash>

// The text must match exactly, capitals included; the 0 for anything else makes
// DivideixPerPeriodes split nothing.
int MesosFormaPagament(const QString& formaPagament)
{
    static const QHash<QString, int> mesos{{"Anual", 12},        {"Semestral", 6},
                                           {"Cuatrimestral", 4}, {"Trimestral", 3},
                                           {"Bimensual", 2},     {"Mensual", 1}};
    return mesos.value(formaPagament, 0);
}

namespace {

int mesAbsolut(const QDate& d)
{
    return d.year() * 12 + d.month();
}

} // namespace

int MesosEntre(const QDate& inici, const QDate& fi)
{
    return mesAbsolut(fi.addDays(1)) - mesAbsolut(inici);
}

Divisio DivideixPerPeriodes(const QString& formaPagament, const QDate& inici, const QDate& fi)
{
    Divisio d;
    d.periode = MesosFormaPagament(formaPagament);
    d.mesos = MesosEntre(inici, fi);
    // A period equal to the months, 12 over 12, leaves one movement with multiple still true. Past
    // this line, 12 months by 3 give 4 movements, while 10 by 4 set multiple to false.
    if (d.periode <= 0 || d.periode >= d.mesos) return d;
    d.multiple = d.mesos % d.periode == 0;
    if (d.multiple) d.moviments = d.mesos / d.periode;
    return d;
}

QString MissatgeNoMultiple(const Divisio& d, const QString& formaPagament)
{
    return QString("%1 (diferencia entre las fechas del movimento) no es múltiplo de %2 "
                   "(forma de pago: %3)")
        .arg(d.mesos)
        .arg(d.periode)
        .arg(formaPagament);
}

QString PreguntaDivisio(const Divisio& d)
{
    return QString("¿Quiere generar automàticamente los %1 movimientos de cada %2 meses?")
        .arg(d.moviments)
        .arg(d.periode);
}

// Each end is counted from fi, not from the end before, so the cut of a short month does not carry
// on: 31/12/2024 by quarters gives 31/03, 30/06, 30/09 and 31/12.
Periode PeriodeMoviment(const Divisio& d, int j, const QDate& inici, const QDate& fi)
{
    // QDate::addMonths keeps the day, or takes the last day of a shorter month.
    const auto finalDe = [&](int k) { return fi.addMonths(k * d.periode - d.mesos); };
    return {j == 1 ? inici : finalDe(j - 1).addDays(1), finalDe(j)};
}

// For 100.00 in 3, parts 2 and 3 take 33.33 and part 1 takes 100.00 - 2 × 33.33 = 33.34.
Import PartImport(const Import& total, int j, int n)
{
    // The rounding of ArrodoneixDosDecimals.
    const Import part = total.entre(n, Arrodoniment::Centim);
    if (j > 1) return part;
    Import resta = total;
    for (int k = 1; k < n; ++k)
        resta -= part;
    return resta;
}

QString ConcepteMoviment(const QString& concepte, int j, int n)
{
    return QString("%1 (%2/%3)").arg(concepte).arg(j).arg(n).left(50).trimmed();
}
