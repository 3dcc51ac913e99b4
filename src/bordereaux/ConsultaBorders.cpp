#include "ConsultaBorders.h"

#include "db/Connexio.h"

Sentencia ConsultaBorders(const Dialecte& d, const VistaBorders& v)
{
    Sentencia s;
    s.afegeix("Select * From Borders");
    QStringList condicions;
    if (!v.any.isEmpty()) {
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
    if (!v.any.isEmpty())
        s.afegeix(" And " + d.Any("Borders.DataBorder") + " = ?", {v.any.toInt()});
    if (v.nomesModificables) s.afegeix(" And Borders.Modificable <> 0");
    return s;
}

std::optional<QStringList> AnysBorders(Connexio& c)
{
    const QString any = c.dialecte().Any("DataBorder");
    QSqlQuery q = c.executa("Select Distinct " + any +
                            " As CodiAny From Borders Where DataBorder "
                            "Is Not Null Order By 1");
    if (!q.isActive()) return std::nullopt;
    QStringList anys;
    while (q.next())
        anys << q.value(0).toString();
    return anys;
}

qint64 NombreLinies(Connexio& c, const QVariant& idBorder)
{
    const QVariant n =
        c.valor("Select Count(*) From BordersMoviments Where idBorder = ?", {idBorder});
    return n.isValid() ? n.toLongLong() : -1;
}
