#pragma once

#include "settlements/CapcaLiquidacio.h"
#include "settlements/ControlsCobraments.h"
#include "settlements/FinestraLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"

#include <optional>

class AccionsLinies;
class ImportsTeclejats;

// The settlements with companies: the entries of the office's financial
// accounts, browsed, created, modified, saved and deleted here, with the
// grid of the lines of the one shown and their sums beside the totals the
// user typed. A child window of the main window; it takes nothing from its
// opener.
class frmCobraments : public FinestraLiquidacio {
    Q_OBJECT
public:
    explicit frmCobraments(Sessio& sessio, QWidget* parent = nullptr);
    ~frmCobraments() override;

    // Reads the headers again for the "Ver" options.
    void CarregaLiquidacions() { carregaCapcaleres(); }
    // The "Registros" sums of the lines, red where they differ from the typed totals.
    void OmpleTotals();
    // Once the entry has lines its account, company and type stay as they are.
    void BloquejaCapcalera();
    // The add-lines button: gathers into the entry being modified the lines
    // the selection dialog asks for.
    void RecullLinies();
    // "Finalizar": once every line is verified and the typed totals agree
    // with the lines, posts the entry and closes it, back to browsing.
    void Finalitza();

protected:
    void onAfegir() override;
    void onModificar() override;
    Desament comprova() override;
    // The stored amounts in the "Real" boxes, against the lines' sums.
    void mostraImports(bool desada) override;

private:
    void lligaCapcalera(Binder& binder);
    void mostraEntrada(const EntradaLiquidacio& e);
    void mostraReals(const QString (&reals)[3]);
    EntradaLiquidacio entrada() const;
    int tipusTriat() const;
    void cerca(int boto);
    // The line actions while modifying, and finalising (frmCobramentsLinies.cpp).
    void connectaAccionsLinies();
    std::optional<Registres> llegeixReals();

    ControlsCobraments ui_;
    ImportsTeclejats* reals_ = nullptr; // the "Real" boxes; a child of the window
    AccionsLinies* accions_ = nullptr; // a child of the window
};
