/*
 * Checks and saves a row of Bancs. ComprovaBanc yields the trimmed ledger account, which DesaBanc
 * then writes together with its history.
 */
#include "CompteFinancer.h"

#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/CompanyiaRegles.h"

namespace {

// The most digits a code of Bancs takes.
constexpr int DigitsCodiBanc = 9;

} // namespace

Result<ValorsBanc> ComprovaBanc(Connexio& c, const EntradaBanc& e)
{
    const QString compte = e.CompteComptable.trimmed();
    const Result<int> digits = DigitsCompte(c);
    if (!digits) return digits.failure();
    // Only the length is compared: with 8 digits configured, a seven-character account is refused.
    if (compte.size() != *digits)
        return Failure::refusos({MissatgeCompteComptable}, "CompteComptable");
    return ValorsBanc{compte};
}

Result<> DesaBanc(Sessio& s, RowSet& rs, const ValorsBanc& v)
{
    if (rs.mode() == RowSet::Mode::Afegint) {
        // The result is handed on unchecked, so PosaNumero receives a failed read too and the save
        // stops there.
        const Result<qint64> codi = SeguentNumero(rs.connexio(), "Select Max(Codi) As Maxim From Bancs");
        if (Result<> r = PosaNumero(rs, "Codi", codi, DigitsCodiBanc); !r) return r;
    }
    if (!rs.setValor("CompteComptable", v.CompteComptable)) return rs.failure();
    return GravaAmbHistoric(s, rs, "Bancs");
}

const QList<Referencia>& ReferenciesBanc()
{
    static const QList<Referencia> refs{{"MovimentsFinancers", "CodiBanc"}};
    return refs;
}
