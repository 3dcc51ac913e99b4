#pragma once

class CampData;
class GraellaLinies;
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
    // name, _3 "NO MODIFICABLE", _4 "MODIFICABLE", _5 "Nº Liq.".
    QLabel* lblFields[6];
    QPushButton* cmbNavega[2];  // look-ups of the account and the sub-agent
    QRadioButton* optFields[2]; // "Todos", "Modificables"
    QRadioButton* optVista[2];  // "Resumen", "Ampliada"
    GraellaLinies* grdDetall;
    QPushButton* cmbAfegirAux0;
    QPushButton* cmbBorrarAux0;
    QPushButton* cmbVerificar;
    QPushButton* cmbFinalitzar;
};

// Builds the controls on `finestra`, with its toolbar along the bottom.
ControlsLiquidaSubagents ConstrueixControlsLiquidaSubagents(QDialog* finestra, QWidget* barraEines);
