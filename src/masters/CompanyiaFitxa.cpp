#include "CompanyiaFitxa.h"

#include "db/RowSet.h"

namespace {

const QString SqlContactes =
    "SELECT * FROM ContactesCompanyies WHERE CodiCompanyia = ? ORDER BY NumContacte";
const QString SqlComptes = "SELECT * FROM CompanyiesBancs WHERE CodiCompanyia = ? ORDER BY NumBanc";

} // namespace

QString CodiActual(const RowSet& cies)
{
    return cies.teFila() ? cies.valor("CodiCompanyia").toString() : QString();
}

FitxaCompanyies::FitxaCompanyies(Connexio& c, QObject* parent)
    : QObject(parent)
    , c_(c)
    , contactes_(obreDetall(SqlContactes, {}))
    , comptes_(obreDetall(SqlComptes, {}))
{
}

FitxaCompanyies::~FitxaCompanyies() = default;

bool FitxaCompanyies::llegeix(const QString& tipusCia)
{
    QString sql = "SELECT * FROM Companyies";
    QVariantList valors;
    if (!tipusCia.isEmpty()) {
        sql += " WHERE TipusCia = ?";
        valors << tipusCia;
    }
    auto llista = std::make_unique<RowSet>(c_, sql + " ORDER BY CodiCompanyia", valors);
    llista->setObjectName("datCiesRS");
    if (!llista->obre()) {
        error_ = llista->error();
        return false;
    }
    connect(llista.get(), &RowSet::mogut, this, &FitxaCompanyies::segueix);
    // The list it replaces lives until those who showed it have let it go.
    cies_.swap(llista);
    emit llistaNova();
    llegeixDetalls(CodiActual(*cies_));
    return true;
}

void FitxaCompanyies::segueix()
{
    const QString codi = cies_ ? CodiActual(*cies_) : QString();
    if (codi != codi_ || !llegits_) llegeixDetalls(codi);
}

void FitxaCompanyies::llegeixDetalls(const QString& codi)
{
    auto contactes = obreDetall(SqlContactes, codi);
    auto comptes = obreDetall(SqlComptes, codi);
    // Rows that cannot be read show none, and the next move reads them again.
    llegits_ = contactes->obert() && comptes->obert();
    codi_ = codi;
    contactes_.swap(contactes);
    comptes_.swap(comptes);
    emit detallsNous();
}

std::unique_ptr<RowSet> FitxaCompanyies::obreDetall(const QString& sql, const QString& codi)
{
    auto rs = std::make_unique<RowSet>(c_, sql, QVariantList{codi});
    rs->setObjectName(sql.contains("Contactes") ? "datContactesRS" : "datComptesRS");
    rs->obre();
    return rs;
}
