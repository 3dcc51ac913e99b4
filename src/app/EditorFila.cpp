#include "EditorFila.h"

#include "app/EnterComTab.h"
#include "foundation/Pantalla.h"

#include <QEvent>
#include <QShowEvent>

EditorFila::EditorFila(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setModal(true);
}

void EditorFila::vigilaControls()
{
    EnterComTab::aplica(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void EditorFila::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CentraFormulari(this);
        carrega();
    }
}

bool EditorFila::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        surt(watched);
    else if (EnterComTab::convencions(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}
