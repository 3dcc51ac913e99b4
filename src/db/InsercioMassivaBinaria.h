#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>
#include <optional>

namespace insercio {

// The column types of the schema, which a COPY takes in its binary form: the
// server then reads numbers and dates as they are instead of parsing their
// text, which is most of what a text COPY costs it.
enum class TipusBinari { Int2, Int4, Int8, Numeric, Float8, Date, Timestamp, Text, Bytea };

// The type of a column by its type's name (pg_type.typname); nullopt for any
// other, whose table takes the text form.
std::optional<TipusBinari> TipusBinariDe(QByteArrayView nomTipus);

// The start of a binary COPY's data, and its end.
void AfegeixCapcaleraBinaria(QByteArray& out);
void AfegeixFinalBinari(QByteArray& out);
// The start of a row of `columnes` fields.
void AfegeixFilaBinaria(QByteArray& out, qint16 columnes);

// Appends one field: its length and its bytes, or -1 for Null. A value of
// another type is read from its text (TextDelValor) as the server reads a
// literal; false, with nothing appended, when it is no value of the
// column's type, which a text COPY would have had refused by the server.
bool AfegeixCampBinari(QByteArray& out, TipusBinari tipus, const QVariant& valor);

} // namespace insercio
