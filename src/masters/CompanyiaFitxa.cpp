#include "CompanyiaFitxa.h"

#include "db/RowSet.h"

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
    connect(cies_.get(), &RowSet::mogut, this, &FitxaCompanyies::segueix);
}

FitxaCompanyies::~FitxaCompanyies() = default;

Result<> FitxaCompanyies::llegeix(const QString& tipusCia)
{
    if (!cies_->requery({tipusCia, tipusCia})) return cies_->failure();
    segueix();
    return {};
}

void FitxaCompanyies::segueix()
{
    const QString codi = CodiActual(*cies_);
    if (codi != codi_ || !llegits_) llegeixDetalls(codi);
}

void FitxaCompanyies::llegeixDetalls(const QString& codi)
{
    const bool contactes = llegeixDetall(*contactes_, codi);
    const bool comptes = llegeixDetall(*comptes_, codi);
    llegits_ = contactes && comptes;
    codi_ = codi;
}

// Rows that cannot be read show none, and the next move reads them again:
// the rows read before belong to another company, and the filter by this
// one's code lets none of them through.
bool FitxaCompanyies::llegeixDetall(RowSet& files, const QString& codi)
{
    if (files.requery({codi})) {
        if (files.filtrat()) files.treuFiltre();
        return true;
    }
    files.setFiltre({{"CodiCompanyia", codi}});
    return false;
}
