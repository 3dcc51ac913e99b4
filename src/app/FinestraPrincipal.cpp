/*
 * Opens the main window maximized and returns at once; closing it deletes it, and its destruction
 * quits the application.
 */
#include "FinestraPrincipal.h"

#include "app/Finestres.h"
#include "app/frmMain.h"

#include <QCoreApplication>

void MostraFinestraPrincipal(Sessio& s)
{
    auto* finestra = new frmMain(s);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(finestra, &QObject::destroyed, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    finestra->showMaximized();
}
