#pragma once

class CampData;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QWidget;

// The controls of the negotiation window under their design names: on the
// left the record's frames (main data, cedent, producing intermediary, other
// data) over the placement offers; on the right the linked files over the
// actions; the toolbar along the bottom edge.
struct FormulariNegociacio {
    explicit FormulariNegociacio(QWidget* finestra);

    // Text boxes 0 to 11, but for 3, the notes (txtFields_3).
    QLineEdit* txtFields[12] = {};
    QPlainTextEdit* txtObservacions;
    QLabel* lblFields[11];
    QToolButton* cmbNavega[8];
    CampData* mtxtData; // mtxtFields_0, the offer date
    // 0 the contract type, 1 the layer filter.
    QComboBox* comboFields[2];
    QTableView* grdColocacio;
    QTableView* grdFitxers;
    QTableView* grdAccions;
    // Add and delete of the offers (0), actions (1) and files (8).
    QToolButton* cmbAfegirAux[9] = {};
    QToolButton* cmbBorrarAux[9] = {};
    QToolButton* cmbOutlook[2];
    QToolButton* cmbEspFit[4];
    QWidget* AnuncTB;
    QToolButton* cmbPortafoli;
    QToolButton* cmbTreurePortafoli;
    QToolButton* cmbBorrar;
    QToolButton* cmbGravar;
    QToolButton* cmbSortir;
    QGroupBox* frameColocacio;
    QGroupBox* frameFitxers;
    QGroupBox* frameAccions;
};
