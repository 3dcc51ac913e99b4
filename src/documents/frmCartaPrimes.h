#pragma once

#include "bordereaux/DialegCerca.h"
#include "documents/AvisosPrimes.h"

class QComboBox;

// "Carta de aviso de pagos de primas (fase 1/2)": the period of due dates,
// proposed as the month after the last run, a contract type, one contract
// or all, and one cedent or producer or all. "Siguiente Paso" checks the two
// dates and shows the second step over this window, which closes with it.
// The choices stay in the window: the selection state of the bordereaux and
// settlements is neither read nor written.
class frmCartaPrimes : public DialegCerca {
    Q_OBJECT
public:
    explicit frmCartaPrimes(Sessio& sessio, QWidget* parent = nullptr);

    // What the second step lists, as chosen.
    FiltreAvisosPrimes filtreAvisos() const;

protected:
    bool comprova() override;
    void escriu() override;
    CercaLlista cercaCompanyia() const override;

private:
    QGroupBox* marcDatesAvisos();
    void proposaPeriode();

    QComboBox* comboFields_ = nullptr;
};
