#include "Import.h"

#include "platform/Regional.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Wide enough for an amount times the seventeen digits of a double, exactly.
using Enter128 = __int128;

const char* const Desbordament = "Desbordamiento: el importe está fuera de límites";
const char* const DivisioPerZero = "División por cero";

// Divisors stay below 10^37 so that twice a remainder still fits.
constexpr int MaxXifres = 37;

constexpr std::array<Enter128, MaxXifres + 1> potencies = [] {
    std::array<Enter128, MaxXifres + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= MaxXifres; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// What a rounding keeps (a whole number of `unitat` ten-thousandths) and where
// an exact half goes.
struct Regla {
    int xifresUnitat; // unitat = 10^xifresUnitat
    bool llunyDeZero; // else towards plus infinity
};

Regla regla(Arrodoniment a)
{
    return a == Arrodoniment::Centim ? Regla{2, false} : Regla{0, true};
}

// The whole number nearest to num / den (0 < den <= 10^37), an exact half by
// the rule.
Enter128 divideix(Enter128 num, Enter128 den, bool llunyDeZero)
{
    Enter128 q = num / den; // towards zero
    const Enter128 r = num % den;
    if (r == 0) return q;
    const Enter128 doble = 2 * (r < 0 ? -r : r);
    const int signe = num < 0 ? -1 : 1;
    if (doble > den || (doble == den && (llunyDeZero || signe > 0))) q += signe;
    return q;
}

bool multiplica(Enter128& x, Enter128 per)
{
    return !__builtin_mul_overflow(x, per, &x);
}

bool multiplicaPotencia(Enter128& x, int xifres)
{
    if (x == 0) return true;
    if (xifres > MaxXifres) return false;
    return multiplica(x, potencies[xifres]);
}

// num × 10^exp ten-thousandths (|num| below 10^36), brought to the rule:
// nullopt when it leaves the 64-bit range.
std::optional<qint64> escala(Enter128 num, int exp, Regla r)
{
    Enter128 den = potencies[r.xifresUnitat];
    if (exp >= 0) {
        if (!multiplicaPotencia(num, exp)) return std::nullopt;
    } else if (-exp + r.xifresUnitat > MaxXifres) {
        return 0; // below a hundredth of the unit: nothing is left
    } else {
        den = potencies[-exp + r.xifresUnitat];
    }
    Enter128 q = divideix(num, den, r.llunyDeZero);
    if (!multiplica(q, potencies[r.xifresUnitat])) return std::nullopt;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(q);
}

Import resultat(std::optional<qint64> n)
{
    if (!n) throw ErrorImport(Desbordament);
    return Import::deDeumilesimes(*n);
}

// A number as digits times a power of ten.
struct Decimal {
    Enter128 mantissa = 0;
    int exponent = 0;
};

// The decimal a double is written as: the shortest that reads back as it,
// which for a number that was typed or stored as decimal text is that text.
std::optional<Decimal> decimalDe(double x)
{
    if (!std::isfinite(x)) return std::nullopt;
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (ec != std::errc()) return std::nullopt;
    Decimal d;
    const char* p = buf;
    const bool negatiu = *p == '-';
    if (negatiu) ++p;
    int decimals = 0;
    bool coma = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            coma = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + (*p - '0');
        decimals += coma;
    }
    int exponent = 0;
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    d.exponent = exponent - decimals;
    if (negatiu) d.mantissa = -d.mantissa;
    return d;
}

// The C form's digits: sign, digits with one point, an optional exponent.
// Digits beyond the thirty-sixth cannot move a rounding to four decimals
// (an exact half goes the same way whatever follows), so they are dropped.
std::optional<Decimal> llegeixC(QStringView t)
{
    t = t.trimmed();
    qsizetype i = 0;
    const bool negatiu = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    Decimal d;
    int xifres = 0, significatives = 0;
    bool coma = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c == u'.' && !coma) {
            coma = true;
        } else if (c >= u'0' && c <= u'9') {
            ++xifres;
            if (significatives == 0 && c == u'0') {
                if (coma) --d.exponent;
                continue;
            }
            if (significatives < 36) {
                d.mantissa = d.mantissa * 10 + (c - u'0');
                ++significatives;
                if (coma) --d.exponent;
            } else if (!coma) {
                ++d.exponent;
            }
        } else {
            break;
        }
    }
    if (xifres == 0) return std::nullopt;
    if (i < t.size()) {
        if (t[i] != u'e' && t[i] != u'E') return std::nullopt;
        bool ok = false;
        const int e = t.mid(i + 1).toInt(&ok);
        if (!ok) return std::nullopt;
        d.exponent += std::clamp(e, -1000, 1000);
    }
    if (negatiu) d.mantissa = -d.mantissa;
    return d;
}

std::optional<Import> deDecimal(const Decimal& d)
{
    const std::optional<qint64> n =
        escala(d.mantissa, d.exponent + Import::Decimals, regla(Arrodoniment::DeuMilesima));
    return n ? std::optional<Import>(Import::deDeumilesimes(*n)) : std::nullopt;
}

Decimal decimalRequerit(double x)
{
    const std::optional<Decimal> d = decimalDe(x);
    if (!d) throw ErrorImport(Desbordament);
    return *d;
}

// |n| with its last `decimals` digits after a point.
QString xifres(Enter128 n, int decimals)
{
    QString s = QString::number(quint64(n < 0 ? -n : n)).rightJustified(decimals + 1, u'0');
    if (decimals > 0) s.insert(s.size() - decimals, u'.');
    return s;
}

// QVariant::toDouble() and toString() of an amount, for code that reads any
// value that way.
[[maybe_unused]] const bool registrat =
    QMetaType::registerConverter<Import, double>([](const Import& i) { return i.aDouble(); }) &&
    QMetaType::registerConverter<Import, QString>([](const Import& i) { return i.textC(); });

} // namespace

// Out of line, so that whoever puts an amount in a QVariant links the
// conversions registered above.
QVariant Import::variant() const
{
    return QVariant::fromValue(*this);
}

Import Import::deCentims(qint64 centims)
{
    qint64 n = 0;
    if (__builtin_mul_overflow(centims, qint64(100), &n)) throw ErrorImport(Desbordament);
    return deDeumilesimes(n);
}

std::optional<Import> Import::llegeix(const QString& teclejat)
{
    const std::optional<QString> c = NumeroTeclejat(teclejat);
    const std::optional<Import> i = c ? deTextC(*c) : std::nullopt;
    return i && i->abs() <= maxim() ? i : std::nullopt;
}

std::optional<Import> Import::deTextC(QStringView text)
{
    const std::optional<Decimal> d = llegeixC(text);
    return d ? deDecimal(*d) : std::nullopt;
}

std::optional<Import> Import::deDouble(double valor)
{
    // A stored amount is the double nearest to its four decimals, so ten
    // thousand times it lies next to a whole number and that number is the
    // amount. Only near a half, or for very large values, is the decimal the
    // double is written as worked out.
    const double r = valor * Escala;
    if (std::fabs(r) < 0x1p40) {
        const double enter = std::trunc(r);
        const double fraccio = std::fabs(r - enter);
        if (std::fabs(fraccio - 0.5) > 1e-3)
            return deDeumilesimes(qint64(enter) + (fraccio > 0.5 ? (r < 0 ? -1 : 1) : 0));
    }
    const std::optional<Decimal> d = decimalDe(valor);
    return d ? deDecimal(*d) : std::nullopt;
}

std::optional<Import> Import::deValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
        return v.isNull() ? std::nullopt : deDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool: {
        if (v.isNull()) return std::nullopt;
        qint64 n = 0;
        if (__builtin_mul_overflow(v.toLongLong(), Escala, &n)) return std::nullopt;
        return deDeumilesimes(n);
    }
    case QMetaType::QString:
        return v.isNull() ? std::nullopt : deTextC(*static_cast<const QString*>(v.constData()));
    case QMetaType::QByteArray:
        return v.isNull() ? std::nullopt : deTextC(QString::fromLatin1(v.toByteArray()));
    default:
        if (v.metaType() == QMetaType::fromType<Import>()) return v.value<Import>();
        return std::nullopt;
    }
}

Result<Import> LlegeixImport(const QVariant& valor)
{
    const Result<std::optional<Import>> i = LlegeixImportOpcional(valor);
    if (!i) return i.failure();
    return i->value_or(Import());
}

Result<std::optional<Import>> LlegeixImportOpcional(const QVariant& valor)
{
    if (valor.isNull()) return std::optional<Import>();
    if (const std::optional<Import> i = Import::deValor(valor)) return i;
    return Failure(QString::fromUtf8(Desbordament));
}

QString Import::textC() const
{
    QString s = xifres(n_, Decimals);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return n_ < 0 ? u'-' + s : s;
}

QString Import::text() const
{
    QString s = xifres(n_, Decimals);
    for (int i = Decimals; i > 2 && s.endsWith(u'0'); --i)
        s.chop(1);
    return FormataXifres([&s](int) { return s; }, n_ < 0, "#,##0.00");
}

QString Import::formata(const QString& format) const
{
    // Each section rounds to its own decimals, as the workbooks show them.
    const auto magnitud = [this](int decimals) {
        const int mostrats = std::min(decimals, int(Decimals));
        const Enter128 q = divideix(n_, potencies[Decimals - mostrats], true);
        const QString zeros(decimals - mostrats, u'0'); // what an amount never holds
        return xifres(q, mostrats) + zeros;
    };
    return FormataXifres(magnitud, n_ < 0, format);
}

Import Import::operator-() const
{
    qint64 n = 0;
    if (__builtin_sub_overflow(qint64(0), n_, &n)) throw ErrorImport(Desbordament);
    return deDeumilesimes(n);
}

Import& Import::operator+=(Import b)
{
    if (__builtin_add_overflow(n_, b.n_, &n_)) throw ErrorImport(Desbordament);
    return *this;
}

Import& Import::operator-=(Import b)
{
    if (__builtin_sub_overflow(n_, b.n_, &n_)) throw ErrorImport(Desbordament);
    return *this;
}

Import Import::arrodonit(Arrodoniment a) const
{
    return resultat(escala(n_, 0, regla(a)));
}

Import Import::per(double taxa, Arrodoniment a) const
{
    const Decimal d = decimalRequerit(taxa);
    return resultat(escala(Enter128(n_) * d.mantissa, d.exponent, regla(a)));
}

Import Import::perPercentatge(double percentatge, Arrodoniment a) const
{
    const Decimal d = decimalRequerit(percentatge);
    return resultat(escala(Enter128(n_) * d.mantissa, d.exponent - 2, regla(a)));
}

Import Import::entre(double divisor, Arrodoniment a) const
{
    return perFraccio(1, divisor, a);
}

Import Import::perFraccio(double numerador, double denominador, Arrodoniment a) const
{
    const Decimal p = decimalRequerit(numerador);
    Decimal d = decimalRequerit(denominador);
    if (d.mantissa == 0) throw ErrorImport(DivisioPerZero);
    // Below 2^63 times below 10^17: well inside 128 bits.
    Enter128 num = Enter128(n_) * p.mantissa;
    if (num == 0) return {};
    if (d.mantissa < 0) {
        num = -num;
        d.mantissa = -d.mantissa;
    }
    // n × p × 10^ep / (d × 10^ed), in units of the rule:
    // (n × p × 10^(ep-ed)) / (d × unitat), the power on whichever side it is positive.
    const Regla r = regla(a);
    const int exponent = p.exponent - d.exponent;
    if (exponent > 0 && !multiplicaPotencia(num, exponent)) throw ErrorImport(Desbordament);
    Enter128 den = d.mantissa;
    const int xifresDen = std::max(-exponent, 0) + r.xifresUnitat;
    if (!multiplicaPotencia(den, xifresDen) || den > potencies[MaxXifres]) return {};
    Enter128 q = divideix(num, den, r.llunyDeZero);
    if (!multiplica(q, potencies[r.xifresUnitat]) || q > std::numeric_limits<qint64>::max() ||
        q < std::numeric_limits<qint64>::min())
        throw ErrorImport(Desbordament);
    return deDeumilesimes(qint64(q));
}
