/*
 * Lets the user pick a company of one kind, or a contact of one company, from a list window. Both
 * functions open a filtered row set, lend it to frmLlista and then read the row it was left on, so
 * the row set's position carries the choice back.
 */
#include "TriaCompanyia.h"

#include "app/frmLlista.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"

std::optional<CompanyiaTriada> TriaCompanyiaDelTipus(Sessio& s, const QString& tipus,
                                                     QWidget* parent)
{
    RowSet companyies(s.connexio(),
                      "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE TipusCia = ?", {tipus});
    if (!companyies.obre()) return std::nullopt;
    // The list gets the same filter again as a clause with its own parameter; the two must be
    // changed together.
    frmLlista::mostra(s, "Companyies", &companyies, {"CodiCompanyia"}, " Where TipusCia=?", {tipus},
                      parent);
    // No current row means no choice. The caller gets the same nullopt as when the query fails to
    // open.
    if (!companyies.teFila()) return std::nullopt;
    return CompanyiaTriada{companyies.valor("CodiCompanyia").toString(),
                           companyies.valor("NomBreu").toString()};
}

std::optional<QString> TriaContacte(Sessio& s, const QString& codiCompanyia, QWidget* parent)
{
    RowSet contactes(s.connexio(),
                     "SELECT NomContacte FROM ContactesCompanyies WHERE CodiCompanyia = ?",
                     {codiCompanyia});
    if (!contactes.obre()) return std::nullopt;
    frmLlista::mostra(s, "Contactes", &contactes, {"NomContacte"}, " Where CodiCompanyia=?",
                      {codiCompanyia}, parent);
    if (!contactes.teFila()) return std::nullopt;
    return contactes.valor("NomContacte").toString();
}
