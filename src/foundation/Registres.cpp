/*
 * Reads and writes single rows for the windows and hands database failures back as values, so that
 * the caller decides how to show them. Saving a parameter opens a row set on its name, adds a row
 * if none was found, fills it and ends in the shared save step. Captions of field names pass
 * through a cache that belongs to the connection.
 */
#include "Registres.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "db/RowSet.h"


namespace {

// The parameter's name and value on the row set's current row, the value cut
// to the column and a blank one stored " ".
Result<> posaParametre(RowSet& rs, const QString& nom, QString& valor)
{
    // A column that reports no positive size does not cut. The cut changes the caller's variable,
    // while the " " that replaces a blank goes only to the row.
    const int size = rs.camp(rs.indexCamp("Valor")).mida;
    if (size > 0 && valor.trimmed().size() > size) valor = valor.left(size);
    const QString desat = valor.trimmed().isEmpty() ? QString(" ") : valor;
    // The name is written only on a new row; an existing row was found by it.
    if (rs.mode() == RowSet::Mode::Afegint)
        return rs.setValors({{"Parametre", nom}, {"Valor", desat}});
    return rs.setValors({{"Valor", desat}});
}

} // namespace

Result<std::optional<QString>> Parametre(Connexio& c, const QString& nom)
{
    const Result<std::optional<QVariant>> v =
        c.cerca("SELECT Valor FROM Configuracio WHERE Parametre = ?", {nom});
    // The outer result tells a failed query and the inner optional a missing row, so a Null value
    // still counts as a parameter that exists.
    if (!v) return v.failure();
    if (!*v) return std::optional<QString>();
    return std::optional<QString>((*v)->isNull() ? QString() : (*v)->toString());
}

Result<QString> Parametre(Connexio& c, const QString& nom, const QString& perDefecte)
{
    const Result<std::optional<QString>> v = Parametre(c, nom);
    if (!v) return v.failure();
    return v->value_or(perDefecte);
}

Result<> DesaParametre(Connexio& c, const QString& nom, QString& valor)
{
    RowSet rs(c, "SELECT * FROM Configuracio WHERE Parametre = ?", {nom});
    if (!rs.obre()) return rs.failure();
    // No row means a new parameter; addNew puts the row set in the adding mode that posaParametre
    // looks at.
    if (rs.eof() && !rs.addNew()) return rs.failure();
    if (Result<> posat = posaParametre(rs, nom, valor); !posat) return posat;
    return GravaRegistre(rs);
}

bool AfegeixRegistre(RowSet& rs, const Asks& reintenta)
{
    // Bounded: a row set that cannot add keeps failing, and the user is asked
    // each time whether to go on.
    while (!rs.addNew()) {
        const QString text = "Error añadiendo registro: " + rs.error() + "\r\nReintentamos?";
        if (!reintenta(Question(text, Question::Icon::Error))) return false;
    }
    return true;
}

Result<> GravaRegistre(RowSet& rs)
{
    if (rs.update()) return {};
    // The reason is copied before cancelUpdate uses the row set again. Dropping the changes leaves
    // no half-filled row pending.
    const Failure why = rs.failure();
    rs.cancelUpdate();
    return why;
}

QString MissatgeNoEsborrat(const QString& error)
{
    return "No se pudo borrar el registro\r\n" + error;
}

Result<> EsborraRegistre(RowSet& rs)
{
    if (rs.esborra()) return {};
    const Failure why = rs.failure();
    rs.cancelBatch();
    return why;
}

Result<qint64> ValorEnterSQL(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const Result<std::optional<QVariant>> v = c.cerca(sql, valors);
    if (!v) return v.failure();
    // A missing row becomes an invalid QVariant, which toLongLong turns into 0, as it does with
    // Null or text that is no number.
    return v->value_or(QVariant()).toLongLong();
}

Result<QString> LlegeixTraduccioCamp(Connexio& c, const QString& nomCamp)
{
    QHash<QString, QString>& cache = c.traduccions();
    // Keys are lower-cased, so spellings that differ only in case share one entry.
    if (const auto it = cache.constFind(nomCamp.toLower()); it != cache.constEnd()) return *it;
    const Result<std::optional<QVariant>> v =
        c.cerca("SELECT Traduccio1 FROM NomCamps WHERE NomCamp = ?", {nomCamp});
    if (!v) return v.failure();
    // A missing row gives the name itself but a Null caption gives empty text. Both are cached
    // like a real caption, so the query is not repeated for them.
    const QString caption = !*v ? nomCamp : (*v)->isNull() ? QString() : (*v)->toString();
    cache.insert(nomCamp.toLower(), caption);
    return caption;
}

QString TraduccioCamp(Connexio& c, const QString& nomCamp)
{
    const Result<QString> caption = LlegeixTraduccioCamp(c, nomCamp);
    return caption ? *caption : nomCamp;
}
