/*
 * Runs the start-up's windows. Most live on the stack and run with exec(), so each call returns
 * only once its window has closed; the main window and the wait's progress box are shown and left
 * open instead.
 */
#include "FinestresPrograma.h"

#include "app/FinestraPrincipal.h"
#include "app/frmConfig.h"
#include "app/frmLogin.h"
#include "app/frmSQL.h"
#include "platform/Espera.h"
#include "upgrade/frmActualitzarDades.h"
#include "upgrade/frmBuida.h"

#include <QProgressDialog>
#include <QPushButton>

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
    // exec()'s own result is not used: the outcome is read from the window, which is still alive
    // after closing.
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

void FinestresPrograma::mentreEspera(Espera& espera)
{
    // A range from 0 to 0 shows a busy bar, with no share of work done.
    auto* finestra = new QProgressDialog(espera.text(), {}, 0, 0);
    finestra->setObjectName("frmEspera");
    finestra->setWindowTitle("Dovrel");
    auto* cancela = new QPushButton("Cancelar", finestra);
    cancela->setObjectName("cmdCancel");
    finestra->setCancelButton(cancela);
    finestra->setMinimumDuration(0);
    // Cancelling only tells the wait; the dialog is deleted when the wait itself is destroyed.
    QObject::connect(finestra, &QProgressDialog::canceled, &espera, &Espera::cancela);
    // Gone with the wait, before whatever the start-up shows next.
    QObject::connect(&espera, &QObject::destroyed, finestra, [finestra] {
        // hide() clears the screen at once, while deleteLater() acts only when events run again.
        // With the dialog as context, the connection ends if the dialog goes first.
        finestra->hide();
        finestra->deleteLater();
    });
    finestra->show();
}
