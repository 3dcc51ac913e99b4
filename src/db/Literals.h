#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

// The statement with each "?" placeholder (outside quoted text, quoted names and
// comments) replaced by the value as an SQL literal: texts quoted with their
// quotes doubled, numbers in the C form with full precision, Null as NULL.
// PostgreSQL gets its values this way: one round trip instead of Qt's prepare,
// execute and deallocate, and no prepared statement left behind when a
// statement fails inside a transaction. nullopt when the count of placeholders
// and values differ.
std::optional<QString> AmbLiterals(const QString& sql, const QVariantList& valors);

// The statement with its placeholders numbered as PostgreSQL's own ($1, $2...),
// for a statement sent with its values apart; nullopt as above.
std::optional<QString> AmbParametres(const QString& sql, qsizetype valors);

QString LiteralSQL(const QVariant& valor);

// Appends the value as a field of COPY's text format: the text LiteralSQL
// writes, unquoted, with backslash, tab, line feed and carriage return
// escaped, and \N for Null. The bulk path to PostgreSQL writes its rows so.
void AfegeixCampCopia(QByteArray& out, const QVariant& valor);

// The text of both forms above before any quoting or escaping: nullopt for
// Null, "\x" and the hexadecimal digits for octets. The binary bulk path
// reads it as the server would read the literal.
std::optional<QString> TextDelValor(const QVariant& valor);

// A date, or a moment, in the ISO form in which dates are bound and written
// ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"), put digit by digit into `out` for
// the years of four digits, without the format parser of QDate::toString,
// which costs microseconds a value in a bulk load. False for any other year.
bool EscriuDataIso(const QDate& d, char (&out)[10]);
bool EscriuDataHoraIso(const QDateTime& dt, char (&out)[19]);
