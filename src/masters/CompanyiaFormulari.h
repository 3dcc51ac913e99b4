#pragma once

#include <QHash>
#include <QList>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

// One bound box of the companies window: `txtFields_<index>` for its column.
// Other windows read some of them by their index.
struct CaixaCia {
    int index;
    const char* columna;
    const char* titol; // nullptr: hidden
    int longitud;      // 0: a memo
};

extern const QList<CaixaCia> CaixesCies;

// The controls of the companies window, placed on it.
struct ControlsCies {
    QHash<int, QWidget*> txtFields;
    QRadioButton* opTipusCia[5];
    QComboBox* comboFields0;
    QTableView* grdContactes;
    QTableView* grdComptes;
    QPushButton* cmbAfegirAux[2];
    QPushButton* cmbBorrarAux[2];
    QPushButton* cmbNavega0;
    QPushButton* bSaldo;

    QLineEdit* caixa(int index) const;
};

// Builds the controls on `finestra`, its toolbar below them.
ControlsCies ConstrueixControlsCies(QDialog* finestra, QWidget* barraEines);
