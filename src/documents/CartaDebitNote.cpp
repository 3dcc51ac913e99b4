/*
 * Builds the one-record merge data of a debit note's covering letter and passes it on to be merged
 * with its template. The contract is read first, because the addressee is worked out from its row.
 */
#include "documents/CartaDebitNote.h"

#include "documents/RegistresContracte.h"
#include "platform/Regional.h"

Result<MergeData> DadesCartaDebitNote(Connexio& c, const QString& codiContracte, const QDate& avui)
{
    Result<QSqlQuery> h =
        LlegeixContracte(c, "SELECT * FROM CapcaComu WHERE Codi = ?", codiContracte);
    if (!h) return h.failure();
    Result<AdrecaEnviament> desti = DestinatariContracte(c, *h);
    if (!desti) return desti.failure();
    // Values go by position: date and code first, then the addressee's values, which must keep the
    // order of the seven names from NomCedent to PaisCedent.
    return MergeData{{"DataActual", "Codi", "NomCedent", "ContacteCedent", "AdrecaCedent",
                      "CPCedent", "PoblacioCedent", "ProvinciaCedent", "PaisCedent"},
                     {QStringList{FormataData(avui, FormatDataCurta), codiContracte} +
                      ValorsDestinatari(*desti)}};
}

DocumentsFets GeneraCartaDebitNote(Sessio& s, const ContracteDocuments& contracte)
{
    return CombinaDocumentContracte(
        s, contracte, "CartaDebitNote", s.config.DocCartaDebitNote,
        DadesCartaDebitNote(s.connexio(), contracte.CodiContracte, s.rellotge.avui()));
}
