#pragma once

#include <QHash>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QWidget;

// The controls of the contract window, by their design names: element i of
// an array is the control named "<array>_<i>" (txtFields_3). Indexes that the
// design does not use are null.
struct ControlsCapcalera {
    // Text boxes: QLineEdit, or QPlainTextEdit for the multi-line ones.
    std::array<QWidget*, 104> txtFields{};
    std::array<QLabel*, 28> lblFields{};
    // 2 to 10 choose the detail tab; 101 to 110 the options of the per-type frames.
    std::array<QRadioButton*, 111> optFields{};
    std::array<QCheckBox*, 18> chkFields{};
    // 0 and 1 the cover's dates (CampData), 2 and 3 its hours.
    std::array<QLineEdit*, 4> mtxtFields{};
    // 0 the type filter, 1 the year filter, 2 the movement order.
    std::array<QComboBox*, 3> comboFields{};
    // The default settlement type: "1- Standard", "2- C.C.Ced.", "3- C.C.Reaseg.".
    std::array<QRadioButton*, 3> optLiq{};
    std::array<QPushButton*, 8> cmbNavega{};
    std::array<QPushButton*, 8> cmbTaula{};
    std::array<QPushButton*, 9> cmbAfegirAux{};
    std::array<QPushButton*, 9> cmbBorrarAux{};
    std::array<QPushButton*, 2> cmbOutlook{};
    std::array<QPushButton*, 4> cmbEspFit{};
    QPushButton* cmbDuplicarAux0 = nullptr;
    QPushButton* cmbSelTots0 = nullptr;
    QPushButton* cmbSelCap0 = nullptr;
    QPushButton* cmbClausules = nullptr;
    QPushButton* cmbCoverNotePDF = nullptr;
    QPushButton* cmbSubAgents = nullptr;
    // On the toolbar, after the standard buttons.
    QPushButton* cmbNegociacio = nullptr;
    QPushButton* cmbAccions = nullptr;
    QPushButton* cmbImportarExcel = nullptr;

    QTableView* grdColoc = nullptr;
    QTableView* grdCapitals = nullptr;
    QTableView* grdLimits = nullptr;
    QTableView* grdClausules = nullptr;
    QTableView* grdHistSinistres = nullptr;
    QTableView* grdHistFacturacio = nullptr;
    QTableView* grdDiccionari = nullptr;
    QTableView* grdFitxers = nullptr;
    QTableWidget* grdMovimentsBis = nullptr;
    // The placement summary's place under the placement grid: whoever draws
    // the summary puts its widget into this one's layout.
    QWidget* picColoc = nullptr;

    // The frame each tab button shows, by the button's index (2, "Ninguno": none).
    std::array<QWidget*, 11> pestanyes{};
    // Every frame, by its design name (frameDovrel, frameCapitalsFQS, …).
    QHash<QString, QWidget*> marcs;
    QWidget* marc(const QString& nom) const { return marcs.value(nom); }
    // Text box i, of those that are one-line boxes.
    QLineEdit* caixa(int i) const;
};

// Builds the controls on `finestra`, with its toolbar along the bottom.
ControlsCapcalera ConstrueixControlsCapcalera(QDialog* finestra, QWidget* barraEines);
