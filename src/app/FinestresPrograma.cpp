#include "FinestresPrograma.h"

#include "app/FinestraPrincipal.h"
#include "app/frmConfig.h"
#include "app/frmLogin.h"
#include "app/frmSQL.h"
#include "upgrade/frmActualitzarDades.h"
#include "upgrade/frmBuida.h"

void FinestresPrograma::mostraConfig(Sessio& s)
{
    frmConfig finestra(s, clauer_);
    finestra.exec();
}

void FinestresPrograma::mostraSQL(Sessio& s, const QString& nomSQL)
{
    frmSQL finestra(s);
    finestra.NomSQL = nomSQL;
    finestra.CanviVersions = false;
    finestra.exec();
}

// The data fixes never fail their phase: a failed fix is logged and passed over.
bool FinestresPrograma::correccions(const ContextActualitzacio& c, bool preBuida)
{
    frmSQL finestra(c.s);
    finestra.CanviVersions = true;
    finestra.PreBuida = preBuida;
    finestra.Log = &c.log;
    finestra.exec();
    return true;
}

bool FinestresPrograma::estructura(const ContextActualitzacio& c)
{
    frmBuida finestra(c);
    finestra.exec();
    return finestra.correcte();
}

bool FinestresPrograma::definicions(const ContextActualitzacio& c, bool buidaComuns)
{
    frmActualitzarDades finestra(c);
    finestra.BuidaComuns = buidaComuns;
    finestra.exec();
    return finestra.correcte();
}

void FinestresPrograma::mostraLogin(Sessio& s)
{
    frmLogin finestra(s);
    finestra.exec();
}

void FinestresPrograma::mostraPrincipal(Sessio& s)
{
    MostraFinestraPrincipal(s);
}
