/*
 * Checks what was typed for an action and writes it to the table of negotiations or to the general
 * one. ComprovaAccio looks up each code and returns either the complete values or the refusals
 * found; DesaAccio expects those values and checks none of them again. A new action gets its
 * number from SeguentComptadorAccio just before the write. The `negociacio` flag travels with the
 * values, so that numbering and writing use the same table.
 */
#include "Accio.h"

#include "contracts/SubRegistres.h"
#include "db/Connexio.h"
#include "foundation/Sessio.h"
#include "foundation/TipusContractes.h"
#include "masters/Mestres.h"
#include "negotiations/CerquesAccio.h"
#include "platform/Regional.h"

namespace {

Result<bool> esContracte(Connexio& c, const QString& codi)
{
    const Result<std::optional<QVariant>> trobat =
        c.cerca("SELECT Codi FROM CapcaComu WHERE Codi = ?", {codi});
    // A failed query is passed on as a failure, so it is not mistaken for a contract that does not
    // exist.
    if (!trobat) return trobat.failure();
    return trobat->has_value();
}

QTime llegeixHora(const QString& text)
{
    // A text that does not fit the format gives an invalid QTime, which ComprovaAccio refuses.
    return QTime::fromString(text.trimmed(), "HH:mm");
}

} // namespace

QString TaulaAccions(bool negociacio)
{
    return negociacio ? QStringLiteral("NegociacionsAccions") : QStringLiteral("AccionsRealitzades");
}

QString ContracteAccio(const QString& caixa)
{
    // Only a truly empty box means the generic contract; one holding spaces is looked up as it
    // stands and refused if not found.
    return caixa.isEmpty() ? ContracteGeneric : caixa;
}

Result<ValorsAccio> ComprovaAccio(Connexio& c, const EntradaAccio& e)
{
    Refusals errors;
    ValorsAccio v;
    v.negociacio = e.negociacio;
    v.CodiContracte = e.negociacio ? e.codi : ContracteAccio(e.codi);
    // A negotiation's code is taken as given, without looking for it in CapcaComu.
    if (!e.negociacio) {
        const Result<bool> existeix = esContracte(c, v.CodiContracte);
        // The pattern of the whole check: a failed query ends it at once, while a wrong value is
        // only noted, so the user gets the refusals together.
        if (!existeix) return existeix.failure();
        if (!*existeix) errors.add("Contrato incorrecto", "CodiContracte");
    }
    const QDate data = LlegeixData(e.data);
    const QTime hora = llegeixHora(e.hora);
    if (!data.isValid()) errors.add("Fecha incorrecta", "Data");
    if (!hora.isValid()) errors.add("Hora incorrecta", "Hora");
    const Result<std::optional<CodiNom>> accio = CercaTipusAccio(c, e.codiAccio);
    if (!accio) return accio.failure();
    if (!*accio) errors.add("Acción incorrecta", "CodiAccio");
    const Result<std::optional<CodiNom>> gestor = CercaGestor(c, e.codiGestor);
    if (!gestor) return gestor.failure();
    if (!*gestor) errors.add("Gestor incorrecto", "CodiGestor");
    // An empty box was passed over: only a box the user left turns a blank
    // into the other companies.
    Result<std::optional<CodiNom>> cia = std::optional<CodiNom>();
    // With a blank box the lookup is skipped, `cia` stays without a value and the company is
    // refused below.
    if (!e.codiCompanyia.trimmed().isEmpty()) cia = CercaCompanyiaAccio(c, e.codiCompanyia);
    if (!cia) return cia.failure();
    if (!*cia) errors.add("Companyia incorrecta", "CodiCompanyia");
    if (e.tema.trimmed().isEmpty()) errors.add("Asunto incorrecto", "Tema");
    if (e.descripcio.trimmed().isEmpty()) errors.add("Descripción incorrecta", "Descripcio");
    if (!errors.isEmpty()) return errors.failure();
    // Past this point the lookups hold a value and the date and time are valid, so the
    // dereferences below are sound.
    v.DataHora = QDateTime(data, hora);
    v.CodiAccio = (*accio)->codi.toLongLong();
    // Names come from the lookups, not from the form; the contact's name is kept as typed.
    v.DescripcioAccio = (*accio)->nom;
    v.CodiGestor = (*gestor)->codi.toLongLong();
    v.NomGestor = (*gestor)->nom;
    v.CodiCompanyia = (*cia)->codi;
    v.NomCia = (*cia)->nom;
    v.NomContacte = e.nomContacte;
    v.Tema = e.tema;
    v.Descripcio = e.descripcio;
    v.Pendent = e.pendent;
    return v;
}

Result<qint64> SeguentComptadorAccio(Connexio& c, bool negociacio, const QString& codi)
{
    // Numbers run separately for each contract within each table. The table name is one of two
    // constants, and the code goes in as a parameter.
    return SeguentNumero(c,
                         "SELECT Max(Comptador) FROM " + TaulaAccions(negociacio) +
                             " WHERE CodiContracte = ?",
                         {codi});
}

Result<> DesaAccio(Sessio& s, RowSet& tDades, bool nova, const ValorsAccio& v)
{
    // Stays empty when modifying: contract and number are set only on a new action, so an edit
    // cannot move it to another contract.
    CampsFila clau;
    if (nova) {
        const Result<qint64> comptador =
            SeguentComptadorAccio(s.connexio(), v.negociacio, v.CodiContracte);
        if (!comptador) return SenseNumero(comptador.failure());
        clau = {{"CodiContracte", v.CodiContracte}, {"Comptador", *comptador}};
    }
    const CampsFila camps{{"CodiAccio", v.CodiAccio},
                          {"DescripcioAccio", v.DescripcioAccio},
                          {"DataHora", v.DataHora},
                          {"CodiGestor", v.CodiGestor},
                          {"NomGestor", v.NomGestor},
                          {"CodiCompanyia", v.CodiCompanyia},
                          {"NomCia", v.NomCia},
                          {"NomContacte", v.NomContacte},
                          {"Tema", v.Tema},
                          {"Descripcio", v.Descripcio},
                          {"Pendent", v.Pendent ? 1 : 0}};
    return DesaSubRegistre(s, tDades, TaulaAccions(v.negociacio), nova, clau, camps);
}
