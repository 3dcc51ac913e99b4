#pragma once

#include <QList>

struct LiniaGraellaDesglos;
class CampData;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QWidget;

// The controls of the movement editor under their design names: the
// movement on the left, the remarks and the buttons at the bottom, and the
// breakdown by reinsurer on the right.
struct FormulariMoviments {
    explicit FormulariMoviments(QDialog* finestra);

    // The breakdown grid holds those lines and nothing of an earlier fill;
    // one empty line when there are none.
    void mostraDesglos(const QList<LiniaGraellaDesglos>& linies);

    // 0 type code, 1 total, 2 ceded, 3 description, 5 policy, 6 reinsurer's
    // reference, 7 sum insured, 8 claim reference; no box at 4, the memo.
    QList<QLineEdit*> txtFields;
    QPlainTextEdit* txtObservacions; // txtFields_4
    // 0 number, 3 general number, 6 duplicate (display boxes); 1 "NO
    // MODIFICABLE", 2 "MODIFICABLE", 5 "ANULADO", 4 "PPW VENCIDO".
    QList<QLabel*> lblFields;
    // 0 commissions, 1 supplements, 2 sum insured adds, 3 total adds,
    // 4 cancelled, 5 settled, 6 sub-agents' commission.
    QList<QCheckBox*> chkFields;
    QList<QRadioButton*> optFields; // 0 cedent to reinsurer, 1 the other way
    QButtonGroup* fluxe;
    QList<QRadioButton*> optLiq; // the settlement types
    // 0 start, 1 end, 2 claim date, 3 due date, 4 validation date.
    QList<CampData*> mtxtFields;
    // 0 bordereau type, 1 payment control, 2 payment form, 3 accumulation kind.
    QList<QComboBox*> comboFields;
    QGroupBox* frameDuplicat;
    QWidget* frameSinistres;
    QGroupBox* frameDesglos;
    QTableWidget* grdDesglosBis;
    QToolButton* cmbNavega0;
    QToolButton* cmbTaula0;
    QToolButton* cmbAfegirAux;
    QToolButton* cmbBorrarAux;
    QToolButton* cmbGravar;
    QToolButton* cmbSortir;
};
