#pragma once

#include <QString>
#include <QVariant>
#include <functional>

struct ControlsCapcalera;
class GraficColocacio;
class QLabel;
class QLineEdit;
class QWidget;
class RowSet;
class Sessio;

// The contract window's controls that show the header's figures, by their
// design names.
struct ControlsFigures {
    QLineEdit* codi = nullptr;           // txtFields_3, Codi
    QLineEdit* ordre = nullptr;          // txtFields_13, Ordre
    QLineEdit* prima = nullptr;          // txtFields_18, PrimaTotal
    QLineEdit* sumaAssegurada = nullptr; // txtFields_99, SumaAsseguradaImport
    QLabel* sinistres = nullptr;         // lblFields_0, SumaSinistres
    QLabel* colocat = nullptr;           // lblFields_1, Colocat
    QLabel* importCorretatge = nullptr;  // lblFields_8, ImportCorretatge
    QLabel* comisioDovrel = nullptr;     // lblFields_12, ComisioDovrel
    QLabel* comisioCedent = nullptr;     // lblFields_13, ComisioCedent
    QLabel* corretatge = nullptr;        // lblFields_14, Corretatge
    QLabel* primaOrdre = nullptr;        // lblFields_22, shown only
    QLabel* vencut = nullptr;            // lblFields_23, "PPW VENCIDO"
    QLabel* diferenciaPS = nullptr;      // lblFields_25, DiferenciaPS
    QLabel* diferenciaPSR = nullptr;     // lblFields_26, DiferenciaPSR
    QLabel* reserves = nullptr;          // lblFields_27, SumaReserves
    GraficColocacio* grafic = nullptr;   // in picColoc
};

// The contract window's controls of the figures, its placement pie drawn
// inside `picColoc`.
ControlsFigures ControlsFiguresCapcalera(const ControlsCapcalera& c);

// The header's figures of the contract window: the placement summary and its
// pie, the totals from the movements and the overdue-premium flag. While the
// header is edited the figures become pending changes of its row, stored by
// the header's save and dropped with the edit; outside editing only the pie
// and the flag change. A figure that cannot be worked out is told to the user
// and leaves the controls as they were.
class FiguresCapcalera {
public:
    FiguresCapcalera(Sessio& sessio, RowSet& capcalera, const ControlsFigures& controls,
                     std::function<bool()> editant);

    // The summary of the contract's placement for that order and premium,
    // each a number, a typed text or Null (which, like a text that is no
    // number, counts 0).
    void CalculaResumColocacio(const QString& codi, const QVariant& ordre, const QVariant& prima);
    // The totals of the contract of the code box from its movements; a new
    // premium total runs the placement summary again.
    void RecalculaTotals();
    // Shows "PPW VENCIDO" when the contract has an unpaid premium older than
    // its payment days.
    void ComprovaPPWVencit(const QString& codi, int diesPagament);

private:
    void escriu(QWidget* control, const QString& camp, const QVariant& valor, const QString& text);
    void avisa(const QString& error);

    Sessio& sessio_;
    RowSet& capcalera_;
    ControlsFigures c_;
    std::function<bool()> editant_;
};
