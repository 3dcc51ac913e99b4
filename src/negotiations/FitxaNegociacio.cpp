/*
 * Keeps a negotiation's record and lists in four row sets made once and filled by obre, all keyed
 * by codi_; later readings run new statements or values in the same sets. The two free functions
 * work on a header row: EstatDeNegociacio turns its flags into a label and a button, and
 * TreuDePortafoli clears its portfolio flag and, when it was the last, the risk's, in one
 * transaction.
 */
#include "FitxaNegociacio.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"

namespace {

// By the reinsurer's name, an offer without one first on both engines (each
// puts Nulls at another end): the passage makes its layers in this order.
const QString OrdreOfertes =
    QStringLiteral(" ORDER BY CASE WHEN NomCia IS NULL THEN 0 ELSE 1 END, NomCia, CodiCia,"
                   " CodiDovrel");
// Built from OrdreOfertes when the program starts, so that constant must stay defined above these
// two.
const QString ColocacioTotes = "SELECT * FROM NegociacionsColocacio WHERE Codi = ?" + OrdreOfertes;
const QString ColocacioTram =
    "SELECT * FROM NegociacionsColocacio WHERE Codi = ? AND Tram = ?" + OrdreOfertes;

std::unique_ptr<RowSet> files(Connexio& c, const QString& sql, const QString& codi, const char* nom)
{
    auto rs = std::make_unique<RowSet>(c, sql, QVariantList{codi});
    rs->setObjectName(nom);
    return rs;
}

} // namespace

const QStringList& FitxaNegociacio::CampsAccions()
{
    static const QStringList camps{"DescripcioAccio", "DataHora", "NomGestor", "NomCia",
                                   "NomContacte",     "Tema",     "Pendent"};
    return camps;
}

// The members are set in the order the class declares them, so codi_ already holds the code when
// the row sets bind it; the parameter has been moved from by then. The actions start without a
// statement because theirs carries the sort order, which carregaAccions adds.
FitxaNegociacio::FitxaNegociacio(Connexio& c, QString codi)
    : c_(c)
    , codi_(std::move(codi))
    , capca_(files(c, "SELECT * FROM Negociacions WHERE Codi = ?", codi_, "datCapcaRS"))
    , coloc_(files(c, ColocacioTotes, codi_, "datColocRS"))
    , fitxers_(files(c,
                     "SELECT NegociacionsFitxers.*, UPPER(" + c.dialecte().Dreta("URLFitxer", 3) +
                         ") AS Extensio FROM NegociacionsFitxers WHERE Codi = ? ORDER BY Comptador",
                     codi_, "datFitxersRS"))
    , accions_(files(c, QString(), codi_, "datAccionsRS"))
    , ordre_(CampsAccions(), QStringLiteral("DataHora"), true)
{
}

FitxaNegociacio::~FitxaNegociacio() = default;

Result<> FitxaNegociacio::obre()
{
    // This must come before the offers are read: a Null layer matches no "Tram = ?" and is left
    // out by trams(), so such an offer would show under no single layer.
    if (!codi_.isEmpty())
        if (Result<> r = c_.escriu(
                "UPDATE NegociacionsColocacio SET Tram = 1 WHERE Tram IS NULL AND Codi = ?",
                {codi_});
            !r)
            return r;
    for (RowSet* rs : {capca_.get(), coloc_.get(), fitxers_.get()})
        if (!rs->obre()) return rs->failure();
    // Only a code that is not empty calls for a stored row; a new negotiation goes on with an
    // empty record.
    if (!codi_.isEmpty() && !capca_->teFila()) return Failure(NegociacioInexistent);
    return carregaAccions();
}

Result<> FitxaNegociacio::canviaCodi(const QString& codi)
{
    if (codi == codi_) return {};
    // A new negotiation's lists are empty until its first save.
    const bool llegides = !codi_.isEmpty();
    // The new code stays even if a reading below fails.
    codi_ = codi;
    if (!llegides) return {};
    if (!fitxers_->requery({codi_})) return fitxers_->failure();
    return carregaAccions();
}

// Asks the table, not coloc_, which may be holding a single layer. Offers in layers 2, 1 and 2
// give 1, 2.
Result<QList<int>> FitxaNegociacio::trams() const
{
    const Result<QStringList> trams = c_.columna("SELECT Tram FROM NegociacionsColocacio"
                                                 " WHERE Codi = ? AND Tram IS NOT NULL"
                                                 " GROUP BY Tram ORDER BY Tram",
                                                 {codi_});
    if (!trams) return trams.failure();
    QList<int> out;
    for (const QString& tram : *trams)
        out << tram.toInt();
    return out;
}

Result<> FitxaNegociacio::llegeixColocacio(std::optional<int> tram)
{
    const bool llegides = tram ? coloc_->requery(ColocacioTram, {codi_, *tram})
                               : coloc_->requery(ColocacioTotes, {codi_});
    if (!llegides) return coloc_->failure();
    coloc_->moveFirst();
    return {};
}

// In NegociacionsAccions the negotiation's code is kept in CodiContracte.
Result<> FitxaNegociacio::carregaAccions()
{
    const QString sql = "SELECT * FROM NegociacionsAccions WHERE CodiContracte = ?" +
                        ordre_.clausula({"Comptador"});
    if (!accions_->requery(sql, {codi_})) return accions_->failure();
    return {};
}

// The dead flag is looked at first: dead and portfolio both set give "DEAD FILE: " with no button,
// portfolio alone "PORTAFOLIO: " with the button to take it out. With neither set the defaults
// hold, whatever VeDePortafoli says: no label, the button to pass it in, and a cedent that may
// change.
EstatNegociacio EstatDeNegociacio(const RowSet& n)
{
    EstatNegociacio e;
    const bool dead = ValorLogic(n.valor("DeadOffer"));
    const bool portafoli = ValorLogic(n.valor("PortaFoli"));
    const QString contracte = n.valor("CodiContractePortaFoli").toString();
    e.cedentFix = dead || portafoli;
    if (dead) {
        e.boto = EstatNegociacio::Boto::Cap;
        if (portafoli || ValorLogic(n.valor("VeDePortafoli"))) {
            e.etiqueta = EstatNegociacio::Etiqueta::DeadFile;
            e.text = "DEAD FILE: " + contracte;
        } else {
            e.etiqueta = EstatNegociacio::Etiqueta::DeadOffer;
            e.text = "DEAD OFFER";
        }
    } else if (portafoli) {
        e.etiqueta = EstatNegociacio::Etiqueta::Portafoli;
        e.text = "PORTAFOLIO: " + contracte;
        e.boto = EstatNegociacio::Boto::Treu;
    }
    return e;
}

Result<> TreuDePortafoli(Sessio& s, RowSet& capca)
{
    Connexio& c = capca.connexio();
    const QVariant risc = capca.valor("CodiRisc");
    Transaccio t(c);
    const auto falla = [&capca](const Failure& f) -> Result<> {
        (void)capca.resincronitza(); // the failure told is the save's own
        return f;
    };
    if (!t.ok()) return t.failure();
    if (!capca.setValor("PortaFoli", 0)) return capca.failure();
    if (Result<> desat = GravaAmbHistoric(s, capca, "Negociacions", true); !desat) return desat;
    if (!risc.isNull()) {
        // Counted after the save and in the same transaction, so this negotiation is no longer
        // among them. With two in the portfolio, taking out the first leaves 1 and the risk keeps
        // its flag; taking out the second leaves 0 and clears it. Counted before the save, the
        // result would still include this one.
        const Result<std::optional<QVariant>> quants = c.cerca(
            "SELECT COUNT(*) FROM Negociacions WHERE PortaFoli <> 0 AND CodiRisc = ?", {risc});
        if (!quants) return falla(quants.failure());
        if (quants->value_or(0).toLongLong() == 0)
            if (Result<> r = c.escriu(
                    "UPDATE NegociacionsRiscos SET PortaFoli = 0 WHERE CodiRisc = ?", {risc});
                !r)
                return falla(r.failure());
    }
    if (Result<> fet = t.confirma(); !fet) return falla(fet.failure());
    return {};
}
