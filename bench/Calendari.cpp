#include "Calendari.h"

#include "db/Literals.h"

#include <QDate>
#include <vector>

namespace {

// Every day the generator can reach, formatted once: a million rows carry a
// few million dates. Written digit by digit, as bulk loads write them:
// QDate::toString costs some microseconds a day, which the generator's first
// batch would pay for all.
const Dia PrimerDia = QDate(2000, 1, 1).toJulianDay();
const Dia DarrerDia = QDate(2060, 12, 31).toJulianDay();

QString textDia(const QDate& d)
{
    char text[10];
    EscriuDataIso(d, text);
    return QString::fromLatin1(text, sizeof text);
}

const std::vector<QString>& textos()
{
    static const std::vector<QString> t = [] {
        std::vector<QString> v;
        v.reserve(std::size_t(DarrerDia - PrimerDia + 1));
        for (Dia d = PrimerDia; d <= DarrerDia; ++d)
            v.push_back(textDia(QDate::fromJulianDay(d)));
        return v;
    }();
    return t;
}

} // namespace

Dia diaDe(int any, int mes, int dia)
{
    return QDate(any, mes, dia).toJulianDay();
}
int anyDe(Dia d)
{
    return QDate::fromJulianDay(d).year();
}
int mesDe(Dia d)
{
    return QDate::fromJulianDay(d).month();
}
Dia sumaMesos(Dia d, int mesos)
{
    return QDate::fromJulianDay(d).addMonths(mesos).toJulianDay();
}

Dia fiDeMes(Dia d)
{
    const QDate q = QDate::fromJulianDay(d);
    return QDate(q.year(), q.month(), q.daysInMonth()).toJulianDay();
}

Dia fiDeTrimestre(Dia d)
{
    const QDate q = QDate::fromJulianDay(d);
    return fiDeMes(QDate(q.year(), (q.month() + 2) / 3 * 3, 1).toJulianDay());
}

QVariant valorData(Dia d)
{
    if (d == SenseData) return QVariant();
    if (d >= PrimerDia && d <= DarrerDia) return textos()[std::size_t(d - PrimerDia)];
    return QDate::fromJulianDay(d).toString(Qt::ISODate);
}
