#pragma once

class CampData;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The controls of the action editor under their design names, one line
// each: contract, action, date and time, manager, company, contact, subject,
// description and the pending mark, then the save and exit buttons.
struct FormulariAccio {
    explicit FormulariAccio(QDialog* finestra);

    // 0 contract, 1 action, 2 manager, 3 company, 4 contact, 5 subject.
    QLineEdit* txtFields[6];
    QPlainTextEdit* txtDescripcio; // txtFields_6
    // 0 the action's description, 1 the manager's name, 2 the company's.
    QLabel* lblFields[3];
    QLabel* lblContracte;
    CampData* mtxtData;  // mtxtFields_0
    QLineEdit* mtxtHora; // mtxtFields_1, "hh:mm"
    QCheckBox* chkPendent; // chkFields_0
    // The look-up buttons of boxes 0 to 4.
    QToolButton* cmbNavega[5];
    QToolButton* cmbGravar;
    QToolButton* cmbSortir;
};
