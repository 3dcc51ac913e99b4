#include "Dialecte.h"

#include "platform/Regional.h"

#include <QStringList>
#include <algorithm>

QString DoblaCometes(const QString& text)
{
    QString out = text;
    return out.replace('\'', "''");
}

QString TextSQL(const QString& text)
{
    QString out = text;
    out.remove(QChar(0));
    return '\'' + out.replace('\'', "''") + '\'';
}

QString ComaAPunt(const QString& text)
{
    QString out = text;
    return out.replace(',', '.');
}

bool EsSenseCodi(const QString& codi)
{
    return std::all_of(codi.cbegin(), codi.cend(), [](QChar c) { return c == u' '; });
}

bool ValorLogic(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid()) return false;
    if (valor.typeId() == QMetaType::Bool) return valor.toBool();
    if (valor.typeId() != QMetaType::QString) {
        bool ok = false;
        const double n = valor.toDouble(&ok);
        if (ok) return n != 0;
    }
    // A flag typed into a number box is read as every typed number is.
    if (const auto n = LlegeixNumero(valor.toString())) return *n != 0;
    const QString t = valor.toString().trimmed().toLower();
    return t == "true" || t == "verdadero";
}

QString Dialecte::DataSQL(const QDateTime& moment) const
{
    if (moment.time() == QTime(0, 0)) return DataSQL(moment.date());
    return '\'' + moment.toString("yyyy-MM-dd HH:mm:ss") + '\'';
}

QString Dialecte::DataSQL(const QDate& dia) const
{
    return '\'' + dia.toString("yyyy-MM-dd") + '\'';
}

QString Dialecte::CondicioSQL(const QString& condicio, const QString& siCert,
                              const QString& siFals) const
{
    QString out = "Case When " + condicio + " Then " + siCert;
    if (!siFals.isEmpty()) out += " Else " + siFals;
    return out + " End ";
}

QString Dialecte::NomCampSQL(const QString& nom, const QString& propietari) const
{
    // PostgreSQL folded every name to lower case when the tables were created
    // unquoted, and a quoted name is matched exactly.
    auto quote = [this](const QString& n) {
        return NomCatalegSQL(motor_ == Motor::PostgreSQL ? n.toLower() : n);
    };
    return propietari.isEmpty() ? quote(nom) : quote(propietari) + '.' + quote(nom);
}

QString Dialecte::NomCatalegSQL(QString nom) const
{
    // No name can close its quoting: SQLite's brackets cannot hold a "]", so
    // such a name takes the standard quotes, where a quote is doubled.
    nom.remove(QChar(0));
    if (motor_ == Motor::SQLite && !nom.contains(']')) return '[' + nom + ']';
    return '"' + nom.replace('"', "\"\"") + '"';
}

QString Dialecte::ValorSQL(short tipus, const QString& valor) const
{
    const bool blank = valor.trimmed().isEmpty();
    switch (tipus) {
    case TipusLogic:
        return ValorLogic(valor) ? "-1" : "0";
    case TipusData:
    case TipusDataHora: {
        if (blank) return "''";
        const QString t = valor.trimmed();
        QDateTime dt = LlegeixDataHora(t);
        if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
        // A text that reads as no date is written as no value rather than as
        // something the engine would read differently.
        return dt.isValid() ? DataSQL(dt) : "NULL";
    }
    case 129:
    case 130:
    case 200:
    case 201:
    case TipusText:
    case TipusMemo:
        return blank ? "' '" : TextSQL(valor);
    default: {
        if (blank) return "0";
        // Only a number may be written bare: anything else would be SQL text.
        bool ok = false;
        const QString n = ComaAPunt(valor.trimmed());
        n.toDouble(&ok);
        return ok ? n : "NULL";
    }
    }
}

QString Dialecte::Esquerra(const QString& expr, int n) const
{
    return QString("substr(%1, 1, %2)").arg(expr).arg(n);
}

QString Dialecte::Dreta(const QString& expr, int n) const
{
    if (motor_ == Motor::SQLite) return QString("substr(%1, -%2)").arg(expr).arg(n);
    return QString("right(%1, %2)").arg(expr).arg(n);
}

QString Dialecte::Any(const QString& dataExpr) const
{
    if (motor_ == Motor::SQLite)
        return QString("CAST(strftime('%Y', %1) AS INTEGER)").arg(dataExpr);
    return QString("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(dataExpr);
}

QString Dialecte::Mes(const QString& dataExpr) const
{
    if (motor_ == Motor::SQLite)
        return QString("CAST(strftime('%m', %1) AS INTEGER)").arg(dataExpr);
    return QString("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(dataExpr);
}

QString Dialecte::DiesDes(const QDate& dia, const QString& dataExpr, const QString& diesExpr) const
{
    // As numbers on SQLite: reading the date once costs far less than making
    // a date of it and its days and comparing texts. Midnight of `dia` is
    // its Julian day number less a half.
    if (motor_ == Motor::SQLite)
        return QString("(julianday(%1) + CAST(%2 AS INTEGER) - %3.5)")
            .arg(dataExpr, diesExpr)
            .arg(dia.toJulianDay() - 1);
    return QString("(CAST(%1 AS date) + CAST(%2 AS INTEGER) - DATE %3)")
        .arg(dataExpr, diesExpr, DataSQL(dia));
}

QString Dialecte::Concatena(const QStringList& parts) const
{
    return parts.join(" || ");
}

QString Dialecte::IgualNull(const QString& expr, const QString& valor) const
{
    if (motor_ == Motor::SQLite) return expr + " IS " + valor;
    return expr + " IS NOT DISTINCT FROM " + valor;
}

// On SQLite through functions registered on the connection: its ROUND and SUM
// work on doubles.
QString Dialecte::ArrodoneixImport(const QString& expr) const
{
    if (motor_ == Motor::SQLite) return QString("ArrodoneixImport(%1)").arg(expr);
    return QString("ROUND(CAST(%1 AS numeric), 4)").arg(expr);
}

QString Dialecte::SumaImports(const QString& expr) const
{
    if (motor_ == Motor::SQLite) return QString("SumaImports(%1)").arg(expr);
    return QString("SUM(%1)").arg(ArrodoneixImport(expr));
}

// The values rows keep are named as such, besides the rule itself: a
// planner reads how many rows hold them from the column's statistics, and
// knows nothing of how many a TRIM() keeps, which it guesses at a few.
QString Dialecte::SenseCodi(const QString& expr) const
{
    return "(" + expr + " IS NULL OR " + expr + " IN ('', ' ') OR TRIM(" + expr + ") = '')";
}

QString Dialecte::CodiONull(const QString& expr) const
{
    return CondicioSQL(SenseCodi(expr), "NULL", expr);
}

QString Dialecte::BloquejaFiles() const
{
    return motor_ == Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Dialecte::BloquejaClau() const
{
    // The first key sets these locks apart from any other program's.
    return motor_ == Motor::PostgreSQL
               ? QStringLiteral("SELECT pg_advisory_xact_lock(1396796524, hashtext(?))")
               : QString();
}

// SenseCodi is never Null (its first term catches Null), so its negation
// keeps exactly the other rows.
QString Dialecte::AmbCodi(const QString& expr) const
{
    return "(NOT " + SenseCodi(expr) + ")";
}
