#pragma once

#include <QDateTime>

namespace office {

// Excel keeps dates as a count of days, the time as its fraction, from an epoch
// that depends on the workbook's date system (1900, or 1904 for old Mac workbooks).
// The day and wall-clock time are taken as they are: no time zone plays a part.
double dateSerial(QDate day, QTime time, bool date1904);
QDateTime dateFromSerial(double serial, bool date1904);
// The day of a serial, its time left out, without making a moment of it.
QDate dayFromSerial(double serial, bool date1904);

} // namespace office
