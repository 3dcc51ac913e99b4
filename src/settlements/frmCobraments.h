#pragma once

#include "settlements/CapcaLiquidacio.h"
#include "settlements/ControlsCobraments.h"
#include "settlements/FinestraLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"

// The settlements with companies: the entries of the office's financial
// accounts, browsed, created, modified, saved and deleted here, with the
// grid of the lines of the one shown and their sums beside the totals the
// user typed. A child window of the main window; it takes nothing from its
// opener.
class frmCobraments : public FinestraLiquidacio {
    Q_OBJECT
public:
    explicit frmCobraments(Sessio& sessio, QWidget* parent = nullptr);

    // The "Registros" sums of the lines, red where they differ from the typed totals.
    void OmpleTotals();
    // Once the entry has lines its account, company and type stay as they are.
    void BloquejaCapcalera() override;
    // The add-lines button: gathers into the entry being modified the lines
    // the selection dialog asks for.
    void RecullLinies();

protected:
    void onAfegir() override;
    Desament comprova() override;
    // The stored amounts in the "Real" boxes, against the lines' sums.
    void mostraImports(bool desada) override;
    // Every line verified and the typed totals agreeing with the lines: the
    // entry posted and closed with them.
    Result<Tancament> comprovaTancament() override;

private:
    void lligaCapcalera(Binder& binder);
    void mostraEntrada(const ValorsLiquidacio& v);
    EntradaLiquidacio entrada() const;
    int tipusTriat() const;
    void cerca(int boto);
    // The line actions while modifying, and finalising (frmCobramentsLinies.cpp).
    void connectaAccionsLinies();

    ControlsCobraments ui_;
};
