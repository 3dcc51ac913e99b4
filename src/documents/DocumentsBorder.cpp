/*
 * Reads a stored bordereau into the plain record its document generators work from, and answers
 * two small questions for them: which year folder its documents belong to, and whether a document
 * path is a text.
 */
#include "documents/DocumentsBorder.h"

#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Dialecte.h"

#include <QFileInfo>

Result<BorderActual> LlegeixBorderActual(Connexio& c, qint64 idBorder)
{
    Result<QSqlQuery> llegida =
        c.consulta("SELECT CodiCedent, CodiDovrel, CodiBordero, DataBorder, TipusBorder, Tipus,"
                   " CodiRam, Finalitzat FROM Borders WHERE idBorder = ?",
                   {idBorder});
    if (!llegida) return llegida.failure();
    QSqlQuery& q = llegida.value();
    // A read that broke off also gives no row, so LecturaCompleta is asked first; only a read that
    // ended well means the bordereau is not there.
    if (!q.next()) {
        if (Result<> llegit = LecturaCompleta(c, q); !llegit) return llegit.failure();
        return Failure("No existe el bordereau");
    }
    const auto text = [&q](int i) { return q.value(i).toString(); };
    return BorderActual{.idBorder = idBorder,
                        .CodiCedent = text(0),
                        .CodiDovrel = text(1),
                        .CodiBordero = text(2),
                        .DataBorder = DataDeValor(q.value(3)),
                        .TipusBorder = text(4),
                        .Tipus = text(5),
                        .CodiRam = text(6),
                        .Finalitzat = ValorLogic(q.value(7))};
}

int AnyDocumentsBorder(const BorderActual& b)
{
    // A code "2023-0045" gives 2023; one whose first four characters are not a number gives 0.
    return b.CodiBordero.left(4).toInt();
}

bool EsDocumentText(const QString& cami)
{
    // Only the part after the last dot counts, in any case: "nota.v2.DOCX" is a text.
    const QString extensio = QFileInfo(cami).suffix();
    return extensio.compare("docx", Qt::CaseInsensitive) == 0 ||
           extensio.compare("doc", Qt::CaseInsensitive) == 0;
}
