/*
 * Copies a contract into a new negotiation within one database transaction. PassaANegociacio
 * builds a Pas for a single run; its executa settles the risk first, because the negotiation's
 * code contains the risk number, and then writes the negotiation, its offers and its files under
 * that code. Each step returns a Result, and the first failure leaves executa before the
 * transaction is confirmed. The other functions stand apart from the copy: two lookups, the
 * reading of a typed risk number, and the rules for the code and the risk's name.
 */
#include "PasNegociacio.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"

#include <QRegularExpression>

namespace {

// The contract's columns that the negotiation repeats under the same name.
constexpr const char* CampsCapcalera[] = {
    "CodiOrigen", "NomOrigen", "CodiRam",         "NomRam",           "Tipus",
    "CodiCedent", "NomCedent", "ContacteCedent",  "ReferenciaCedent", "CodiGestor",
    "NomGestor",  "Ordre",     "CarpetaOutlook1", "CarpetaOutlook2",  "Observacions"};

// An approached company from a placement line: the reinsurer and the
// providing intermediary with their contacts and references.
struct CampOferta {
    // Column written in NegociacionsColocacio.
    const char* oferta;
    // Column read from the contract's line in ColocacioComu.
    const char* linia;
};
// Only the company's three columns change name on the way. The codes of the company and the
// intermediary are not here, as escriuOfertes sets them itself.
constexpr CampOferta CampsOferta[] = {
    {"NomCia", "NomReasseguradora"},
    {"ContacteCia", "ContacteReasseguradora"},
    {"ReferenciaCia", "ReferenciaReasseguradora"},
    {"NomDovrel", "NomDovrel"},
    {"ContacteDovrel", "ContacteDovrel"},
    {"ReferenciaDovrel", "ReferenciaDovrel"},
};

// Comptador is copied as it stands, not renumbered, so a copied row has the same value as the
// contract's row.
constexpr const char* CampsFitxer[] = {"Comptador", "URLFitxer", "DescripcioFitxer"};

// Returns a bool so that calls can be chained with &&: the first refused value stops the chain,
// and the caller then returns the row set's failure.
bool posa(RowSet& rs, const char* camp, const QVariant& valor)
{
    return rs.setValor(QString::fromLatin1(camp), valor);
}

// One passage, for one use. It keeps references to the session and to the caller's row set, so it
// must not outlive either.
class Pas {
public:
    // The contract's code and the risk's name are taken here, but later steps still read other
    // columns through cap_, so the row set has to stay on the same row until executa ends.
    Pas(Sessio& s, const RowSet& capcalera)
        : s_(s)
        , cap_(capcalera)
        , c_(s.connexio())
        , contracte_(capcalera.valor("Codi").toString())
        , nomRisc_(NomRiscDe(capcalera.valor("Assegurat").toString()))
    {
    }

    Result<QString> executa(int codiRisc)
    {
        // Every early return below leaves tx unconfirmed, which is what undoes the rows already
        // written.
        Transaccio tx(c_);
        if (!tx.ok()) return tx.failure();
        // Zero can stand for a new risk because LlegeixCodiRisc refuses it and creaRisc numbers
        // from 1.
        if (codiRisc == RiscNou) {
            const Result<int> nou = creaRisc();
            if (!nou) return nou.failure();
            codiRisc = *nou;
        }
        // A risk just made by creaRisc already has these three values; the update is there for an
        // existing one.
        if (Result<> marcat = c_.escriu("UPDATE NegociacionsRiscos SET PortaFoli = 0, "
                                        "DeadOffer = 0, VeDePortafoli = 1 WHERE CodiRisc = ?",
                                        {codiRisc});
            !marcat)
            return marcat.failure();
        // Has to follow the choice of the risk and come before the three writers, which all key
        // their rows on codi_. No intermediary is passed, so the code ends with the cedent's.
        codi_ = CodiNegociacio(codiRisc, s_.rellotge.avui(), cap_.valor("CodiCedent").toString());
        if (Result<> r = escriuNegociacio(codiRisc); !r) return r.failure();
        if (Result<> r = escriuOfertes(); !r) return r.failure();
        if (Result<> r = escriuFitxers(); !r) return r.failure();
        if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
        return codi_;
    }

private:
    // Read inside the passage's transaction: the key refuses a number another
    // user took meanwhile, and the whole passage is rolled back.
    Result<int> creaRisc()
    {
        // On an empty table MAX gives null, which toInt turns into 0, so the first risk is 1; with
        // 41 as the highest, the next is 42.
        const Result<std::optional<QVariant>> darrer =
            c_.cerca("SELECT MAX(CodiRisc) FROM NegociacionsRiscos");
        if (!darrer) return darrer.failure();
        const int codi = darrer->value_or(QVariant()).toInt() + 1;
        // Opened on the new number only to have a row set to add to; no row is expected in it.
        RowSet riscos(c_, "SELECT * FROM NegociacionsRiscos WHERE CodiRisc = ?", {codi});
        if (!riscos.obre()) return riscos.failure();
        const bool ok = riscos.addNew() && posa(riscos, "CodiRisc", codi) &&
                        posa(riscos, "DeadOffer", 0) && posa(riscos, "PortaFoli", 0) &&
                        posa(riscos, "VeDePortafoli", 1) && posa(riscos, "NomRisc", nomRisc_);
        if (!ok) return riscos.failure();
        if (Result<> r = GravaAmbHistoric(s_, riscos, "NegociacionsRiscos", true); !r)
            return r.failure();
        return codi;
    }

    Result<> escriuNegociacio(int codiRisc)
    {
        RowSet neg(c_, "SELECT * FROM Negociacions WHERE Codi = ?", {codi_});
        if (!neg.obre()) return neg.failure();
        // CodiRisc is the negotiation's risk, while CodiRiscPortafoli keeps the contract's own
        // risk number.
        bool ok = neg.addNew() && posa(neg, "Codi", codi_) && posa(neg, "CodiRisc", codiRisc) &&
                  posa(neg, "NomRisc", nomRisc_) && posa(neg, "DataOferta", s_.rellotge.avui()) &&
                  posa(neg, "PortaFoli", 0) && posa(neg, "DeadOffer", 0) &&
                  posa(neg, "VeDePortafoli", 1) &&
                  posa(neg, "CodiRiscPortafoli", cap_.valor("CodiRisc"));
        // Once a value has been refused, ok stays false and the remaining columns are skipped.
        for (const char* camp : CampsCapcalera)
            ok = ok && posa(neg, camp, cap_.valor(QString::fromLatin1(camp)));
        if (!ok) return neg.failure();
        return GravaAmbHistoric(s_, neg, "Negociacions", true);
    }

    Result<> escriuOfertes()
    {
        RowSet linies(c_, "SELECT * FROM ColocacioComu WHERE Codi = ? ORDER BY Percentatge DESC",
                      {contracte_});
        RowSet ofertes(c_, "SELECT * FROM NegociacionsColocacio WHERE Codi = ?", {codi_});
        if (!linies.obre()) return linies.failure();
        if (!ofertes.obre()) return ofertes.failure();
        for (int i = 0; i < linies.recordCount(); ++i) {
            linies.setPosicio(i);
            // The offer starts afresh: both percentages at 0, with no answer and no remarks. The
            // contract's share is not copied and only decides the order of the rows. Tram comes
            // from the header, not from the line.
            bool ok = ofertes.addNew() && posa(ofertes, "Codi", codi_) &&
                      posa(ofertes, "CodiCia", linies.valor("CodiReasseguradora")) &&
                      posa(ofertes, "CodiDovrel", linies.valor("CodiDovrel")) &&
                      posa(ofertes, "PercentatgeEscrit", 0) &&
                      posa(ofertes, "PercentatgeSignat", 0) && posa(ofertes, "Resposta", "") &&
                      posa(ofertes, "Observacions", "") && posa(ofertes, "VeDePortafoli", 1) &&
                      posa(ofertes, "Tram", cap_.valor("Tram"));
            for (const CampOferta& camp : CampsOferta)
                ok =
                    ok && posa(ofertes, camp.oferta, linies.valor(QString::fromLatin1(camp.linia)));
            if (!ok) return ofertes.failure();
            // Each offer is saved before the next addNew on the same row set.
            if (Result<> r = GravaAmbHistoric(s_, ofertes, "NegociacionsColocacio", true); !r)
                return r;
        }
        return {};
    }

    Result<> escriuFitxers()
    {
        RowSet fitxers(c_, "SELECT * FROM LlistaFitxers WHERE Codi = ?", {contracte_});
        RowSet copies(c_, "SELECT * FROM NegociacionsFitxers WHERE Codi = ?", {codi_});
        if (!fitxers.obre()) return fitxers.failure();
        if (!copies.obre()) return copies.failure();
        for (int i = 0; i < fitxers.recordCount(); ++i) {
            fitxers.setPosicio(i);
            bool ok = copies.addNew() && posa(copies, "Codi", codi_);
            for (const char* camp : CampsFitxer)
                ok = ok && posa(copies, camp, fitxers.valor(QString::fromLatin1(camp)));
            if (!ok) return copies.failure();
            if (Result<> r = GravaAmbHistoric(s_, copies, "NegociacionsFitxers", true); !r)
                return r;
        }
        return {};
    }

    Sessio& s_;
    const RowSet& cap_;
    Connexio& c_;
    const QString contracte_;
    const QString nomRisc_;
    // Empty until executa has composed it.
    QString codi_;
};

} // namespace

Result<std::optional<int>> RiscNegociacioAnterior(Connexio& c, const QString& codiContracte)
{
    const Result<std::optional<QVariant>> risc = c.cerca(
        "SELECT CodiRisc FROM Negociacions WHERE CodiContractePortaFoli = ?", {codiContracte});
    if (!risc) return risc.failure();
    // No matching row and a row with a null risk both count as no earlier negotiation.
    if (!*risc || (*risc)->isNull()) return std::optional<int>();
    return std::optional<int>((*risc)->toInt());
}

std::optional<int> LlegeixCodiRisc(const QString& text)
{
    // Nine digits at most keep the number within an int, as 999999999 is below 2147483647. Signs,
    // decimals and inner blanks do not match.
    static const QRegularExpression xifres(QStringLiteral("^[0-9]{1,9}$"));
    const QString net = text.trimmed();
    if (!xifres.match(net).hasMatch()) return std::nullopt;
    const int codi = net.toInt();
    // "000" matches the pattern but gives 0, which would otherwise be taken for RiscNou; " 0042 "
    // gives 42.
    if (codi <= 0) return std::nullopt;
    return codi;
}

// A failed query comes back as a failure, so it is not mistaken for a risk that does not exist.
Result<bool> ExisteixRisc(Connexio& c, int codiRisc)
{
    const Result<std::optional<QVariant>> risc =
        c.cerca("SELECT CodiRisc FROM NegociacionsRiscos WHERE CodiRisc = ?", {codiRisc});
    if (!risc) return risc.failure();
    return risc->has_value();
}

QString CodiNegociacio(int codiRisc, const QDate& data, const QString& codiCedent,
                       const QString& codiDovrel)
{
    // Risk 42 on 5 March 2024 with cedent "C12" and no intermediary gives "N000004220240305C12".
    // Seven digits is a minimum, so a longer risk number lengthens the code. The three texts go in
    // through one arg call, so a "%1" inside a code is not taken for a marker.
    return QStringLiteral("N%1%2%3%4")
        .arg(codiRisc, 7, 10, QLatin1Char('0'))
        .arg(data.toString(QStringLiteral("yyyyMMdd")), codiCedent, codiDovrel);
}

QString NomRiscDe(const QString& assegurat)
{
    // Cutting before trimming also removes a blank left at the end by the cut. Leading blanks
    // count towards the 100, so three of them before a long name leave at most 97 characters.
    return assegurat.left(100).trimmed();
}

Result<QString> PassaANegociacio(Sessio& s, const RowSet& capcalera, int codiRisc)
{
    return Pas(s, capcalera).executa(codiRisc);
}
