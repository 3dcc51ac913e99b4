#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The Spanish forms in which numbers and dates are typed and shown, whatever
// the process's own locale.

// Typed numbers are read once, by this reader (decimal comma, thousands
// points, leading sign): the value checked is the value stored. A point
// groups thousands only between groups of three digits before the comma or
// the end, the first group not starting with 0: "1.255" reads 1255 and
// "1.255,50" reads 1255.5, but "125.5", "0.5" or "1.25" are no number, as
// they were typed with a decimal point and would otherwise be read ten or a
// thousand times over. An amount as it shows, "-1.000,50 €", reads -1000.5.
// NumeroTeclejat gives the number in the C form ("-1000.50"), for readers
// that must not pass through a double (amounts); LlegeixNumero gives it as a
// double.
std::optional<QString> NumeroTeclejat(const QString& text);
std::optional<double> LlegeixNumero(const QString& text);
// A whole number as typed, by the same rule: digits, thousands points
// between groups of three ("1.000" reads 1000) and a leading minus sign.
// A decimal comma, a plus sign or anything after the digits ("12abc") is no
// whole number, nor is one beyond the 64-bit range.
std::optional<qint64> EnterTeclejat(const QString& text);

// The system's number formats: "#,##0.00", "#,##0", "#0.0000", and a suffix
// after a blank ("#,##0.00 €"). Negative numbers lead with "-". A format of
// sections "positive;negative;zero" ("#,##0.00 €;-#,##0.00 €; ") shows a
// negative number's magnitude by its second section and whatever shows as
// zero by its third, a blank for one.
QString FormataNumero(double valor, const QString& format);
// How amounts of money show throughout the program.
inline const QString FormatEuros = QStringLiteral("#,##0.00 €;-#,##0.00 €;0.00 €");
// How rates and percentages show throughout the program.
inline const QString FormatTaxa = QStringLiteral("#0.0000");
// The digits of a number's magnitude at a count of decimals, in the C form
// ("1234.50"): whoever holds the number rounds it.
using XifresNumero = std::function<QString(int decimals)>;
// The same for a number that is no double (an exact amount).
QString FormataXifres(const XifresNumero& magnitud, bool negatiu, const QString& format);

// "dd/mm/yyyy"; an invalid date for anything else, a blank mask included.
QDate LlegeixData(const QString& text);
// "dd/mm/yyyy hh:mm:ss", "dd/mm/yyyy hh:mm", or a date alone at midnight.
QDateTime LlegeixDataHora(const QString& text);
QString FormataData(const QDate& data);

// Has the process read the workstation's time zone once, instead of for
// every local moment it works out: without a zone named in the environment
// the C library looks at /etc/localtime again each time, which a row set of
// a hundred thousand moments pays for many times over. A zone the
// environment names is kept. Called first thing in main().
void LlegeixZonaHorariaUnCop();
// A date in a format of the documents: "d" and "dd" the day, "m" and "mm" the
// month's number, "mmm" its abbreviation and "mmmm" its name, "yy" and "yyyy"
// the year (letters in either case); a character after "\" and any other
// character stand for themselves. The months' names are the Spanish
// regional settings' ("sep", "septiembre"), not those of the process's locale.
// Empty for an invalid date.
QString FormataData(const QDate& data, QStringView format);
// The documents' dates: "05-sep-24" and "05 de septiembre de 2024".
inline constexpr QStringView FormatDataCurta = u"dd-mmm-yy";
inline constexpr QStringView FormatDataLlarga = u"dd \\de MMMM \\de yyyy";
