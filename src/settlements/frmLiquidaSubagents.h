#pragma once

#include "settlements/CapcaLiquidacioSubAgent.h"
#include "settlements/ControlsLiquidaSubagents.h"
#include "settlements/FinestraLiquidacio.h"

// The sub-agent settlements: entries of the office's financial accounts
// that pay one sub-agent its commissions, browsed, created, modified, saved
// and deleted here, with the grid of the commission lines of the one shown
// and their net sum. A child window of the main window; it takes nothing
// from its opener.
class frmLiquidaSubagents : public FinestraLiquidacio {
    Q_OBJECT
public:
    explicit frmLiquidaSubagents(Sessio& sessio, QWidget* parent = nullptr);

    // "Importe registros": the net sum of the lines.
    void OmpleTotals();
    // Once the settlement has lines, "Finalizar" and "V" open and its account
    // and sub-agent stay as they are.
    void BloquejaCapcalera() override;
    // The add-lines button: gathers into the settlement being modified the
    // commissions the selection dialog asks for.
    void RecullLinies();

protected:
    void onAfegir() override;
    Desament comprova() override;
    // The stored total, blank while no settlement is shown.
    void mostraImports(bool desada) override;
    // Every line verified and the typed total their net sum to the cent: the
    // settlement closed with it.
    Result<Tancament> comprovaTancament() override;

private:
    void lligaCapcalera(Binder& binder);
    void mostraEntrada(const ValorsLiquidacioSubAgent& v);
    EntradaLiquidacioSubAgent entrada() const;
    void cerca(int boto);
    // The line actions while modifying, gathering and finalising
    // (frmLiquidaSubagentsLinies.cpp).
    void connectaAccionsLinies();

    ControlsLiquidaSubagents ui_;
};
