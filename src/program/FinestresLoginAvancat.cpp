#include "program/FinestresLoginAvancat.h"

#include "app/frmLogin.h"
#include "platform/Espera.h"

#include <QCoreApplication>
#include <QEvent>

bool FinestresLoginAvancat::AmagaLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != &login_ && watched->isWidgetType()) {
        const auto* w = static_cast<const QWidget*>(watched);
        if (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window) login_.hide();
    }
    return QObject::eventFilter(watched, event);
}

FinestresLoginAvancat::FinestresLoginAvancat(Clauer& clauer, FormulariLogin& login)
    : FinestresPrograma(clauer)
    , login_(login)
    , amaga_(login)
{
    QCoreApplication::instance()->installEventFilter(&amaga_);
}

FinestresLoginAvancat::~FinestresLoginAvancat()
{
    QCoreApplication::instance()->removeEventFilter(&amaga_);
}

void FinestresLoginAvancat::mostraLogin(Sessio& s)
{
    QCoreApplication::instance()->removeEventFilter(&amaga_);
    LligaLogin(login_, s);
    login_.exec();
}

// A question before the wait (the server's password, asked when the keyring
// holds none) hid the login: it comes back for the wait, so that a window
// with Cancelar is on the screen while the start-up waits.
void FinestresLoginAvancat::mentreEspera(Espera& espera)
{
    login_.show();
    QObject::connect(&login_, &QDialog::rejected, &espera, &Espera::cancela);
}
