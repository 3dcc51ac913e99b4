#pragma once

#include "bordereaux/DialegCerca.h"

// "Consulta de liquidaciones": what a settlement window's search looks for,
// a period of entry dates, a branch, a contract, one company and its kind,
// and an entry number, asked of and written to the selection state. The
// sub-agent settlement window opens it in mode 3, where the company is a
// sub-agent and its kind is not asked.
class frmCercaLiq : public DialegCerca {
    Q_OBJECT
public:
    explicit frmCercaLiq(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool comprova() override;
    void escriu() override;
    CercaLlista cercaCompanyia() const override;

private:
    bool subAgents() const;
    void triaRam();
    bool comprovaSubAgent();
    bool comprovaNumero();

    Tria ram_, numero_;
    qint32 numeroLlegit_ = 0;
};
