#pragma once

#include "bordereaux/ControlsLinies.h"

class CampData;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the settlement window, by their design names.
struct ControlsCobraments {
    CampData* mtxtFields0;
    // txtFields_0 account, _1 "Total:", _2 company, _3 "Comisión:", _4 "Corretaje:".
    QLineEdit* txtFields[5];
    QPlainTextEdit* txtFields5; // "Observaciones"
    // lblFields_0 account name, _1 "Registros" total, _2 company name, _5
    // entry number, _6 and _7 "Registros" commission and office's commission;
    // _3 and _4 are the status, in `linies`.
    QLabel* lblFields[8];
    QPushButton* cmbNavega[2]; // look-ups of the account and the company
    QRadioButton* optLiq[3];   // "1- Standard", "2- C.C.Ced.", "3- C.C.Reaseg."
    QComboBox* comboFields0;   // the order of the lines
    // The grid grdDetall and the rest the bordereau window shares; the "Ver"
    // options are optFields_0 and _1.
    ControlsLinies linies;
};

// The "Real" boxes of the frame "Importes" (total, commission, office's
// commission) and, in the same rows, the "Registros" sums.
inline constexpr int CaixesReal[3] = {1, 3, 4};
inline constexpr int SumesRegistres[3] = {1, 6, 7};

// Builds the controls on `finestra`, with its toolbar along the bottom.
ControlsCobraments ConstrueixControlsCobraments(QDialog* finestra, QWidget* barraEines);
