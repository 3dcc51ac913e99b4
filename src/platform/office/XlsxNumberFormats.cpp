#include "XlsxNumberFormats.h"

#include <QHash>

namespace office {

namespace {

// The built-in formats whose code is the same in every locale.
const QHash<QString, int>& builtins()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("General"), 0},  {QStringLiteral("0"), 1},
        {QStringLiteral("0.00"), 2},     {QStringLiteral("#,##0"), 3},
        {QStringLiteral("#,##0.00"), 4}, {QStringLiteral("0%"), 9},
        {QStringLiteral("0.00%"), 10},   {QStringLiteral("0.00E+00"), 11},
        {QStringLiteral("# ?/?"), 12},   {QStringLiteral("# ?\?/??"), 13},
        {QStringLiteral("h:mm"), 20},    {QStringLiteral("h:mm:ss"), 21},
        {QStringLiteral("mm:ss"), 45},   {QStringLiteral("[h]:mm:ss"), 46},
        {QStringLiteral("mmss.0"), 47},  {QStringLiteral("##0.0E+0"), 48},
        {QStringLiteral("@"), 49},
    };
    return table;
}

// The format's first section with quoted texts, escaped characters and bracketed
// parts (colours, locales, conditions) taken out, in lower case.
QString datePartsOf(const QString& code)
{
    QString parts;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"' && !bracket)
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i; // the next character is shown as it is, or is padding
        else if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (c == u';' && !bracket)
            break;
        else if (!bracket)
            parts += c.toLower();
    }
    return parts;
}

} // namespace

int builtinNumberFormat(const QString& code)
{
    return builtins().value(code, -1);
}

DateKind builtinDateKind(int id)
{
    if (id >= 14 && id <= 17) return DateKind::Date;
    if ((id >= 18 && id <= 22) || (id >= 45 && id <= 47)) return DateKind::DateTime;
    return DateKind::None;
}

DateKind customDateKind(const QString& code)
{
    const QString parts = datePartsOf(code);
    if (parts.contains(QLatin1StringView("general"))) return DateKind::None;
    const bool time = parts.contains(u'h') || parts.contains(u's');
    const bool date = parts.contains(u'd') || parts.contains(u'y') || parts.contains(u'm');
    if (time) return DateKind::DateTime;
    return date ? DateKind::Date : DateKind::None;
}

} // namespace office
