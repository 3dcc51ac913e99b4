#include "CompanyiaFitxa.h"

#include "db/RowSet.h"

#include <utility>

namespace {

// Every kind, or the one given; a kind given as a null text binds as NULL.
const QString SqlCompanyies = "SELECT * FROM Companyies WHERE COALESCE(?, '') = '' OR TipusCia = ?"
                              " ORDER BY CodiCompanyia";
const QString SqlContactes =
    "SELECT * FROM ContactesCompanyies WHERE CodiCompanyia = ? ORDER BY NumContacte";
const QString SqlComptes = "SELECT * FROM CompanyiesBancs WHERE CodiCompanyia = ? ORDER BY NumBanc";

std::unique_ptr<RowSet> files(Connexio& c, const QString& sql, const QVariantList& valors,
                              const char* nom)
{
    auto rs = std::make_unique<RowSet>(c, sql, valors);
    rs->setObjectName(nom);
    return rs;
}

} // namespace

QString CodiActual(const RowSet& cies)
{
    return cies.teFila() ? cies.valor("CodiCompanyia").toString() : QString();
}

FitxaCompanyies::FitxaCompanyies(Connexio& c, QObject* parent)
    : QObject(parent)
    , cies_(files(c, SqlCompanyies, {QString(), QString()}, "datCiesRS"))
    , contactes_(files(c, SqlContactes, {QString()}, "datContactesRS"))
    , comptes_(files(c, SqlComptes, {QString()}, "datComptesRS"))
{
    // Of no company yet, only for their fields: opened or not, they are read
    // again for the first company shown.
    (void)contactes_->obre();
    (void)comptes_->obre();
    connect(cies_.get(), &RowSet::mogut, this, &FitxaCompanyies::segueixMoviment);
}

FitxaCompanyies::~FitxaCompanyies() = default;

Result<> FitxaCompanyies::llegeix(const QString& tipusCia)
{
    if (!cies_->requery({tipusCia, tipusCia})) return cies_->failure();
    return segueix();
}

Result<> FitxaCompanyies::segueix()
{
    const QString codi = CodiActual(*cies_);
    if (codi != codi_) pendent_ = llegeixDetalls(codi);
    return std::exchange(pendent_, Result<>());
}

// A move reads again the details that failed before too; its failure waits
// for the window, which asks with segueix() once the row is shown, so that it
// is told once.
void FitxaCompanyies::segueixMoviment()
{
    const QString codi = CodiActual(*cies_);
    if (codi != codi_ || !llegits_) pendent_ = llegeixDetalls(codi);
}

// Both are read even when the first fails, so that neither shows another
// company's rows.
Result<> FitxaCompanyies::llegeixDetalls(const QString& codi)
{
    const Result<> contactes = llegeixDetall(*contactes_, codi);
    const Result<> comptes = llegeixDetall(*comptes_, codi);
    llegits_ = contactes && comptes;
    codi_ = codi;
    return contactes ? comptes : contactes;
}

// Rows that cannot be read show none, and the next move reads them again:
// the rows read before belong to another company, and the filter by this
// one's code lets none of them through.
Result<> FitxaCompanyies::llegeixDetall(RowSet& files, const QString& codi)
{
    if (files.requery({codi})) {
        if (files.filtrat()) files.treuFiltre();
        return {};
    }
    const Failure fallada = files.failure();
    files.setFiltre({{"CodiCompanyia", codi}});
    return fallada;
}
