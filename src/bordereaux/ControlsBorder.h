#pragma once

class CampData;
class GraellaLinies;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the bordereau window, by their design names.
struct ControlsBorder {
    // txtFields_0 reference, _1 cedent, _2 producer, _3 payment clause,
    // _4 code, _5 branch.
    QLineEdit* txtFields[6];
    // lblFields_0 and _1 the cedent's and the producer's names; _3 and _4
    // "NO MODIFICABLE" and "MODIFICABLE".
    QLabel* lblFields[5];
    // Look-ups of the cedent, the producer and the branch.
    QPushButton* cmbNavega[3];
    CampData* mtxtFields0;
    // comboFields_0 kind, _1 contract type, _2 year filter, _3 line order.
    QComboBox* comboFields[4];
    QRadioButton* optTots;         // optFields_2, "Todos"
    QRadioButton* optModificables; // optFields_3, "Modificables"
    QRadioButton* optVista[2];     // "Resumen", "Ampliada"
    GraellaLinies* grdMovis;
    QPushButton* cmbAfegirAux0;
    QPushButton* cmbBorrarAux0;
    QPushButton* cmbSelTots0;
    QPushButton* cmbSelCap0;
    QPushButton* cmbVerificar;
    QPushButton* cmbFinalitzar;
};

// Builds the controls on `finestra`, with its toolbar along the bottom.
ControlsBorder ConstrueixControlsBorder(QDialog* finestra, QWidget* barraEines);
