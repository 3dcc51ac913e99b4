#include "settlements/CercaLiquidacions.h"

#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Numeros.h"
#include "settlements/CapcaLiquidacio.h"

#include <limits>

Sentencia FiltreCercaLiquidacions(const FiltreSeleccio& f, bool modificables)
{
    Sentencia s;
    AfegeixData(s, f.FiltreDataInicial, " And MovimentsFinancers.DataApunt >= ?");
    AfegeixData(s, f.FiltreDataFinal, " And MovimentsFinancers.DataApunt <= ?");
    const auto afegeixCodi = [&s](const QString& codi, const char* condicio) {
        if (!codi.trimmed().isEmpty()) s.afegeix(QString::fromLatin1(condicio), {codi});
    };
    afegeixCodi(f.FiltreCodiRam, " And CapcaComu.CodiRam = ?");
    afegeixCodi(f.FiltreCodiContracte, " And MovimentsEconomicsDesglos.Codi = ?");
    afegeixCodi(f.FiltreCodiCompanyia, " And MovimentsFinancers.CodiCia = ?");
    if (!f.FiltreTipusCia.isEmpty())
        s.afegeix(" And MovimentsFinancers.TipusCia = ?", {f.FiltreTipusCia});
    s.afegeix(FiltreLlistaLiquidacions(modificables));
    if (f.FiltreNumApunt != 0)
        s.afegeix(" And MovimentsFinancers.NumApunt = ?", {f.FiltreNumApunt});
    return s;
}

bool ExisteixSubAgent(Connexio& c, const QString& codi)
{
    const std::optional<double> n = NumeroDelTipus(codi.trimmed(), EnterPositiu);
    if (!n || *n > std::numeric_limits<qint32>::max()) return false;
    return c.executa("Select CodiSubAgent From SubAgents Where CodiSubAgent = ?", {qint32(*n)})
        .next();
}
