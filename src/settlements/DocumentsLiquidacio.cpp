/*
 * Reads the settlement entry that a document is about and forms the name its documents share. The
 * entry LlegeixApunt returns is what CodiDocumentsApunt takes.
 */
#include "settlements/DocumentsLiquidacio.h"

#include "db/Connexio.h"
#include "db/DataValor.h"
#include "foundation/Companyies.h"

#include <QSqlRecord>

Result<ApuntLiquidacio> LlegeixApunt(Connexio& c, qint64 codiBanc, qint64 numApunt)
{
    // The values are read below by position, 0 to 5, so a change in the column order must be made
    // in both places.
    const Result<std::optional<QSqlRecord>> fila =
        c.primera("SELECT DataApunt, CodiCia, NomCia, TipusCia, TipusLiquidacio, ImportApunt "
                  "FROM MovimentsFinancers WHERE CodiBanc = ? AND NumApunt = ?",
                  {codiBanc, numApunt});
    if (!fila) return fila.failure();
    if (!*fila)
        return Failure(
            QString("No existe la liquidación %1 de la cuenta %2").arg(numApunt).arg(codiBanc));
    const QSqlRecord& q = **fila;
    return ApuntLiquidacio{
        .CodiBanc = codiBanc,
        .NumApunt = numApunt,
        .DataApunt = DataDeValor(q.value(0)),
        .CodiCia = q.value(1).toString(),
        .NomCia = q.value(2).toString(),
        .TipusCia = q.value(3).toString(),
        .TipusLiquidacio = q.value(4).toInt(),
        .ImportApunt = q.value(5),
    };
}

Result<QString> CodiDocumentsApunt(Connexio& c, const ApuntLiquidacio& a)
{
    const Result<QString> nom = NomsCompanyies(c).nomFitxer(a.CodiCia, a.NomCia);
    if (!nom) return nom;
    // An entry dated 5 March 2024 ends in ".20240305".
    return *nom + '.' + a.DataApunt.toString("yyyyMMdd");
}
