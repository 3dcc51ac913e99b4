/*
 * Runs a modal row editor from showing to leaving: each showing loads the controls and records
 * their state, and leaving compares them with that record.
 */
#include "EditorFila.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QEvent>
#include <QShowEvent>

EditorFila::EditorFila(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setModal(true);
}

void EditorFila::vigilaControls(const QWidget* senseEnter)
{
    // Qt runs the filter installed last first, so this window's eventFilter sees a key before the
    // Enter filter does.
    EnterComTab::aplica(this, senseEnter);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// A spontaneous show, such as a restore from minimised, must not reload over typed text. The state
// is recorded after carrega(), or loaded values would count as changes.
void EditorFila::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        AparellaCercadorsAlCostat(this);
        CentraFormulari(this);
        carrega();
        recordaEstat();
    }
}

void EditorFila::reject()
{
    // onGravar() returns nothing, so a save counts as done when the controls match the recorded
    // state again.
    const bool pendent = TipusTreball != ModeConsulta && estat_.canviat(this);
    if (!pendent || TancaAmbCanvis(sessio_.dialegs, [this] {
            onGravar();
            return !estat_.canviat(this);
        }))
        QDialog::reject();
}

bool EditorFila::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        surt(watched);
    else if (EnterComTab::convencions(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}
