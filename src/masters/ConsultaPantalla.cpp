/*
 * Edits the SQL text of a code-table screen without parsing it in full. PosicioParaula finds a
 * keyword outside quotes and brackets; AmbFiltre and SenseCondicions cut the query at that
 * position. ClausulaRetorn and FiltreDetall write conditions from key values, with the engine's
 * name quoting and the value's quotes doubled.
 */
#include "ConsultaPantalla.h"

#include "db/Dialecte.h"

#include <QStringList>

namespace {

bool esLletraParaula(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// The character that closes a quoted stretch opened by `c`, or none.
QChar tancament(QChar c)
{
    switch (c.unicode()) {
    case '\'':
        return '\'';
    case '"':
        return '"';
    case '[':
        return ']';
    default:
        return {};
    }
}

QString textDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Judges by the type of the variant, not by its text: the string "12" is not a number here.
bool esNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return !v.isNull();
    default:
        return false;
    }
}

} // namespace

qsizetype PosicioParaula(const QString& sql, const QString& paraula)
{
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (const QChar tanca = tancament(sql[i]); !tanca.isNull()) {
            // A doubled quote inside the stretch closes and reopens it: same result.
            i = sql.indexOf(tanca, i + 1);
            if (i < 0) return -1;
            continue;
        }
        // A word is tested from its first character, so ORDER is not found inside TipusBorder.
        if (!esLletraParaula(sql[i]) || (i > 0 && esLletraParaula(sql[i - 1]))) continue;
        qsizetype fi = i;
        while (fi < n && esLletraParaula(sql[fi]))
            ++fi;
        if (QStringView(sql).mid(i, fi - i).compare(paraula, Qt::CaseInsensitive) == 0) return i;
        // The loop's own increment then lands on the character after the word.
        i = fi - 1;
    }
    return -1;
}

QString AmbFiltre(const QString& sql, const QString& filtre)
{
    if (filtre.trimmed().isEmpty()) return sql;
    const qsizetype p = PosicioParaula(sql, "ORDER");
    // No blanks are added, so the filter must bring its own: " Where [K]=5 " fits before ORDER BY,
    // while without the last blank the two would run together.
    return p < 0 ? sql + filtre : sql.left(p) + filtre + sql.mid(p);
}

QString SenseCondicions(const QString& sql)
{
    qsizetype p = PosicioParaula(sql, "WHERE");
    if (p < 0) p = PosicioParaula(sql, "ORDER");
    return p < 0 ? sql : sql.left(p);
}

QString ClausulaRetorn(const Dialecte& d, const QList<ValorClau>& claus)
{
    QStringList parts;
    for (const ValorClau& c : claus)
        parts << d.NomCampSQL(c.nom) + " = '" + DoblaCometes(textDe(c.valor)) + '\'';
    return parts.join(" And ");
}

QString FiltreDetall(const Dialecte& d, const ValorClau& clau, bool cometes)
{
    const QString valor = textDe(clau.valor);
    // A null key is not a number, so it is written as '' even when the link is numeric.
    const bool bare = !cometes && esNumero(clau.valor);
    const QString literal = bare ? valor : '\'' + DoblaCometes(valor) + '\'';
    return " Where " + d.NomCampSQL(clau.nom) + "=" + literal;
}
