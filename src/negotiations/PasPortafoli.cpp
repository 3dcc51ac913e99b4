/*
 * Turns a negotiation's offers into contracts, one per layer. The offers and files are copied
 * first; then executa puts its questions, has the window save the record, and settles the year and
 * the risk number before a transaction opens. escriuTot does the writing: it marks the
 * negotiation, then writes each header followed by its lines and file links. An end chosen by the
 * user travels up as an empty optional, a refusal or database error as a Failure. trams_ and any_
 * are filled on the way and read by the writing steps, so the order in executa matters.
 */
#include "PasPortafoli.h"

#include "contracts/GravacioCapcalera.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "foundation/TipusContractes.h"
#include "negotiations/FitxaNegociacio.h"
#include "negotiations/GravacioNegociacio.h"

#include <QDate>

namespace {

const QString SenseColocacio =
    QString::fromUtf8("No se puede pasar a portafolio una negociación sin colocación");
const QString JaEnPortafoli = QString::fromUtf8("La negociación ya está en portafolio");

// A column of the row written and the column of the row read that it copies.
struct CampCopiat {
    const char* desti;
    const char* origen;
};

// The header's columns copied from the negotiation.
constexpr CampCopiat CampsCapcalera[] = {
    {"CodiOrigen", "CodiOrigen"},
    {"NomOrigen", "NomOrigen"},
    {"CodiRam", "CodiRam"},
    {"NomRam", "NomRam"},
    {"Tipus", "Tipus"},
    {"CodiCedent", "CodiCedent"},
    {"NomCedent", "NomCedent"},
    {"ContacteCedent", "ContacteCedent"},
    {"ReferenciaCedent", "ReferenciaCedent"},
    {"CodiDovrel", "CodiDovrel"},
    {"NomDovrel", "NomDovrel"},
    {"ContacteDovrel", "ContacteDovrel"},
    {"ReferenciaDovrel", "ReferenciaDovrel"},
    {"Ordre", "Ordre"},
    {"Observacions", "Observacions"},
    {"Assegurat", "NomRisc"},
    {"CodiGestor", "CodiGestor"},
    {"NomGestor", "NomGestor"},
    {"CarpetaOutlook1", "CarpetaOutlook1"},
    {"CarpetaOutlook2", "CarpetaOutlook2"},
};

// A placement line's columns copied from its offer.
constexpr CampCopiat CampsLinia[] = {
    {"CodiReasseguradora", "CodiCia"},
    {"NomReasseguradora", "NomCia"},
    {"ContacteReasseguradora", "ContacteCia"},
    {"ReferenciaReasseguradora", "ReferenciaCia"},
    {"CodiDovrel", "CodiDovrel"},
    {"NomDovrel", "NomDovrel"},
    {"ContacteDovrel", "ContacteDovrel"},
    {"ReferenciaDovrel", "ReferenciaDovrel"},
    {"Percentatge", "PercentatgeSignat"},
    {"Observacions", "Observacions"},
};

// The commissions and limits a line starts without.
constexpr const char* ZerosLinia[] = {"ComisioDovrel",   "ComisioReasseguradora", "ComisioGestio",
                                      "EngineeringFees", "CobraEngineeringFees",  "CorretatgeMinim",
                                      "CorretatgeMaxim", "BeneficiMinim",         "BeneficiMaxim",
                                      "ComisioCedent",   "ComisioDovrelCedent"};

// llegeixFitxers reads and escriuFitxers writes by position in this table, so both follow a change
// made here.
constexpr const char* CampsFitxer[] = {"Comptador", "URLFitxer", "DescripcioFitxer"};

// One offer as the placement list held it when the passage started: the
// window's save may read the list again under another code.
struct OfertaPas {
    // llegeixOfertes fills these members by position; a member moved or added here must be moved
    // or added in its braces too.
    QString nomCia, resposta;
    double escrit = 0, signat = 0;
    int tram = 0;
    QVariant cia, dovrel;
    QVariantList linia; // the values of CampsLinia, in order

    // Both conditions count: "Sí" with 0 signed is not accepted, nor is 20 signed under "No".
    bool acceptada() const { return resposta == QString::fromUtf8("Sí") && signat > 0; }
};

// One layer, and so one contract to write. `signat` ends as the header's Colocat: a "Sí" of 60 and
// a "No" of 10 in the same layer give 70, though only the first becomes a line.
struct TramPas {
    int tram;
    double signat = 0; // every offer's, whatever its reply
};

QVariant valorA(const RowSet& rs, int fila, const char* camp)
{
    return rs.valorA(fila, rs.indexCamp(QString::fromLatin1(camp)));
}

QList<OfertaPas> llegeixOfertes(const RowSet& rs)
{
    QList<OfertaPas> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        OfertaPas o{valorA(rs, i, "NomCia").toString(),
                    valorA(rs, i, "Resposta").toString(),
                    valorA(rs, i, "PercentatgeEscrit").toDouble(),
                    valorA(rs, i, "PercentatgeSignat").toDouble(),
                    valorA(rs, i, "Tram").toInt(),
                    valorA(rs, i, "CodiCia"),
                    valorA(rs, i, "CodiDovrel"),
                    {}};
        // The values keep the positions of CampsLinia, so linia[8] is PercentatgeSignat, bound for
        // Percentatge.
        for (const CampCopiat& camp : CampsLinia)
            o.linia << valorA(rs, i, camp.origen);
        out << o;
    }
    return out;
}

QList<QVariantList> llegeixFitxers(const RowSet& rs)
{
    QList<QVariantList> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QVariantList fitxer;
        for (const char* camp : CampsFitxer)
            fitxer << valorA(rs, i, camp);
        out << fitxer;
    }
    return out;
}

// Tells only whether the value was taken; on false the caller gets the reason from the row set's
// failure().
bool posa(RowSet& rs, const char* camp, const QVariant& valor)
{
    return rs.setValor(QString::fromLatin1(camp), valor);
}

// The whole number answered; nullopt for an answer cancelled or blank, and
// an answer that is no whole number refused, named.
Result<std::optional<qint64>> enterResposta(const std::optional<QString>& text)
{
    return text ? RespostaEnter(*text) : std::optional<qint64>();
}

// Serves a single run: recullTrams adds to trams_, so a second executa would double the totals. It
// keeps references to the input and the callbacks, which must outlive it.
class PasPortafoli {
public:
    PasPortafoli(Sessio& s, const EntradaPortafoli& e, const RespostesPortafoli& r)
        : s_(s)
        , c_(s.connexio())
        , e_(e)
        , r_(r)
        , ofertes_(llegeixOfertes(e.ofertes))
        , fitxers_(llegeixFitxers(e.fitxers))
    {
    }

    Result<std::optional<PortafoliFet>> executa()
    {
        if (ofertes_.isEmpty()) return Failure(SenseColocacio);
        // Runs before the test for an accepted offer, so the user may be asked about an unsigned
        // share and still be refused afterwards.
        if (!recullTrams()) return std::optional<PortafoliFet>();
        if (!std::any_of(ofertes_.begin(), ofertes_.end(),
                         [](const OfertaPas& o) { return o.acceptada(); }))
            return Failure(SenseColocacio);
        // The box as typed is judged, not the stored record, and a blank one counts as TBA.
        const QString cedent = e_.cedent.trimmed();
        if (cedent.isEmpty() || cedent == CedentTBA)
            return Failure(QString::fromUtf8(
                "No se puede pasar a portafolio una negociación con una compañía TBA"));
        const QString confirmacio =
            QString::fromUtf8("¿Seguro que quiere convertir esta negociación en un contrato con ") +
            QString::number(trams_.size()) + " tramo(s)?";
        // The save runs only after a yes. When it returns false the passage ends without a
        // message, since the save has already told the user why.
        if (!r_.pregunta(Question(confirmacio, Question::Icon::Question, true)) ||
            !r_.desaNegociacio())
            return std::optional<PortafoliFet>();
        const QString anyActual = QString::number(s_.rellotge.avui().year());
        const Result<std::optional<qint64>> any =
            enterResposta(r_.entrada(QString::fromUtf8("Año del contrato"), anyActual));
        if (!any) return any.failure();
        // Cancelled, blank and out of range all end quietly: 1999 and 2101 stop here, 2000 and
        // 2100 pass. The range is checked before the narrowing to int.
        if (!*any || **any < 2000 || **any > 2100) return std::optional<PortafoliFet>();
        any_ = int(**any);
        const Result<std::optional<std::optional<qint64>>> risc = triaRisc(any_);
        if (!risc) return risc.failure();
        // Only the outer optional means that the user ended the passage. The inner one may be
        // empty too, and then escriuTot takes a new number.
        if (!*risc) return std::optional<PortafoliFet>();
        return escriu(**risc);
    }

private:
    // The layers in the order they first appear, with their signed totals;
    // false when the user stops at an offer written but not signed.
    bool recullTrams()
    {
        for (const OfertaPas& o : ofertes_) {
            // Asks once for each offer with a written share and no signed one; a no stops at that
            // offer. An offer with both at 0 raises no question.
            if (o.escrit > 0 && o.signat == 0 &&
                !r_.pregunta(Question("La compañía " + o.nomCia +
                                      " tiene un porcentaje escrito pero no un porcentaje "
                                      "firmado\r\n" +
                                      QString::fromUtf8("¿Seguro que quiere seguir?"))))
                return false;
            auto tram = std::find_if(trams_.begin(), trams_.end(),
                                     [&o](const TramPas& t) { return t.tram == o.tram; });
            // Every offer brings its layer, accepted or not, so a contract may have a header and
            // no lines. Offers of layer 1 signed 30, layer 2 signed 50 and layer 1 signed 20 give
            // layer 1 with 50, then layer 2 with 50.
            if (tram == trams_.end()) {
                trams_.append(TramPas{o.tram});
                // The iterator is taken again because append may move the list's storage.
                tram = std::prev(trams_.end());
            }
            tram->signat += o.signat;
        }
        return true;
    }

    // The risk number: the contract's the negotiation came from, a new one
    // (nullopt inside, taken when the contracts are written), or the one
    // typed. nullopt outside when the user ended the passage.
    Result<std::optional<std::optional<qint64>>> triaRisc(int any)
    {
        using Triat = std::optional<std::optional<qint64>>;
        const RowSet& n = e_.negociacio;
        // A negotiation that came from a contract keeps that contract's risk number, with no
        // question and no comparison with the counter.
        if (ValorLogic(n.valor("VeDePortafoli")))
            return Triat(std::optional<qint64>(n.valor("CodiRiscPortafoli").toLongLong()));
        if (r_.pregunta(Question(QString::fromUtf8("¿Quiere crear un riesgo nuevo?"))))
            return Triat(std::optional<qint64>());
        const Result<std::optional<qint64>> risc =
            enterResposta(r_.entrada(QString::fromUtf8("Código del riesgo"), QString::number(any)));
        if (!risc) return risc.failure();
        // Ends quietly for a cancelled or blank box, and for 0 or a negative number.
        if (!*risc || **risc <= 0) return Triat();
        const Result<qint64> darrer = comptadorRisc();
        if (!darrer) return darrer.failure();
        // A typed number must already have been handed out: with the counter at 120, 120 is taken
        // and 121 ends the passage. Without a counter row the limit is 0, so no typed number
        // passes.
        if (**risc > *darrer) return Triat();
        return Triat(*risc);
    }

    // The last risk number handed out; 0 without a counter row.
    Result<qint64> comptadorRisc()
    {
        const Result<std::optional<QString>> valor = Parametre(c_, comptadors::ComptadorRisc.nom);
        if (!valor) return valor.failure();
        // A value in which EnterInicial finds no number counts as 0, like a missing row.
        return EnterInicial(valor->value_or(QString())).value_or(0);
    }

    Result<std::optional<PortafoliFet>> escriu(std::optional<qint64> risc)
    {
        RowSet& n = e_.negociacio;
        // Taken before escriuTot touches the row, so that restaura can remove the flag and
        // contract code set by marcaNegociacio.
        const RowSet::Edicio abans = n.edicio();
        const Result<PortafoliFet> fet = escriuTot(risc);
        // The row took for saved the mark that the rollback undid.
        if (!fet) {
            n.restaura(abans);
            return fet.failure();
        }
        return std::optional<PortafoliFet>(*fet);
    }

    // The negotiation marked first, the contracts of its layers, its risk:
    // one transaction.
    Result<PortafoliFet> escriuTot(std::optional<qint64> risc)
    {
        const RowSet& n = e_.negociacio;
        // A return before confirma leaves the transaction unconfirmed, which is how the early
        // returns below undo what was written.
        Transaccio tx(c_);
        if (!tx.ok()) return tx.failure();
        if (Result<> r = foraDePortafoli(); !r) return r.failure();
        PortafoliFet fet;
        if (!risc) {
            // Drawn inside this transaction, so that the number is used up only if the contracts
            // are stored.
            const Result<Numeracio> nou =
                SeguentComptadorEnTransaccio(c_, comptadors::ComptadorRisc);
            if (!nou) return nou.failure();
            risc = nou->numero;
            fet.avisos << nou->avisos;
        }
        // The codes are composed before anything is marked, because the mark needs the last one.
        // codis[i] belongs to trams_[i], a pairing the loop below relies on.
        for (const TramPas& t : trams_)
            fet.codis << ComponCodiContracte({n.valor("CodiOrigen").toString(),
                                              n.valor("CodiRam").toString(), *risc, any_, t.tram,
                                              n.valor("Tipus").toString()});
        // There is at least one code here: executa refuses an empty list of offers, and each offer
        // has a layer.
        if (Result<> r = marcaNegociacio(fet.codis.last()); !r) return r.failure();
        for (qsizetype i = 0; i < trams_.size(); ++i)
            if (Result<> r = escriuContracte(fet.codis[i], *risc, trams_[i]); !r)
                return r.failure();
        // This is the negotiation's own risk in NegociacionsRiscos, found by its CodiRisc, not the
        // contracts' risk number in `risc`.
        if (Result<> r = c_.escriu("UPDATE NegociacionsRiscos SET PortaFoli = 1 WHERE CodiRisc = ?",
                                   {n.valor("CodiRisc")});
            !r)
            return r.failure();
        if (Result<> confirmat = tx.confirma(); !confirmat) return confirmat.failure();
        return fet;
    }

    Result<> escriuContracte(const QString& codi, qint64 risc, const TramPas& t)
    {
        if (Result<> r = escriuCapcalera(codi, risc, t); !r) return r;
        RowSet linies(c_, "SELECT * FROM ColocacioComu WHERE Codi = ?", {codi});
        if (!linies.obre()) return linies.failure();
        for (const OfertaPas& o : ofertes_) {
            // A layer's contract takes only its own accepted offers; the others reach it only
            // through the header's total.
            if (!o.acceptada() || o.tram != t.tram) continue;
            // Once `ok` is false no later field is set, so the failure returned below is the one
            // of the step that stopped.
            bool ok = linies.addNew() && posa(linies, "Codi", codi);
            for (qsizetype i = 0; ok && i < o.linia.size(); ++i)
                ok = posa(linies, CampsLinia[i].desti, o.linia[i]);
            for (const char* camp : ZerosLinia)
                ok = ok && posa(linies, camp, 0);
            if (!ok) return linies.failure();
            // Kept out of the `ok` chain because it can also fail reading Companyies, and that
            // failure is not the row set's.
            if (Result<> r = paisos(linies, "PaisReasseguradora", "PaisDovrel", o.cia, o.dovrel);
                !r)
                return r;
            // Each line is saved before the next addNew starts another.
            if (Result<> r = GravaAmbHistoric(s_, linies, "ColocacioComu", true); !r) return r;
        }
        return escriuFitxers(codi);
    }

    Result<> escriuCapcalera(const QString& codi, qint64 risc, const TramPas& t)
    {
        const RowSet& n = e_.negociacio;
        const QDate avui = s_.rellotge.avui();
        RowSet capca(c_, "SELECT * FROM CapcaComu WHERE Codi = ?", {codi});
        if (!capca.obre()) return capca.failure();
        bool ok = capca.addNew();
        // Read after the window's save, so the header takes the record as that save left it, not
        // as it was when the passage started.
        for (const CampCopiat& camp : CampsCapcalera)
            ok = ok && posa(capca, camp.desti, n.valor(QString::fromLatin1(camp.origen)));
        // What the negotiation does not supply: the contract's own key parts, the layer's signed
        // total, and starting values for the user to complete.
        const QList<QPair<const char*, QVariant>> valors{
            {"Codi", codi},
            {"CodiRisc", risc},
            {"CodiAny", any_},
            {"Tram", t.tram},
            {"ComisioCedent", 0},
            {"ComisioDovrel", 0},
            {"CodiMoneda", "EU"},
            {"NomMoneda", "EURO"},
            {"Colocat", t.signat},
            {"ClausulaPagament", 0},
            {"TeMoviments", 0},
            {"DataEfecte", QDate(avui.year(), 1, 1)},
            {"DataVenciment", QDate(avui.year(), 12, 31)},
            {"HoraEfecte", "00:00"},
            {"HoraVenciment", "24:00"},
            {"PrimaTotal", 0}};
        for (const auto& [camp, valor] : valors)
            ok = ok && posa(capca, camp, valor);
        if (!ok) return capca.failure();
        if (Result<> r = paisos(capca, "PaisCedent", "PaisDovrel", n.valor("CodiCedent"),
                                n.valor("CodiDovrel"));
            !r)
            return r;
        Result<> desat = GravaAmbHistoric(s_, capca, "CapcaComu", true);
        // Only a repeated key gets this message, with the code that clashed; other failures pass
        // unchanged. It can happen when a risk number is used again with the same year and layer.
        if (!desat && ClauRepetida(desat.failure()))
            return Failure(MissatgeCodiExistent + ": " + codi);
        return desat;
    }

    // The countries of the two companies of a row, as they are stored now.
    Result<> paisos(RowSet& rs, const char* camp1, const char* camp2, const QVariant& codi1,
                    const QVariant& codi2)
    {
        for (const auto& [camp, codi] : {std::pair{camp1, codi1}, std::pair{camp2, codi2}}) {
            const Result<std::optional<QVariant>> pais =
                c_.cerca("SELECT Pais FROM Companyies WHERE CodiCompanyia = ?", {codi.toString()});
            if (!pais) return pais.failure();
            // A company not found, such as the party an offer lacks, and a Null country both give
            // an empty text instead of a failure.
            const QVariant valor = pais->value_or(QVariant());
            if (!posa(rs, camp, valor.isNull() ? QString() : valor.toString())) return rs.failure();
        }
        return {};
    }

    // Only the link goes: the files stay where they are.
    Result<> escriuFitxers(const QString& codi)
    {
        // Called for each contract, so with two layers and three files six links are written.
        if (fitxers_.isEmpty()) return {};
        RowSet enllacos(c_, "SELECT * FROM LlistaFitxers WHERE Codi = ?", {codi});
        if (!enllacos.obre()) return enllacos.failure();
        for (const QVariantList& fitxer : fitxers_) {
            bool ok = enllacos.addNew() && posa(enllacos, "Codi", codi);
            for (qsizetype i = 0; ok && i < fitxer.size(); ++i)
                ok = posa(enllacos, CampsFitxer[i], fitxer[i]);
            if (!ok) return enllacos.failure();
            if (Result<> r = GravaAmbHistoric(s_, enllacos, "LlistaFitxers", true); !r) return r;
        }
        return {};
    }

    // A negotiation passes once: one that this or another window passed
    // meanwhile, or that is gone, is refused before anything is written.
    Result<> foraDePortafoli()
    {
        // Asks the database and not the window's row, which may have been read before another
        // window's passage.
        const Result<std::optional<QVariant>> portafoli = c_.cerca(
            "SELECT PortaFoli FROM Negociacions WHERE Codi = ?", {e_.negociacio.valor("Codi")});
        if (!portafoli) return portafoli.failure();
        // No row means that the negotiation is gone; a row with a Null flag still goes on to the
        // test below.
        if (!*portafoli) return Failure(NegociacioInexistent);
        if (ValorLogic(**portafoli)) return Failure(JaEnPortafoli);
        return {};
    }

    // On the window's own row, before the contracts: the row is saved only
    // where it still holds the flag 0 it was read with and checked to hold,
    // so that a passage another user made since the check leaves it
    // unchanged and this one is refused.
    Result<> marcaNegociacio(const QString& darrer)
    {
        RowSet& n = e_.negociacio;
        // The record has room for one contract code, so with several layers it keeps that of the
        // last.
        if (!posa(n, "PortaFoli", 1) || !posa(n, "CodiContractePortaFoli", darrer))
            return n.failure();
        return GravaAmbHistoric(s_, n, "Negociacions");
    }

    Sessio& s_;
    Connexio& c_;
    const EntradaPortafoli& e_;
    const RespostesPortafoli& r_;
    const QList<OfertaPas> ofertes_;
    const QList<QVariantList> fitxers_;
    // In order of first appearance among the offers, which is also the order of the codes
    // returned.
    QList<TramPas> trams_;
    // Set by executa once the answer is within range; the codes and headers read it later.
    int any_ = 0;
};

} // namespace

Result<std::optional<PortafoliFet>> PassaAPortafoli(Sessio& s, const EntradaPortafoli& e,
                                                    const RespostesPortafoli& r)
{
    return PasPortafoli(s, e, r).executa();
}

QString MissatgeContractesFets(const QStringList& codis)
{
    return "Se han generado los contratos siguientes: \r\n" + codis.join("\r\n") +
           QString::fromUtf8("\r\nRepase toda la información que contienen");
}
