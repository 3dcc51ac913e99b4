#include "Literals.h"

#include "Dialecte.h"
#include "Import.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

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

void afegeixEscapat(QByteArray& out, const QByteArray& text)
{
    for (const char c : text) {
        switch (c) {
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
        case '\0':
            break;
        default:
            out += c;
        }
    }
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
        afegeixEscapat(out, t.text.toUtf8());
        return;
    }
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
