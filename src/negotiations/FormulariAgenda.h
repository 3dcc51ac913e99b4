#pragma once

class CampData;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

// The controls of the actions agenda under their design names: the filter
// frames along the top (manager, contract, action, state, dates), the grid
// of actions, and the toolbar along the bottom edge.
struct FormulariAgenda {
    explicit FormulariAgenda(QWidget* finestra);

    // "Gestor" 0 Todos, 1 Uno; "Contrato" 2 Todos, 3 Uno; "Estado" 4 Ambos,
    // 5 Finalizado, 6 Pendiente; "Acción" 7 Una, 8 Todas.
    QRadioButton* optFields[9];
    // 0 manager, 1 contract, 2 action.
    QLineEdit* txtFields[3];
    // 0 the manager's name, 1 the action's description.
    QLabel* lblFields[2];
    QToolButton* cmbNavega[3];
    CampData* mtxtFields[2];
    QTableView* grdAccions;
    QToolButton* cmbBorrar;
    QToolButton* cmbAfegir;
    QToolButton* cmbSortir;
};
