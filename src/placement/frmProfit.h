#pragma once

#include "placement/FinestraCalculadora.h"

#include <array>

// "Cálculo de Profit Commission": the percentage of what remains of the
// premiums after claims and costs, and nothing when nothing remains.
class frmProfit : public FinestraCalculadora {
    Q_OBJECT
public:
    explicit frmProfit(Dialegs& dialegs, QWidget* parent = nullptr);

    // Recomputes the result, unless a box holds no number or the result is
    // beyond what an amount holds (the user is told): then the result stays
    // as it was.
    void CalculaProfit();

protected:
    void surt(QLineEdit*) override { CalculaProfit(); }

private:
    std::array<QLineEdit*, 4> txtFields_{};
    QLabel* lblFields_0_ = nullptr;
};
