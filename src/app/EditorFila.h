#pragma once

#include "app/CaixesCamps.h"
#include "app/CanvisPendents.h"
#include "db/RowSet.h"

#include <QDialog>

class QEvent;
class QShowEvent;
class Sessio;

// The base of the modal editors of one detail row (a placement line, a
// sub-agent, a dictionary value, a contract's capital or limit), which edit
// their opener's row set in place. Each opening shows the window centred and
// loads it from the members its opener set; Enter moves on as Tab does, the
// keypad's decimal key types a comma, a text box selects its text when it
// gets the focus and F4 opens the "..." picker beside it. Leaving with
// something typed and not saved asks first. A save its checks refuse gives
// the focus to the box of the field the first refusal is about: the editor
// names the box of each field (caixaDeCamp) and tells them with diuRefusos.
class EditorFila : public QDialog, protected CaixesCamps {
    Q_OBJECT
public:
    // Set by the opener before each opening. 1 add, 2 modify, 3 consult; a
    // first successful save in add mode turns it to 2.
    int TipusTreball = 1;
    // The opener's rows, edited in place; in modes 2 and 3 its current row is
    // the one shown.
    RowSet* tDades = nullptr;

    // Saves what the window shows, telling the user of what stops it; a
    // successful save calls recordaEstat().
    virtual void onGravar() = 0;
    // "Salir", Escape and the title bar's close button.
    void reject() override;

protected:
    EditorFila(Sessio& sessio, QWidget* parent);

    // Once the window holds its controls: they follow the window's keys,
    // but for Enter on `senseEnter` (a grid), which stays the grid's.
    void vigilaControls(const QWidget* senseEnter = nullptr);
    // Fills the controls from the members, at each opening.
    virtual void carrega() = 0;
    // A control has lost the focus (a box shows its number again).
    virtual void surt(QObject* control) { Q_UNUSED(control); }
    // What the controls hold now is what is saved.
    void recordaEstat() { estat_.recorda(this); }

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Sessio& sessio_;

private:
    EstatControls estat_;
};
