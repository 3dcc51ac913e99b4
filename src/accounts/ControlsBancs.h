#pragma once

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// One box of the account: its index in `txtFields`, its field, its caption
// and the most characters it takes.
struct CaixaBanc {
    int index;
    const char* camp;
    const char* titol;
    int longitud;
};

// The account's boxes, in the order they are shown.
extern const CaixaBanc CaixesBancs[15];

// The controls of the financial accounts window, by their design names.
struct ControlsBancs {
    QLineEdit* txtFields[15];
    // "Movimientos >>>", "Desglose >>>", "Cambio de C.Fin.", "Contrapartida".
    QPushButton* cmbMoviments[4];
    QGroupBox* frameMovis;    // the entries panel
    QComboBox* cbOrdre[2];    // the order of the entries, of the breakdown
    QTableView* grdMovis;     // the entries
    QTableView* grdDesglos0;  // the breakdown of the current entry
    QWidget* frameSumatori;   // the breakdown's order and sums
    QLabel* lblFields[2];     // the sums of the breakdown's two amount columns
    QPushButton* cmbCercarNumGral;
};

// Builds the controls on `finestra`, with its toolbar along the bottom; the
// entries panel and the breakdown start hidden.
ControlsBancs ConstrueixControlsBancs(QDialog* finestra, QWidget* barraEines);
