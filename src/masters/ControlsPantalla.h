#pragma once

#include "foundation/Pantalla.h"
#include "foundation/Mides.h"
#include "masters/DefinicioPantalla.h"

#include <QList>

class Binder;
class CampData;
class CampMemo;
class Connexio;
class DataCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QWidget;

// The controls a code-table screen is made of: fixed arrays created hidden
// with their design names ("txtTexts_3"). A definition never creates a
// control; it shows, places and binds those it uses.
struct ControlsPantalla {
    explicit ControlsPantalla(QWidget* area);

    QList<QLabel*> lblEtiqueta;
    QList<QLineEdit*> txtTexts;
    QList<QCheckBox*> chkChecks;
    QList<QComboBox*> comboCombos;
    QList<DataCombo*> dataCombos;
    QList<CampData*> mtxtTexts;
    QList<CampMemo*> txtMemos;
    QTableView* grdDades;

    // The control of a definition row.
    QWidget* control(const CampPantalla& camp) const;
    // Shows, places (on `escala`) and binds the control of a row (a grid is
    // only placed). Fails when a look-up cannot be read, or reads no stored
    // value and text.
    Result<> situa(const CampPantalla& camp, Binder& binder, Connexio& c,
                   EscalaDisseny& escala) const;
    void amagaTots() const;
};
