/*
 * Checks what was typed for a negotiation, saves it with its history and tells whether it may be
 * deleted. Checking turns the entry into values, with names looked up in the database and the
 * negotiation's code built from four of them; saving takes those values as they come and does not
 * check them again. Wrong entries are gathered and refused together, whereas a failed query ends
 * the check at once. The save either completes in one transaction or leaves the row set in its
 * former edit.
 */
#include "GravacioNegociacio.h"

#include "contracts/EsborratContracte.h"
#include "contracts/PasNegociacio.h"
#include "contracts/SubRegistres.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "negotiations/CerquesAccio.h"

namespace {

// A risk with no name is no risk to negotiate.
const RevisioCodi Risc{"SELECT CodiRisc, NomRisc FROM NegociacionsRiscos WHERE CodiRisc = ?"
                       " AND TRIM(COALESCE(NomRisc, '')) <> ''",
                       QStringLiteral("Es obligatorio indicar un riesgo"), "CodiRisc"};
// The type is part of the search, so a code that exists for another kind of company is refused as
// a cedent. The producer's search works alike with type 'D'.
const RevisioCodi Cedent{
    "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE CodiCompanyia = ? AND TipusCia = 'C'",
    QString::fromUtf8("Código de compañía cedente incorrecto"), "CodiCedent"};
const RevisioCodi Productor{
    "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE CodiCompanyia = ? AND TipusCia = 'D'",
    QString::fromUtf8("Código de R.I.Dovrel (Productor) incorrecto"), "CodiDovrel"};
const RevisioCodi Origen{"SELECT Codi, NomOrigen FROM Origen WHERE Codi = ?",
                         QString::fromUtf8("Código de origen incorrecto"), "CodiOrigen"};
const RevisioCodi Ram{"SELECT CodiRam, NomRam FROM Rams WHERE CodiRam = ?",
                      QString::fromUtf8("Código de ramo incorrecto"), "CodiRam"};
const RevisioCodi Gestor{"SELECT Codi, Nom FROM Gestors WHERE Codi = ?",
                         QString::fromUtf8("Código de gestor incorrecto"), "CodiGestor"};

// The cedent, the producer, the origin, the branch and the manager, in that order.
Result<> revisaCodis(Connexio& c, const EntradaNegociacio& e, ValorsNegociacio& v, Refusals& errors)
{
    v.CodiCedent = e.codiCedent.trimmed();
    // A blank cedent is no error: it becomes the fixed "to be announced" code. That code takes its
    // name from a constant and skips the search among the companies.
    if (v.CodiCedent.isEmpty()) v.CodiCedent = CedentTBA;
    if (v.CodiCedent == CedentTBA)
        v.NomCedent = NomCedentTBA;
    else if (Result<> r = RevisaCodi(c, Cedent, {v.CodiCedent}, v.NomCedent, errors); !r)
        return r;
    v.CodiDovrel = e.codiDovrel.trimmed();
    // The producer is optional: when blank, its code and name stay empty and nothing is refused.
    if (!v.CodiDovrel.isEmpty())
        if (Result<> r = RevisaCodi(c, Productor, {v.CodiDovrel}, v.NomDovrel, errors); !r)
            return r;
    // For the origin and the branch only the names found are kept; their codes serve just for the
    // search.
    if (Result<> r = RevisaCodi(c, Origen, {e.codiOrigen}, v.NomOrigen, errors); !r) return r;
    if (Result<> r = RevisaCodi(c, Ram, {e.codiRam}, v.NomRam, errors); !r) return r;
    // A manager's code is a whole number: any other text names no manager.
    const std::optional<qint32> gestor = CodiNumeric(e.codiGestor);
    if (!gestor) {
        errors.add(Gestor.error, Gestor.camp);
        // Returns success because the refusal is already in `errors`; the caller looks there
        // before accepting the values. The manager comes last, so leaving here skips no other
        // check.
        return {};
    }
    v.CodiGestor = *gestor;
    return RevisaCodi(c, Gestor, {*gestor}, v.NomGestor, errors);
}

} // namespace

Result<ValorsNegociacio> ComprovaNegociacio(Connexio& c, const EntradaNegociacio& e,
                                            ValorsNegociacio& trobats)
{
    // `v` is another name for `trobats`, cleared first. The caller thus receives the names found
    // so far even when the entry is refused, and none left from an earlier check.
    ValorsNegociacio& v = trobats = {};
    Refusals errors;
    // The risk's name as stored now, whatever its list showed.
    const std::optional<qint32> risc = CodiNumeric(e.codiRisc);
    if (!risc)
        errors.add(Risc.error, Risc.camp);
    else if (Result<> trobat = RevisaCodi(c, Risc, {*risc}, v.NomRisc, errors); !trobat)
        return trobat.failure();
    // The 0 only fills the place of a number that could not be read: that case has already added
    // an error, so it never reaches the code built below.
    v.CodiRisc = risc.value_or(0);
    v.DataOferta = e.dataOferta;
    if (!v.DataOferta.isValid()) errors.add("Fecha de oferta incorrecta", "DataOferta");
    if (Result<> fet = revisaCodis(c, e, v, errors); !fet) return fet.failure();
    const std::optional<double> ordre = NumeroDelTipus(e.ordre.trimmed(), Percentatge);
    if (!ordre) errors.add("Orden incorrecto", "Ordre");
    v.Ordre = ordre.value_or(0);
    // The wait until here lets one refusal report several wrong entries, such as the risk, the
    // date and the order together.
    if (!errors.isEmpty()) return errors.failure();
    // The code derives from the risk, date, cedent and producer, so it is built once they are
    // accepted. A change to one of them can give an existing negotiation another code.
    v.Codi = CodiNegociacio(v.CodiRisc, v.DataOferta, v.CodiCedent, v.CodiDovrel);
    return v;
}

Result<> DesaNegociacio(Sessio& s, RowSet& capca, const ValorsNegociacio& v,
                        const std::optional<QString>& tipusNou)
{
    // Taken before the first field is set, so that a failure can bring back the edit exactly as
    // the caller left it.
    const RowSet::Edicio abans = capca.edicio();
    Connexio& c = capca.connexio();
    // The steps sit in a function of their own so that each early return ends the transaction
    // before the row set is restored, and all failures meet at one point.
    const Result<> desat = [&]() -> Result<> {
        Transaccio tx(c);
        if (!tx.ok()) return tx.failure();
        CampsFila camps{{"Codi", v.Codi},
                        {"CodiRisc", v.CodiRisc},
                        {"NomRisc", v.NomRisc},
                        {"DataOferta", v.DataOferta},
                        {"CodiCedent", v.CodiCedent},
                        {"NomCedent", v.NomCedent},
                        {"CodiDovrel", v.CodiDovrel},
                        {"NomDovrel", v.NomDovrel},
                        {"NomOrigen", v.NomOrigen},
                        {"NomRam", v.NomRam},
                        {"CodiGestor", v.CodiGestor},
                        {"NomGestor", v.NomGestor},
                        {"Ordre", v.Ordre}};
        // These fields are set only when a type is given, that is, for a new negotiation. On a
        // later save they are left out, so the stored type and portfolio marks are not reset to 0.
        if (tipusNou)
            camps += {{"Tipus", *tipusNou},
                      {"PortaFoli", 0},
                      {"DeadOffer", 0},
                      {"VeDePortafoli", 0},
                      {"CodiRiscPortafoli", 0}};
        for (const auto& [camp, valor] : camps)
            if (!capca.setValor(camp, valor)) return capca.failure();
        // The row and its history are written inside the same transaction, so neither stays
        // without the other.
        if (Result<> r = GravaAmbHistoric(s, capca, "Negociacions"); !r) return r;
        return tx.confirma();
    }();
    // The row took for saved what the rollback undid: the edit is put back.
    if (!desat) capca.restaura(abans);
    return desat;
}

Result<> PotEsborrarNegociacio(Connexio& c, const QString& codi)
{
    // Table, the field that holds the negotiation's code, and the name for the message. The
    // actions keep the code in CodiContracte, unlike the other two tables.
    static constexpr RelacioRegistre relacions[] = {
        {"NegociacionsColocacio", "Codi", "Colocación"},
        {"NegociacionsAccions", "CodiContracte", "Acciones"},
        {"NegociacionsFitxers", "Codi", "Ficheros"}};
    const Result<QStringList> linies = RegistresRelacionats(c, codi, relacions);
    // A failed query is returned as a failure, so it cannot pass for a negotiation without related
    // records.
    if (!linies) return linies.failure();
    if (linies->isEmpty()) return {};
    // The message names what has to be deleted first, an entry on each line; nothing is deleted
    // here.
    return Failure(QString::fromUtf8("Antes de poder borrar la negociación ha de borrar los "
                                     "registros relacionados en:") +
                   "\n" + linies->join("\n"));
}
