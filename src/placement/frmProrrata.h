#pragma once

#include "placement/FinestraCalculadora.h"

#include <array>

class CampData;
class QGridLayout;
class QRadioButton;
class Sessio;

// "Cálculo de prorratas": the premium of a cover for a period other than the
// one its rate was quoted for, and the capital for that period, both at the
// placement share. Both periods start as the current year. A premium or a
// capital beyond what an amount holds is told, and the results stay.
class frmProrrata : public FinestraCalculadora {
    Q_OBJECT
public:
    explicit frmProrrata(Sessio& sessio, QWidget* parent = nullptr);

    // Recomputes the window from its boxes: a period's days as soon as its two
    // dates are dates, the rest once all four are and every number passes its
    // check. A check that fails leaves the results as they were, silently.
    void CalculaProrrata();

protected:
    void surt(QLineEdit*) override { CalculaProrrata(); }

private:
    void creaNumeros(QGridLayout* g);
    void afegeixUnitats(QGridLayout* g, int fila, int index);
    void creaPeriodes(QGridLayout* g, int any);
    std::optional<int> mostraDies(int primer, int darrer, int resultat);
    std::optional<DadesProrrata> dades() const;

    std::array<QLineEdit*, 4> txtFields_{};
    std::array<QRadioButton*, 4> optFields_{};
    std::array<CampData*, 4> mtxtFields_{};
    std::array<QLabel*, 5> lblFields_{};
};
