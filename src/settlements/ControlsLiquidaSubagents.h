#pragma once

#include "bordereaux/ControlsLinies.h"

class CampData;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the sub-agent settlement window, by their design names.
struct ControlsLiquidaSubagents {
    CampData* mtxtFields0; // "Fecha"
    // txtFields_0 account, _1 "Importe total", _2 sub-agent.
    QLineEdit* txtFields[3];
    // lblFields_0 account name, _1 "Importe registros", _2 sub-agent's short
    // name, _5 "Nº Liq."; _3 and _4 are the status, in `linies`.
    QLabel* lblFields[6];
    QPushButton* cmbNavega[2]; // look-ups of the account and the sub-agent
    // The grid grdDetall, with no marks of all lines, and the rest the other
    // line windows share; the "Ver" options are optFields_0 and _1.
    ControlsLinies linies;
};

// Builds the controls on `finestra`, with its toolbar along the bottom.
ControlsLiquidaSubagents ConstrueixControlsLiquidaSubagents(QDialog* finestra, QWidget* barraEines);
