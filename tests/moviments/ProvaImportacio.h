#pragma once

#include "ProvaGravacio.h"
#include "moviments/DefinicioExcel.h"

#include <QTemporaryDir>

// The movement-editor fixture with what an import needs besides: the
// movement type "1" ("Prima importada": commissions, cedent to reinsurer,
// payment control "P"), worksheets written in a temporary folder, and a
// definition laid out as those worksheets are.
struct ProvaImportacio : ProvaGravacio {
    ProvaImportacio();

    // Columns A to I: start date, end date, payment frequency, total, sum
    // insured, ceded amount, reference, cost concept, observations. Row
    // `primera` holds the first row of values; row 1 the headings.
    QString llibre(const QList<QVariantList>& files, int primera = 2);
    // A row of values in that order, dated in 2024.
    static QVariantList fila(const QVariant& total, const QVariant& cedit = 1000,
                             const QString& referencia = "POL-1", const QVariant& forma = "A");
    static DefinicioExcel definicio();
    // The import on the contract; its failure's text, or "" when it was done.
    QString importa(const QString& fitxer, double colocat = 100,
                    const DefinicioExcel& d = definicio());
    QStringList columna(const QString& camp, const QString& taula = "MovimentsEconomics",
                        const QString& ordre = "NumMoviment");

    // The same, amounts as the boxes show them ("500,00").
    QStringList imports(const QString& camp, const QString& taula = "MovimentsEconomics",
                        const QString& ordre = "NumMoviment");

    QTemporaryDir dir;
    int llibres = 0;
};
