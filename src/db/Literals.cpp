#include "Literals.h"

#include "Dialecte.h"
#include "Import.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

// A negative number in parentheses: after a minus in the statement ("a -?")
// its sign would otherwise start a comment and cut the statement short.
QString numero(const QString& text)
{
    return text.startsWith('-') ? '(' + text + ')' : text;
}

} // namespace

QString LiteralSQL(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return "NULL";
    // Amounts exactly, in the C form numeric reads without a binary fraction.
    if (v.metaType() == QMetaType::fromType<Import>()) return numero(v.value<Import>().textC());
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return numero(QString::number(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same number.
        return numero(QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest));
    case QMetaType::QDate:
        return '\'' + v.toDate().toString("yyyy-MM-dd") + '\'';
    case QMetaType::QDateTime:
        return '\'' + v.toDateTime().toString("yyyy-MM-dd HH:mm:ss") + '\'';
    case QMetaType::QByteArray:
        return "'\\x" + QString::fromLatin1(v.toByteArray().toHex()) + "'::bytea";
    case QMetaType::QString:
        // A null text is Null, as Qt binds it on SQLite: both engines store the same.
        if (static_cast<const QString*>(v.constData())->isNull()) return "NULL";
        [[fallthrough]];
    default: {
        // Standard strings, which the connection makes sure of: a backslash is
        // an ordinary character, only the quote needs doubling.
        return TextSQL(v.toString());
    }
    }
}

namespace {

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

void AfegeixCampCopia(QByteArray& out, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out += v.toBool() ? '1' : '0';
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out += QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        return;
    case QMetaType::QDate:
        out += v.toDate().toString("yyyy-MM-dd").toLatin1();
        return;
    case QMetaType::QDateTime:
        out += v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toLatin1();
        return;
    case QMetaType::QByteArray:
        out += "\\\\x" + v.toByteArray().toHex();
        return;
    case QMetaType::QString:
        if (static_cast<const QString*>(v.constData())->isNull()) {
            out += "\\N";
            return;
        }
        afegeixEscapat(out, static_cast<const QString*>(v.constData())->toUtf8());
        return;
    default:
        afegeixEscapat(out, v.toString().toUtf8());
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
