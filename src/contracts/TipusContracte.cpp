#include "TipusContracte.h"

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
