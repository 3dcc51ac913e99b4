#pragma once

#include "placement/FinestraCalculadora.h"

#include <array>

// "Cálculo de diferencias": a ceded premium split into the cedent's
// commission, the office's and the total, with the net premiums after the
// cedent's and after the total. The office's rate and the total rate follow
// each other from the cedent's rate when either is entered.
class frmCalculDiferencies : public FinestraCalculadora {
    Q_OBJECT
public:
    explicit frmCalculDiferencies(Dialegs& dialegs, QWidget* parent = nullptr);

    // Recomputes the five results, unless a box holds no number or a result
    // is beyond what an amount holds (the user is told): then they stay as
    // they were.
    void CalculaDiferencies();

protected:
    void surt(QLineEdit* caixa) override;

private:
    std::array<QLineEdit*, 4> txtFields_{};
    std::array<QLabel*, 5> lblFields_{};
};
