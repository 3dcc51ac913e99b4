#pragma once

#include "settlements/CapcaLiquidacioSubAgent.h"
#include "settlements/ControlsLiquidaSubagents.h"
#include "settlements/FinestraLiquidacio.h"

class AccionsLinies;
class ImportsTeclejats;

// The sub-agent settlements: entries of the office's financial accounts
// that pay one sub-agent its commissions, browsed, created, modified, saved
// and deleted here, with the grid of the commission lines of the one shown
// and their net sum. A child window of the main window; it takes nothing
// from its opener.
class frmLiquidaSubagents : public FinestraLiquidacio {
    Q_OBJECT
public:
    explicit frmLiquidaSubagents(Sessio& sessio, QWidget* parent = nullptr);

    // Reads the headers again for the "Ver" options, the first shown.
    void CarregaCapcaleres() { carregaCapcaleres(); }
    // "Importe registros": the net sum of the lines.
    void MostraTotals();
    // Once the settlement has lines, "Finalizar" and "V" open and its account
    // and sub-agent stay as they are.
    void ActivaAccionsDetall();
    // The add-lines button: gathers into the settlement being modified the
    // commissions the selection dialog asks for.
    void RecullLinies();
    // "Finalizar": once every line is verified and the typed total is their
    // net sum, closes the settlement, back to browsing.
    void Finalitza();

protected:
    void canviaMode(int mode) override;
    void onAfegir() override;
    void onModificar() override;
    Desament comprova() override;
    // The stored total, blank while no settlement is shown.
    void mostraImports(bool desada) override;

private:
    void lligaCapcalera(Binder& binder);
    void mostraEntrada(const EntradaLiquidacioSubAgent& e);
    EntradaLiquidacioSubAgent entrada() const;
    void cerca(int boto);
    // The line actions while modifying, gathering and finalising
    // (frmLiquidaSubagentsLinies.cpp).
    void connectaAccionsLinies();

    ControlsLiquidaSubagents ui_;
    ImportsTeclejats* total_ = nullptr; // "Importe total"; a child of the window
    AccionsLinies* accions_ = nullptr;  // a child of the window
};
