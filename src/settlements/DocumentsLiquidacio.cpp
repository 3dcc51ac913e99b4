#include "settlements/DocumentsLiquidacio.h"

#include "db/Connexio.h"
#include "db/DataValor.h"

#include <QSqlQuery>
#include <QSqlRecord>

Result<ApuntLiquidacio> LlegeixApunt(Connexio& c, qint64 codiBanc, qint64 numApunt)
{
    QSqlQuery q = c.executa("SELECT DataApunt, CodiCia, NomCia, TipusCia, TipusLiquidacio, "
                            "ImportApunt FROM MovimentsFinancers WHERE CodiBanc = ? AND "
                            "NumApunt = ?",
                            {codiBanc, numApunt});
    if (!q.next()) {
        if (Result<> llegit = LecturaCompleta(c, q); !llegit) return llegit.failure();
        return Failure(
            QString("No existe la liquidación %1 de la cuenta %2").arg(numApunt).arg(codiBanc));
    }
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
