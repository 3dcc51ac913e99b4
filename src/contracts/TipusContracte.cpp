#include "TipusContracte.h"

#include <QHash>

QString TitolContracte(const QString& tipus)
{
    static const QHash<QString, QString> titols = {
        {"FQS", "Facultativo Proporcional"},
        {"FAY", "Facility"},
        {"FXL", "Facultativo No Proporcional"},
        {"CQS", "Contrato Proporcional Cuota Parte"},
        {"CSP", "Contrato Proporcional Surplus"},
        {"CXL", "Contrato No Proporcional Excess of Loss"},
        {"CSL", "Contrato No Proporcional Stop Loss"},
    };
    return titols.value(tipus, titols.value("FQS"));
}

MarcsTipus MarcsDelTipus(const QString& tipus)
{
    // A facility is kept as a facultative proportional contract under its own name.
    if (tipus == "FQS" || tipus == "FAY")
        return {{"frameSumaAssegurada", "frameCapitalsFQS"}, "frameDadesGeneralsFQS", tipus, false};
    if (tipus == "CQS" || tipus == "CSP")
        return {{"frameSumaAssegurada", "frameCapitals" + tipus},
                "frameDadesGenerals" + tipus,
                {},
                false};
    if (tipus == "FXL" || tipus == "CXL" || tipus == "CSL")
        return {{"frameCapitals" + tipus}, "frameDadesGenerals" + tipus, {}, true};
    return {};
}
