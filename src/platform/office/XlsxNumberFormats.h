#pragma once

#include <QString>

namespace office {

enum class DateKind { None, Date, DateTime };

// The id of the built-in number format written exactly as code; -1 when none is.
int builtinNumberFormat(const QString& code);
// Whether a built-in format shows a date, a date with its time (or a time), or neither.
DateKind builtinDateKind(int id);
// The same for a custom format: its first section has day, month or year parts (d, m,
// y), or hour and second parts (h, s), outside quoted texts and brackets.
DateKind customDateKind(const QString& code);

} // namespace office
