#include "Literals.h"

#include "Dialecte.h"
#include "Import.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>

namespace {

// A value as both writers need it: its form and its text in the C form the
// engines read, before any quoting. Keeping one conversion keeps a literal in
// a statement and a field of a COPY line the same value.
struct ValorEnText {
    enum class Forma { Nul, Numero, Text, Octets };
    Forma forma;
    QString text; // the hexadecimal digits for Octets
};

ValorEnText valorEnText(const QVariant& v)
{
    using F = ValorEnText::Forma;
    if (!v.isValid() || v.isNull()) return {F::Nul, {}};
    // Amounts exactly, in the C form numeric reads without a binary fraction.
    if (v.metaType() == QMetaType::fromType<Import>())
        return {F::Numero, v.value<Import>().textC()};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return {F::Numero, v.toBool() ? "1" : "0"};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return {F::Numero, QString::number(v.toLongLong())};
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same number.
        return {F::Numero, QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest)};
    case QMetaType::QDate:
        return {F::Text, v.toDate().toString("yyyy-MM-dd")};
    case QMetaType::QDateTime:
        return {F::Text, v.toDateTime().toString("yyyy-MM-dd HH:mm:ss")};
    case QMetaType::QByteArray:
        return {F::Octets, QString::fromLatin1(v.toByteArray().toHex())};
    case QMetaType::QString:
        // A null text is Null, as Qt binds it on SQLite: both engines store the same.
        if (static_cast<const QString*>(v.constData())->isNull()) return {F::Nul, {}};
        return {F::Text, *static_cast<const QString*>(v.constData())};
    default:
        return {F::Text, v.toString()};
    }
}

bool especialCopia(char c)
{
    return c == '\\' || c == '\t' || c == '\n' || c == '\r' || c == '\0';
}

void afegeixEscapat(QByteArray& out, QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i;
        while (j < text.size() && !especialCopia(text[j]))
            ++j;
        out.append(text.data() + i, j - i);
        if (j == text.size()) return;
        switch (text[j]) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default: // a NUL, which COPY cannot take, is left out
            break;
        }
        i = j + 1;
    }
}

// A text in UTF-8 straight into the line, escaped only when it needs it.
void afegeixTextCopia(QByteArray& out, const QString& text)
{
    static thread_local QStringEncoder utf8(QStringEncoder::Utf8,
                                            QStringConverter::Flag::Stateless);
    const qsizetype inici = out.size();
    out.resize(inici + utf8.requiredSpace(text.size()));
    const char* fi = utf8.appendToBuffer(out.data() + inici, text);
    out.truncate(fi - out.constData());
    const QByteArrayView escrit(out.constData() + inici, out.size() - inici);
    if (std::none_of(escrit.begin(), escrit.end(), especialCopia)) return;
    const QByteArray cru = escrit.toByteArray();
    out.truncate(inici);
    afegeixEscapat(out, cru);
}

template <typename Enter> void afegeixEnter(QByteArray& out, Enter n)
{
    char xifres[24];
    const auto fet = std::to_chars(xifres, xifres + sizeof xifres, n);
    out.append(xifres, fet.ptr - xifres);
}

// Import::textC() written without a QString: the whole euros, then the
// ten-thousandths that are not trailing zeros.
void afegeixImportC(QByteArray& out, qint64 deumilesimes)
{
    const quint64 absolut = deumilesimes < 0 ? 0 - quint64(deumilesimes) : quint64(deumilesimes);
    if (deumilesimes < 0) out += '-';
    afegeixEnter(out, absolut / quint64(Import::Escala));
    quint64 fraccio = absolut % quint64(Import::Escala);
    if (fraccio == 0) return;
    char decimals[5] = {'.'};
    int n = 4;
    for (int i = 4; i >= 1; --i, fraccio /= 10)
        decimals[i] = char('0' + fraccio % 10);
    while (decimals[n] == '0')
        --n;
    out.append(decimals, n + 1);
}

// The values a bulk load is made of, in their COPY form without going
// through a text; false for any other, which takes the general way.
bool afegeixCampDirecte(QByteArray& out, const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Import>()) {
        afegeixImportC(out, static_cast<const Import*>(v.constData())->deumilesimes());
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
        afegeixEnter(out, *static_cast<const int*>(v.constData()));
        return true;
    case QMetaType::LongLong:
        afegeixEnter(out, *static_cast<const qlonglong*>(v.constData()));
        return true;
    case QMetaType::Bool:
        out += *static_cast<const bool*>(v.constData()) ? '1' : '0';
        return true;
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(v.constData());
        if (text->isNull()) return false;
        afegeixTextCopia(out, *text);
        return true;
    }
    case QMetaType::QDate: {
        char data[10];
        if (!EscriuDataIso(*static_cast<const QDate*>(v.constData()), data)) return false;
        out.append(data, sizeof data);
        return true;
    }
    default:
        return false;
    }
}

// Digits of `n` into `out`, `xifres` of them, zeros in front.
char* xifresData(char* out, int n, int xifres)
{
    for (int i = xifres - 1; i >= 0; --i, n /= 10)
        out[i] = char('0' + n % 10);
    return out + xifres;
}

} // namespace

QString LiteralSQL(const QVariant& v)
{
    const ValorEnText t = valorEnText(v);
    switch (t.forma) {
    case ValorEnText::Forma::Nul:
        return "NULL";
    case ValorEnText::Forma::Numero:
        // A negative number in parentheses: after a minus in the statement
        // ("a -?") its sign would otherwise start a comment.
        return t.text.startsWith('-') ? '(' + t.text + ')' : t.text;
    case ValorEnText::Forma::Octets:
        return "'\\x" + t.text + "'::bytea";
    case ValorEnText::Forma::Text:
        // Standard strings, which the connection makes sure of: a backslash is
        // an ordinary character, only the quote needs doubling.
        return TextSQL(t.text);
    }
    return "NULL";
}

void AfegeixCampCopia(QByteArray& out, const QVariant& v)
{
    if (v.isValid() && !v.isNull() && afegeixCampDirecte(out, v)) return;
    const ValorEnText t = valorEnText(v);
    switch (t.forma) {
    case ValorEnText::Forma::Nul:
        out += "\\N";
        return;
    case ValorEnText::Forma::Numero:
        out += t.text.toLatin1();
        return;
    case ValorEnText::Forma::Octets:
        out += "\\\\x" + t.text.toLatin1();
        return;
    case ValorEnText::Forma::Text:
        afegeixTextCopia(out, t.text);
        return;
    }
}

std::optional<QString> TextDelValor(const QVariant& v)
{
    const ValorEnText t = valorEnText(v);
    switch (t.forma) {
    case ValorEnText::Forma::Nul:
        return std::nullopt;
    case ValorEnText::Forma::Octets:
        return "\\x" + t.text;
    case ValorEnText::Forma::Numero:
    case ValorEnText::Forma::Text:
        return t.text;
    }
    return std::nullopt;
}

bool EscriuDataIso(const QDate& d, char (&out)[10])
{
    if (d.year() < 1 || d.year() > 9999) return false;
    char* p = xifresData(out, d.year(), 4);
    *p++ = '-';
    p = xifresData(p, d.month(), 2);
    *p++ = '-';
    xifresData(p, d.day(), 2);
    return true;
}

bool EscriuDataHoraIso(const QDateTime& dt, char (&out)[19])
{
    char data[10];
    if (!EscriuDataIso(dt.date(), data)) return false;
    std::copy(data, data + 10, out);
    const QTime t = dt.time();
    char* p = out + 10;
    *p++ = ' ';
    p = xifresData(p, t.hour(), 2);
    *p++ = ':';
    p = xifresData(p, t.minute(), 2);
    *p++ = ':';
    xifresData(p, t.second(), 2);
    return true;
}

namespace {

// The statement with each "?" placeholder outside quoted text, quoted names
// and comments replaced by what `marca` gives for it, counting from 0;
// nullopt when the count of placeholders is not `esperades`. Block comments
// nest, as PostgreSQL reads them.
template <typename Marca>
std::optional<QString> substitueixMarques(const QString& sql, qsizetype esperades, Marca marca)
{
    QString out;
    out.reserve(sql.size() + 8 * esperades);
    qsizetype next = 0;
    const auto at = [&sql](qsizetype k) { return k < sql.size() ? sql[k] : QChar(); };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '?') {
            if (next >= esperades) return std::nullopt;
            out += marca(next++);
            continue;
        }
        qsizetype stop = i; // the last character of a piece copied as it stands
        if (c == '\'' || c == '"') {
            stop = sql.indexOf(c, i + 1);
        } else if (c == '-' && at(i + 1) == '-') {
            stop = sql.indexOf('\n', i);
        } else if (c == '/' && at(i + 1) == '*') {
            for (int depth = 0; stop < sql.size(); ++stop) {
                if (sql[stop] == '/' && at(stop + 1) == '*') {
                    ++depth;
                    ++stop;
                } else if (sql[stop] == '*' && at(stop + 1) == '/' && --depth == 0) {
                    ++stop;
                    break;
                }
            }
        }
        if (stop < 0 || stop >= sql.size()) stop = sql.size() - 1;
        out += QStringView(sql).mid(i, stop - i + 1);
        i = stop;
    }
    if (next != esperades) return std::nullopt;
    return out;
}

} // namespace

std::optional<QString> AmbLiterals(const QString& sql, const QVariantList& valors)
{
    return substitueixMarques(sql, valors.size(),
                              [&valors](qsizetype k) { return LiteralSQL(valors[k]); });
}

std::optional<QString> AmbParametres(const QString& sql, qsizetype valors)
{
    return substitueixMarques(sql, valors,
                              [](qsizetype k) { return '$' + QString::number(k + 1); });
}
