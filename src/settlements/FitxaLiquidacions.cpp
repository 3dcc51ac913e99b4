/*
 * Keeps settlement headers and their lines together for both kinds of settlement, leaving the
 * browsing itself to FitxaCapcalera. Each ConsultesLiquidacio constant bundles three functions:
 * the headers' query, the lines' query and the key of the lines. The class picks the header to
 * hand them, or null when there is none to use, and each function copes with that null.
 */
#include "settlements/FitxaLiquidacions.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/CapcaLiquidacioSubAgent.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/RecollidaSubAgent.h"

namespace {

qint64 enter(const RowSet* capcalera, const char* camp)
{
    // Without a header the key becomes 0, so the lines' query can still be built.
    return capcalera ? capcalera->valor(camp).toLongLong() : 0;
}

} // namespace

const ConsultesLiquidacio LiquidacionsCompanyies{
    ConsultaLiquidacions,
    [](const Dialecte& d, const RowSet* capcalera, int ordre) {
        // A company type is needed even with no header; "C" fills in.
        const QString tipus = capcalera ? capcalera->valor("TipusCia").toString() : "C";
        return ConsultaDetall(d, enter(capcalera, "CodiBanc"), enter(capcalera, "NumApunt"), tipus,
                              ordre);
    },
    [](const RowSet* capcalera) {
        if (!capcalera) return LiniesApunt({}, {});
        // The key comes from the original values, not from what an edit may have put in the fields
        // since.
        return LiniesApunt(capcalera->valorOriginal("CodiBanc"),
                           capcalera->valorOriginal("NumApunt"));
    },
};

// Every line of a sub-agent settlement carries its sub-agent.
const ConsultesLiquidacio LiquidacionsSubAgents{
    ConsultaLiquidacionsSubAgents,
    [](const Dialecte& d, const RowSet* capcalera, int) {
        // The order argument is left unnamed above because this query takes none.
        return ConsultaDetallSubAgent(d, enter(capcalera, "CodiBanc"),
                                      enter(capcalera, "NumApunt"));
    },
    [](const RowSet* capcalera) {
        if (!capcalera) return LiniesSubAgent({}, {}, {});
        const LiquidacioSubAgentRecollida l = LiquidacioSubAgentDeCapcalera(*capcalera);
        return LiniesSubAgent(l.CodiBanc, l.NumApunt, l.CodiSubAgent);
    },
};

FitxaLiquidacions::FitxaLiquidacions(Connexio& c, const ConsultesLiquidacio& consultes,
                                     QObject* parent)
    : FitxaCapcalera(c, "datCapcaRS", "datDetallRS", parent)
    , c_(c)
    , consultes_(consultes)
{
}

Result<> FitxaLiquidacions::llegeix(bool modificables)
{
    return FitxaCapcalera::llegeix(consultes_.capcaleres(modificables));
}

LiniesCapcalera FitxaLiquidacions::liniesCapcalera() const
{
    // A header still being added is passed here too, whereas consultaLinies goes through desada
    // and gets null for it.
    return consultes_.clau(capcaleres().teFila() ? &capcaleres() : nullptr);
}

Sentencia FitxaLiquidacions::consultaLinies(int ordre) const
{
    return consultes_.linies(c_.dialecte(), desada(), ordre);
}

const RowSet* FitxaLiquidacions::desada() const
{
    const RowSet& rs = capcaleres();
    // During an add the row exists but is not stored, so null is returned and both keys reach the
    // query as 0.
    return rs.teFila() && rs.mode() != RowSet::Mode::Afegint ? &rs : nullptr;
}
