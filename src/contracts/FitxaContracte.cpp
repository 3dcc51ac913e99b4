/*
 * Keeps one row set for the contract headers and one for each detail of a contract, all created in
 * the constructor and from then on only read again with other values. The object is opened once
 * with obre; after that filtra chooses the headers and llegeix reads one detail for a contract
 * code. Because the row sets are never replaced, whatever is bound to them stays valid for the
 * object's life.
 */
#include "FitxaContracte.h"

#include "contracts/ConsultaContractes.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"

namespace {

struct FontDetall {
    const char* nom;
    QString sql;
};

// Each detail's statement, the contract's code its one value.
std::array<FontDetall, NombreDetalls> fonts(const Dialecte& d)
{
    // The position in this list is the value in Detall, so both must keep the same order:
    // Detall::Capitals is 2 and takes the third entry, datCapitalsRS. A new detail needs its entry
    // here, its enumerator and a higher NombreDetalls.
    return {{
        {"datColocRS", "SELECT * FROM ColocacioComu WHERE Codi = ? ORDER BY Percentatge DESC"},
        {"datMovimentsRS", "SELECT * FROM MovimentsEconomics WHERE Codi = ?"},
        {"datCapitalsRS", "SELECT * FROM Capitals WHERE Codi = ? ORDER BY NumCapital"},
        {"datClausulesRS",
         "SELECT Clausules.Descripcio, Clausules.CodiClausula, Clausules.FitxerAnnex"
         " FROM Clausules, ClausulesComu"
         " WHERE Clausules.CodiClausula = ClausulesComu.CodiClausula"
         " AND ClausulesComu.CodiContracte = ?"},
        {"datLimitsRS", "SELECT * FROM LimitSinistres WHERE CodiContracte = ? ORDER BY NumLimit"},
        {"datHistSinisRS", "SELECT * FROM HistoricSiniestralitat WHERE CodiContracte = ?"},
        {"datHistFactRS", "SELECT * FROM HistoricFacturacio WHERE CodiContracte = ?"},
        {"datDiccionariRS", "SELECT * FROM DiccionariComu WHERE Codi = ?"},
        {"datFitxersRS", "SELECT LlistaFitxers.*, UPPER(" + d.Dreta("URLFitxer", 3) +
                             ") AS Extensio FROM LlistaFitxers WHERE Codi = ?"},
    }};
}

} // namespace

FitxaContracte::FitxaContracte(Connexio& c)
    : c_(c)
    , capcaleres_(std::make_unique<RowSet>(c, ConsultaCapcaleres, ValorsCapContracte()))
{
    capcaleres_->setObjectName("datCapcaRS");
    const auto fontsDetall = fonts(c.dialecte());
    for (int i = 0; i < NombreDetalls; ++i) {
        // Each statement has exactly one placeholder, so one value is bound here; llegeix later
        // puts the contract's code in its place.
        detalls_[i] = std::make_unique<RowSet>(c, fontsDetall[i].sql, QVariantList{QString()});
        detalls_[i]->setObjectName(fontsDetall[i].nom);
    }
}

FitxaContracte::~FitxaContracte() = default;

Result<> FitxaContracte::obre()
{
    if (!capcaleres_->obre()) return capcaleres_->failure();
    // Stops at the first row set that fails, leaving the later ones unopened.
    for (const auto& rows : detalls_)
        if (!rows->obre()) return rows->failure();
    return {};
}

bool FitxaContracte::filtra(const QString& tipus, const QString& any)
{
    return capcaleres_->requery(ValorsFiltreContractes(tipus, any));
}

Result<> FitxaContracte::llegeix(Detall d, const QString& codi, int ordreMoviments)
{
    RowSet& rows = detall(d);
    if (!rows.requery({codi})) return rows.failure();
    // The movements' statement has no ORDER BY, so their order is set after each read. A position
    // outside the list is brought to the nearest end: -1 sorts by "NumMoviment DESC" and 9 by
    // "ImportCarrecContracte".
    if (d == Detall::Moviments &&
        !rows.ordena(QString::fromLatin1(
            OrdresMoviments[size_t(qBound(0, ordreMoviments, int(OrdresMoviments.size()) - 1))])))
        return rows.failure();
    return {};
}
