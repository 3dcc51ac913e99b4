#include "XlsxDates.h"

#include <cmath>

namespace office {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;

// The 1900 system counts a 29 February 1900 that never was, so day 60 and later
// count from 30 December 1899 and the days before from 31 December 1899. As
// Julian days, worked out once: a sheet of dates asks for one a cell.
qint64 epoch(bool date1904, double serial)
{
    static const qint64 dies1904 = QDate(1904, 1, 1).toJulianDay();
    static const qint64 dies1899 = QDate(1899, 12, 30).toJulianDay();
    if (date1904) return dies1904;
    return serial < 61 ? dies1899 + 1 : dies1899;
}

} // namespace

double dateSerial(QDate day, QTime time, bool date1904)
{
    double serial = double(QDate(1899, 12, 30).daysTo(day));
    if (date1904)
        serial = double(QDate(1904, 1, 1).daysTo(day));
    else if (serial < 61)
        serial -= 1;
    return serial + double(time.isValid() ? time.msecsSinceStartOfDay() : 0) / kMsPerDay;
}

QDate dayFromSerial(double serial, bool date1904)
{
    qint64 days = qint64(std::floor(serial));
    if (std::llround((serial - double(days)) * kMsPerDay) == kMsPerDay) ++days;
    return QDate::fromJulianDay(epoch(date1904, serial) + days);
}

QDateTime dateFromSerial(double serial, bool date1904)
{
    qint64 days = qint64(std::floor(serial));
    qint64 ms = std::llround((serial - double(days)) * kMsPerDay);
    if (ms == kMsPerDay) {
        ++days;
        ms = 0;
    }
    // Wall-clock time, put together without arithmetic that a change of summer time could shift.
    return QDateTime(QDate::fromJulianDay(epoch(date1904, serial) + days),
                     QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace office
