/*
 * Puts together the SQL that chooses which bordereau headers the window browses and its list
 * offers, and runs two small queries of its own. The builders only gather text and bound values in
 * a Sentencia; running it is left to the caller. The two filters return bare " And ..." pieces, so
 * the statement they are appended to must already have its Where. The search filter ends with the
 * list filter, so a search keeps the same year and "Modificables" rule.
 */
#include "ConsultaBorders.h"

#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"

namespace {

// The column that holds the company of each kind, on the header or on the lines.
QString columnaCompanyiaBorder(const QString& tipusCia)
{
    if (tipusCia == QLatin1String("C")) return "Borders.CodiCedent";
    if (tipusCia == QLatin1String("D")) return "Borders.CodiDovrel";
    // For "R" and "B" the statement that takes the condition must have the lines' table among its
    // tables; "C" and "D" need only the header.
    if (tipusCia == QLatin1String("R")) return "MovimentsEconomicsDesglos.CodiReasseguradora";
    if (tipusCia == QLatin1String("B")) return "MovimentsEconomicsDesglos.CodiDovrel";
    // An empty or unknown kind names no column, and FiltreCercaBorders then leaves the company
    // condition out.
    return {};
}

} // namespace

Sentencia ConsultaBorders(const Dialecte& d, const VistaBorders& v)
{
    Sentencia s;
    s.afegeix("Select * From Borders");
    QStringList condicions;
    if (!v.any.isEmpty()) {
        // Compared as text: "2006" finds the code "2006/3", whatever the bordereau's date.
        condicions << d.Esquerra("CodiBordero", 4) + " = ?";
        s.valors << v.any;
    }
    if (v.nomesModificables) condicions << "Modificable <> 0";
    if (!condicions.isEmpty()) s.afegeix(" Where " + condicions.join(" And "));
    return s;
}

Sentencia FiltreLlistaBorders(const Dialecte& d, const VistaBorders& v)
{
    Sentencia s;
    // Here the year is bound as a number, "2006" as 2006.
    if (!v.any.isEmpty())
        s.afegeix(" And " + d.Any("Borders.DataBorder") + " = ?", {v.any.toInt()});
    if (v.nomesModificables) s.afegeix(" And Borders.Modificable <> 0");
    return s;
}

Sentencia FiltreCercaBorders(const Dialecte& d, const FiltreSeleccio& f, const VistaBorders& v)
{
    Sentencia s;
    AfegeixData(s, f.FiltreDataInicial, " And Borders.DataBorder >= ?");
    AfegeixData(s, f.FiltreDataFinal, " And Borders.DataBorder <= ?");
    // Trimming only decides whether there is a condition; the code is bound as it was typed.
    if (!f.FiltreCodiBordero.trimmed().isEmpty())
        s.afegeix(" And Borders.CodiBordero = ?", {f.FiltreCodiBordero});
    if (!f.FiltreCodiContracte.trimmed().isEmpty())
        s.afegeix(" And MovimentsEconomicsDesglos.Codi = ?", {f.FiltreCodiContracte});
    const QString companyia = columnaCompanyiaBorder(f.FiltreTipusCia);
    if (!f.FiltreCodiCompanyia.trimmed().isEmpty() && !companyia.isEmpty())
        s.afegeix(" And " + companyia + " = ?", {f.FiltreCodiCompanyia});
    const Sentencia vista = FiltreLlistaBorders(d, v);
    return s.afegeix(vista.sql, vista.valors);
}

Result<QStringList> AnysBorders(Connexio& c)
{
    const QString any = c.dialecte().Any("DataBorder");
    return c.columna("Select Distinct " + any +
                     " As CodiAny From Borders Where DataBorder Is Not Null Order By 1");
}

Result<qint64> NombreLinies(Connexio& c, const QVariant& idBorder)
{
    const Result<std::optional<QVariant>> n =
        c.cerca("Select Count(*) From BordersMoviments Where idBorder = ?", {idBorder});
    if (!n) return n.failure();
    // An empty answer counts as 0 lines; a failed query has already been returned as a failure.
    return n->value_or(0).toLongLong();
}
