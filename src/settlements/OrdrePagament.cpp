/*
 * Fills and writes the payment order of a settlement entry. GeneraOrdrePagament reads the entry,
 * has ValorsOrdrePagament collect the payee, bank and amount, and merges them into a template; a
 * failure at any of these readings ends the run before a document is started. The values travel as
 * a plain list, so their order is what ties them to CampsOrdrePagament.
 */
#include "settlements/DocumentsLiquidacio.h"

#include "db/Connexio.h"
#include "db/Import.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include <QSqlRecord>

namespace {

// The payee and the bank of a company's default account; the first of
// several marked as default.
Result<QStringList> compteDefecte(Connexio& c, const QString& codiCia)
{
    const Result<std::optional<QSqlRecord>> compte =
        c.primera("SELECT Titular, NomBanc, Adreca, CP, Poblacio, IBAN, CodBanc, "
                  "CodAgencia, DC, Compte FROM CompanyiesBancs WHERE CodiCompanyia = ? "
                  "AND BancDefecte <> 0 ORDER BY NumBanc",
                  {codiCia});
    if (!compte) return compte.failure();
    // An empty list means that no account is marked as default, which is not a failure:
    // ValorsOrdrePagament then falls back on the name alone.
    if (!*compte) return QStringList();
    const auto text = [&q = **compte](int i) { return q.value(i).toString(); };
    const QString iban = text(5).trimmed();
    // The IBAN wins when it holds more than blanks; otherwise the account is put together from
    // bank, branch, check digits and number, in that order.
    const QString ccc = iban.isEmpty() ? text(6) + text(7) + text(8) + text(9) : text(5);
    return QStringList{text(0), text(1), text(2), text(3), text(4), ccc};
}

} // namespace

Result<QStringList> ValorsOrdrePagament(Connexio& c, const ApuntLiquidacio& apunt)
{
    QStringList valors;
    if (!apunt.subAgent()) {
        Result<QStringList> compte = compteDefecte(c, apunt.CodiCia);
        if (!compte) return compte.failure();
        valors = *compte;
    }
    // Sub-agent entries and companies without a default account both end here: the payee is the
    // entry's name, and five blanks keep the later values in their places.
    if (valors.isEmpty()) valors = QStringList{apunt.NomCia, {}, {}, {}, {}, {}};
    // The order pays what the entry owes: its amount the other way round.
    const Result<Import> import = LlegeixImport(apunt.ImportApunt);
    // An entry stored as -1250 therefore gives an order for 1250. With these three the list has
    // nine values, six of the payee and then currency, amount and concept.
    if (!import) return import.failure();
    valors << "EURO" << (-*import).formata("#,##0.00#")
           << "Liquidación " + apunt.NomCia + " Nº " + QString::number(apunt.NumApunt);
    return valors;
}

DocumentsFets GeneraOrdrePagament(Sessio& s, qint64 codiBanc, qint64 numApunt, int tipus)
{
    Connexio& c = s.connexio();
    Result<ApuntLiquidacio> apunt = LlegeixApunt(c, codiBanc, numApunt);
    if (!apunt) return DocumentsFets::Fallida(apunt.failure());
    Result<QStringList> valors = ValorsOrdrePagament(c, *apunt);
    if (!valors) return DocumentsFets::Fallida(valors.failure());
    const Result<QString> codi = CodiDocumentsApunt(c, *apunt);
    if (!codi) return DocumentsFets::Fallida(codi.failure());
    // Type 1 takes the order's template and every other value the authorisation's; the merged
    // values are the same for both.
    const QString plantilla = tipus == 1 ? "OrdrePagament" : "AutoritzacioOrdrePagament";
    return CombinaDocument(s, *codi, plantilla, s.config.DocCompteFinancer,
                           MergeData{CampsOrdrePagament, {*valors}}, s.rellotge.avui().year(),
                           true, true);
}
