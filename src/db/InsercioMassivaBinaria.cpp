/*
 * Turns QVariants into the bytes of PostgreSQL's binary COPY, appended to a buffer the caller
 * owns. A batch is built in a fixed order: the header once, then for each row its field count and
 * its fields, then the end mark. AfegeixCampBinari settles Null first and passes other values to
 * the helper of the column's type, which reads the value's own storage where it can and otherwise
 * the text from TextDelValor. The helpers decide whether a value fits before they append, so a
 * refused one leaves the buffer as it was. Apart from the text encoder, which is per thread,
 * nothing is kept between calls.
 */
#include "InsercioMassivaBinaria.h"

#include "db/Import.h"
#include "db/Literals.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QtEndian>
#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace insercio {

namespace {

// Dates and moments count from PostgreSQL's epoch, 2000-01-01.
constexpr qint64 JulianEpocaPostgres = 2451545;
constexpr qint64 MicrosSegon = 1000000;
constexpr qint64 SegonsDia = 86400;
// numeric: digits in base 10000, its sign words, and the widest exponent the
// server reads in a literal.
constexpr int BaseNumeric = 10000;
constexpr quint16 NumericPositiu = 0x0000;
constexpr quint16 NumericNegatiu = 0x4000;
constexpr quint16 NumericNaN = 0xC000;
constexpr int ExponentMaxim = 1000;

// The width of T is the number of bytes written, so callers whose argument is of another type name
// T explicitly: a plain -1 would go out as an int, four bytes, where the end mark needs two.
template <typename T> void afegeixBE(QByteArray& out, T v)
{
    const T be = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&be), sizeof be);
}

// The length sent is the size of T, so v must already have the column's exact width: qint32(5)
// gives 00 00 00 04, then 00 00 00 05.
template <typename T> void afegeixCamp(QByteArray& out, T v)
{
    afegeixBE<qint32>(out, qint32(sizeof v));
    afegeixBE(out, v);
}

// Qt 6's QVariant::isNull() is false for a variant that holds a null QString, hence the separate
// test. An empty QString that is not null stays a value, and goes out as a text of length 0.
bool nul(const QVariant& v)
{
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull());
}

// A whole number held by the value, or written in its text.
std::optional<qint64> enter(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Bool:
        return *static_cast<const bool*>(v.constData()) ? 1 : 0;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return v.toLongLong();
    default:
        break;
    }
    // Other types, a double or an Import among them, count as whole only if their text does: " 42
    // " is read as 42, while "1.5" and a number beyond 64 bits leave ok false.
    const std::optional<QString> text = TextDelValor(v);
    bool ok = false;
    const qint64 n = text ? text->trimmed().toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool afegeixEnter(QByteArray& out, TipusBinari tipus, const QVariant& v)
{
    const std::optional<qint64> n = enter(v);
    if (!n) return false;
    // Only the type of limit matters, not its value. Without this test the narrowing casts below
    // would wrap: 40000 in an int2 column would be stored as -25536.
    const auto cap = [](qint64 x, auto limit) {
        return x >= std::numeric_limits<decltype(limit)>::min() &&
               x <= std::numeric_limits<decltype(limit)>::max();
    };
    switch (tipus) {
    case TipusBinari::Int2:
        if (!cap(*n, qint16{})) return false;
        afegeixCamp(out, qint16(*n));
        return true;
    case TipusBinari::Int4:
        if (!cap(*n, qint32{})) return false;
        afegeixCamp(out, qint32(*n));
        return true;
    default:
        afegeixCamp(out, *n);
        return true;
    }
}

// A numeric as the server keeps it: base-10000 digits from the most
// significant, the power of 10000 of the first, and the decimals shown.
struct Numeric {
    // The value is the sum of xifres[i] * 10000^(pes - i), under the sign. Zero has no digits and
    // pes 0.
    std::vector<qint16> xifres;
    qint16 pes = 0;
    quint16 signe = NumericPositiu;
    quint16 escala = 0;
};

void afegeixNumeric(QByteArray& out, const Numeric& n)
{
    // The 8 is the four 16-bit words that precede the digits. 12345.67 has the digits 1, 2345 and
    // 6700, pes 1 and escala 2, so its length is 8 + 2 * 3 = 14.
    afegeixBE<qint32>(out, qint32(8 + 2 * n.xifres.size()));
    afegeixBE<qint16>(out, qint16(n.xifres.size()));
    afegeixBE<qint16>(out, n.pes);
    afegeixBE<quint16>(out, n.signe);
    afegeixBE<quint16>(out, n.escala);
    for (const qint16 x : n.xifres)
        afegeixBE<qint16>(out, x);
}

// An amount straight from its ten-thousandths: the whole part's digits, then
// the ten-thousandths as one more digit when there are any.
Numeric numericImport(qint64 deumilesimes)
{
    Numeric n;
    n.signe = deumilesimes < 0 ? NumericNegatiu : NumericPositiu;
    // Negating in unsigned arithmetic also holds for the lowest qint64, whose positive counterpart
    // does not fit in a qint64.
    quint64 absolut = deumilesimes < 0 ? 0 - quint64(deumilesimes) : quint64(deumilesimes);
    const auto fraccio = qint16(absolut % BaseNumeric);
    for (absolut /= BaseNumeric; absolut > 0; absolut /= BaseNumeric)
        n.xifres.insert(n.xifres.begin(), qint16(absolut % BaseNumeric));
    // Taken before the fraction is added, so that it counts whole digits only. 123456789
    // (12345.6789) gives 1, 2345 and pes 1, then 6789; 500 (0.05) has no whole digits, so pes is
    // -1 and the one digit is 500.
    n.pes = qint16(n.xifres.size()) - 1;
    if (fraccio != 0) {
        n.xifres.push_back(fraccio);
        n.escala = 4;
    }
    // Zero would otherwise keep the pes of -1 worked out above.
    if (n.xifres.empty()) n = {};
    return n;
}

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 / 4 is 0, but the
// power -1 (tenths) belongs to group -1.
int divideisAvall(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// A decimal literal as numeric_in reads it: a sign, digits with a point, an
// exponent; nullopt for any other text.
std::optional<Numeric> numericDeText(QStringView text)
{
    // Collects the decimal digits and keeps in enteres how many stand before the point, then
    // regroups them by fours around it. "-12.5e3" gives 1, 2, 5 with enteres 2 + 3 = 5; the powers
    // 4, 3 and 2 put 1 in group 1 and 2000 + 500 in group 0, so the result is the digits 1 and
    // 2500 with pes 1, negative.
    text = text.trimmed();
    if (text.compare(u"nan", Qt::CaseInsensitive) == 0) return Numeric{{}, 0, NumericNaN, 0};
    Numeric n;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        n.signe = text[i++] == '-' ? NumericNegatiu : NumericPositiu;
    std::vector<int> xifres;
    int enteres = 0; // digits before the point
    bool punt = false;
    for (; i < text.size() && (text[i].isDigit() || (text[i] == '.' && !punt)); ++i) {
        if (text[i] == '.') {
            punt = true;
            continue;
        }
        xifres.push_back(text[i].digitValue());
        if (!punt) ++enteres;
    }
    if (xifres.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        bool ok = false;
        const int exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(exponent) > ExponentMaxim) return std::nullopt;
        enteres += exponent;
        i = text.size();
    }
    // Anything left over refuses the text, such as the second point of "1.2.3" or the letters of
    // "12abc".
    if (i != text.size()) return std::nullopt;
    const auto primera = std::find_if(xifres.begin(), xifres.end(), [](int x) { return x != 0; });
    // Dropping leading zeros moves the point with them, so enteres can go negative: "0.005" leaves
    // the digit 5 with enteres 1 - 3 = -2, which is the power -3.
    enteres -= int(primera - xifres.begin());
    xifres.erase(xifres.begin(), primera);
    while (!xifres.empty() && xifres.back() == 0)
        xifres.pop_back();
    if (xifres.empty()) return Numeric{};
    // Counted after the trailing zeros have gone, so "1.50" has a scale of 1. An exponent that
    // moves the point past the last digit leaves no decimals.
    const int decimals = std::max(0, int(xifres.size()) - enteres);
    // Checked again because the digits add to what the exponent gave; the bound also keeps escala
    // and pes within their 16 bits.
    if (decimals > ExponentMaxim || std::abs(enteres) > ExponentMaxim) return std::nullopt;
    n.escala = quint16(decimals);
    // The digit of power p goes to the base-10000 digit of power floor(p/4).
    n.pes = qint16(divideisAvall(enteres - 1, 4));
    for (std::size_t k = 0; k < xifres.size(); ++k) {
        const int potencia = enteres - 1 - int(k);
        const int grup = divideisAvall(potencia, 4);
        const std::size_t index = std::size_t(n.pes - grup);
        // Powers fall by one at each step, so the index grows by at most one. The new group starts
        // at 0 and its digits are added in: for "0.005", power -3 in group -1 has weight 10, which
        // makes 50.
        if (index >= n.xifres.size()) n.xifres.resize(index + 1, 0);
        static constexpr int Pesos[4] = {1, 10, 100, 1000};
        n.xifres[index] = qint16(n.xifres[index] + xifres[k] * Pesos[potencia - 4 * grup]);
    }
    return n;
}

bool afegeixNumericDe(QByteArray& out, const QVariant& v)
{
    // An amount skips the text altogether. Other types, integers and doubles included, are parsed
    // from theirs.
    if (v.metaType() == QMetaType::fromType<Import>()) {
        afegeixNumeric(out, numericImport(static_cast<const Import*>(v.constData())->deumilesimes()));
        return true;
    }
    const std::optional<QString> text = TextDelValor(v);
    const std::optional<Numeric> n = text ? numericDeText(*text) : std::nullopt;
    if (n) afegeixNumeric(out, *n);
    return n.has_value();
}

bool afegeixDoble(QByteArray& out, const QVariant& v)
{
    double d = 0;
    if (v.typeId() == QMetaType::Double) {
        d = *static_cast<const double*>(v.constData());
    } else {
        const std::optional<QString> text = TextDelValor(v);
        bool ok = false;
        if (text) d = text->trimmed().toDouble(&ok);
        if (!ok) return false;
    }
    // The bits of the double go out as a 64-bit integer, so that the byte order is swapped without
    // touching the value.
    afegeixCamp(out, std::bit_cast<quint64>(d));
    return true;
}

// The date of an ISO text, with or without its time.
QDate dataDeText(QStringView text)
{
    text = text.trimmed();
    // Without this test a text such as "2024-01-055" would be cut to its first ten characters and
    // pass as a date.
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return {};
    return QDate::fromString(text.left(10), Qt::ISODate);
}

bool afegeixData(QByteArray& out, const QVariant& v)
{
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = *static_cast<const QDate*>(v.constData());
    else if (v.typeId() == QMetaType::QDateTime)
        d = static_cast<const QDateTime*>(v.constData())->date();
    else if (const std::optional<QString> text = TextDelValor(v))
        d = dataDeText(*text);
    if (!d.isValid()) return false;
    // Days before the epoch are negative: 1999-12-31 is -1 and 2000-01-02 is 1.
    afegeixCamp(out, qint32(d.toJulianDay() - JulianEpocaPostgres));
    return true;
}

// A moment as the text form writes it, to the second: the server rounds what
// a text gives beyond that, as it reads it.
bool afegeixMoment(QByteArray& out, const QVariant& v)
{
    QDateTime dt;
    qint64 micros = 0;
    if (v.typeId() == QMetaType::QDateTime) {
        dt = *static_cast<const QDateTime*>(v.constData());
    } else if (v.typeId() == QMetaType::QDate) {
        dt = QDateTime(*static_cast<const QDate*>(v.constData()), QTime(0, 0));
    } else if (const std::optional<QString> text = TextDelValor(v)) {
        QString iso = text->trimmed();
        if (iso.size() > 10 && iso[10] == ' ') iso[10] = 'T';
        dt = iso.size() == 10 ? QDateTime(QDate::fromString(iso, Qt::ISODate), QTime(0, 0))
                              : QDateTime::fromString(iso, Qt::ISODate);
        // Only a text brings its fraction, ".250" becoming 250000; the milliseconds of a QDateTime
        // are dropped by the division further down.
        micros = dt.time().msec() * 1000;
    }
    if (!dt.isValid() || !dt.date().isValid()) return false;
    const qint64 dies = dt.date().toJulianDay() - JulianEpocaPostgres;
    // Built from the date and time as dt shows them, with no change of time zone. 2000-01-02
    // 00:00:01 is 1 * 86400 + 1 = 86401 seconds.
    const qint64 segons = dies * SegonsDia + dt.time().msecsSinceStartOfDay() / 1000;
    afegeixCamp(out, segons * MicrosSegon + micros);
    return true;
}

// A text in UTF-8, its NULs left out as the text form leaves them.
void afegeixText(QByteArray& out, const QString& text)
{
    // Stateless keeps an unfinished surrogate at the end of one text from carrying over into the
    // next.
    static thread_local QStringEncoder utf8(QStringEncoder::Utf8,
                                            QStringConverter::Flag::Stateless);
    const qsizetype inici = out.size();
    // Makes room for the length and the longest possible encoding, so the text is encoded in
    // place. The length is known only once the NULs are out; it is then written in the gap and the
    // spare room cut off.
    out.resize(inici + 4 + utf8.requiredSpace(text.size()));
    char* const dades = out.data() + inici + 4;
    char* fi = utf8.appendToBuffer(dades, text);
    fi = std::remove(dades, fi, '\0');
    qToBigEndian(qint32(fi - dades), out.data() + inici);
    out.truncate(fi - out.constData());
}

bool afegeixTextDe(QByteArray& out, const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        afegeixText(out, *static_cast<const QString*>(v.constData()));
        return true;
    }
    const std::optional<QString> text = TextDelValor(v);
    if (text) afegeixText(out, *text);
    return text.has_value();
}

void afegeixOctets(QByteArray& out, QByteArrayView octets)
{
    afegeixBE<qint32>(out, qint32(octets.size()));
    out.append(octets);
}

// Octets as they are; a text as bytea reads it: hexadecimal after "\x", else
// its characters when it holds no escape.
bool afegeixOctetsDe(QByteArray& out, const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray) {
        afegeixOctets(out, *static_cast<const QByteArray*>(v.constData()));
        return true;
    }
    const std::optional<QString> text = TextDelValor(v);
    if (!text) return false;
    if (text->startsWith("\\x")) {
        const QByteArray hex = text->mid(2).toLatin1();
        // Checked beforehand because QByteArray::fromHex skips characters that are not hexadecimal
        // instead of failing. "\x4142" gives the two octets 41 42, and "\x" alone gives none.
        const bool xifres = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c));
                            });
        if (xifres) afegeixOctets(out, QByteArray::fromHex(hex));
        return xifres;
    }
    if (text->contains('\\')) return false;
    afegeixOctets(out, text->toUtf8());
    return true;
}

} // namespace

std::optional<TipusBinari> TipusBinariDe(QByteArrayView nom)
{
    static const std::pair<const char*, TipusBinari> Tipus[] = {
        {"int2", TipusBinari::Int2},      {"int4", TipusBinari::Int4},
        {"int8", TipusBinari::Int8},      {"numeric", TipusBinari::Numeric},
        {"float8", TipusBinari::Float8},  {"date", TipusBinari::Date},
        {"timestamp", TipusBinari::Timestamp}, {"text", TipusBinari::Text},
        {"varchar", TipusBinari::Text},   {"citext", TipusBinari::Text},
        {"bytea", TipusBinari::Bytea}};
    // The match is exact. One column of an unlisted type, or with the empty name that tipusBinaris
    // gets for a column it did not find, puts the whole table in the text form.
    for (const auto& [n, t] : Tipus)
        if (nom == n) return t;
    return std::nullopt;
}

void AfegeixCapcaleraBinaria(QByteArray& out)
{
    static constexpr char Signatura[] = "PGCOPY\n\377\r\n";
    out.append(Signatura, sizeof Signatura); // its closing NUL is part of it
    afegeixBE<qint32>(out, 0);               // flags
    afegeixBE<qint32>(out, 0);               // no header extension
}

void AfegeixFinalBinari(QByteArray& out)
{
    // Stands where a row's field count would, and no row can have -1 fields.
    afegeixBE<qint16>(out, -1);
}

void AfegeixFilaBinaria(QByteArray& out, qint16 columnes)
{
    // As many calls to AfegeixCampBinari must follow as columnes says, since nothing else marks
    // where the row ends.
    afegeixBE(out, columnes);
}

bool AfegeixCampBinari(QByteArray& out, TipusBinari tipus, const QVariant& v)
{
    // Taken before the type is looked at, so the helpers below need not tell a Null from a value
    // they cannot read.
    if (nul(v)) {
        afegeixBE<qint32>(out, -1);
        return true;
    }
    switch (tipus) {
    case TipusBinari::Int2:
    case TipusBinari::Int4:
    case TipusBinari::Int8:
        return afegeixEnter(out, tipus, v);
    case TipusBinari::Numeric:
        return afegeixNumericDe(out, v);
    case TipusBinari::Float8:
        return afegeixDoble(out, v);
    case TipusBinari::Date:
        return afegeixData(out, v);
    case TipusBinari::Timestamp:
        return afegeixMoment(out, v);
    case TipusBinari::Text:
        return afegeixTextDe(out, v);
    case TipusBinari::Bytea:
        return afegeixOctetsDe(out, v);
    }
    return false;
}

} // namespace insercio
