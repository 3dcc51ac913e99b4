/*
 * Adds the list of accounts and the breakdown's sums to the entries and lines that the base class
 * reads. Lines and sums are queried with the same variant and entry key, which keeps them matched.
 */
#include "FitxaBancs.h"

#include "db/Connexio.h"
#include "db/RowSet.h"

FitxaBancs::FitxaBancs(Connexio& c, QObject* parent)
    : FitxaCapcalera(c, "datMovisRS", "datDesglosRS_0", parent)
    , c_(c)
    , bancs_(std::make_unique<RowSet>(c, "Select * From Bancs Order By Codi"))
    , sumes_(std::make_unique<RowSet>(c, QString()))
{
    bancs_->setObjectName("datBancsRS");
    sumes_->setObjectName("datDesglosRS_1");
}

FitxaBancs::~FitxaBancs() = default;

Result<> FitxaBancs::llegeixBancs()
{
    if (!bancs_->requery()) return bancs_->failure();
    bancs_->moveFirst();
    return {};
}

Result<> FitxaBancs::llegeixMoviments(qint64 codiBanc, int ordre)
{
    if (Result<> r = llegeix(ConsultaApunts(codiBanc, ordre)); !r) return r;
    return llegeixSumes();
}

Result<> FitxaBancs::segueixDesglos()
{
    const Result<> linies = segueix();
    // Read even when the lines failed; if both fail, the lines' failure is the one returned.
    const Result<> sumes = llegeixSumes();
    return linies ? sumes : linies;
}

Result<> FitxaBancs::ordenaDesglos(int ordre)
{
    // The sums are not read again, as their query does not depend on the order.
    return ordena(ordre);
}

VariantDesglos FitxaBancs::variant() const
{
    // Both queries go through here, so hiding the breakdown empties lines and sums alike.
    return desglosVisible_ ? VariantDe(moviments()) : VariantDesglos::Cap;
}

Sentencia FitxaBancs::consultaLinies(int ordre) const
{
    const RowSet& m = moviments();
    return ConsultaDesglos(c_.dialecte(), variant(), m.valor("CodiBanc"), m.valor("NumApunt"),
                           ordre);
}

Result<> FitxaBancs::llegeixSumes()
{
    const RowSet& m = moviments();
    return llegeixSiCanvia(
        *sumes_, ConsultaSumes(c_.dialecte(), variant(), m.valor("CodiBanc"), m.valor("NumApunt")),
        sumesLlegides_);
}
