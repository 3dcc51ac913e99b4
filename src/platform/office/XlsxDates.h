#pragma once

#include <QDateTime>

namespace office {

// Excel keeps dates as a count of days, the time as its fraction, from an epoch
// that depends on the workbook's date system (1900, or 1904 for old Mac workbooks).
double dateSerial(const QDateTime& moment, bool date1904);
QDateTime dateFromSerial(double serial, bool date1904);

} // namespace office
