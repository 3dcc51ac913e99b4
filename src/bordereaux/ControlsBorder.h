#pragma once

#include "bordereaux/ControlsLinies.h"

class CampData;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the bordereau window, by their design names.
struct ControlsBorder {
    // txtFields_0 reference, _1 cedent, _2 producer, _3 payment clause,
    // _4 code, _5 branch.
    QLineEdit* txtFields[6];
    // lblFields_0 and _1 the cedent's and the producer's names.
    QLabel* lblFields[2];
    // Look-ups of the cedent, the producer and the branch.
    QPushButton* cmbNavega[3];
    CampData* mtxtFields0;
    // comboFields_0 kind, _1 contract type, _2 year filter, _3 line order.
    QComboBox* comboFields[4];
    // The grid grdMovis and the rest the settlement windows share; the "Ver"
    // options are optFields_2 and _3.
    ControlsLinies linies;
};

// Builds the controls on `finestra`, with its toolbar along the bottom.
ControlsBorder ConstrueixControlsBorder(QDialog* finestra, QWidget* barraEines);
