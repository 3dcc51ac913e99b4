#include "FinestresPrograma.h"

#include "app/FinestraPrincipal.h"
#include "app/frmConfig.h"
#include "app/frmLogin.h"
#include "app/frmSQL.h"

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

void FinestresPrograma::mostraLogin(Sessio& s)
{
    frmLogin finestra(s);
    finestra.exec();
}

void FinestresPrograma::mostraPrincipal(Sessio& s)
{
    MostraFinestraPrincipal(s);
}
