#pragma once

#include "bordereaux/FinestraLinies.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/LiquidacioFitxa.h"

// What tells the two settlement windows apart in the steps they share.
struct PassosLiquidacio {
    // The list of the headers that the list and search buttons show.
    const char* llista;
    FiltreSeleccio::ModeLiquidacio modeFiltre;
    // The headers the search's state selects, among those of the "Ver" choice.
    Sentencia (*filtreCerca)(const FiltreSeleccio& f, bool modificables);
    // The lines of an entry, deleted inside the delete of the entry.
    Result<> (*esborraLinies)(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt);
    // Whether a finalised entry is refused its delete.
    bool esborraNomesOberta;
};

// The base of the two settlement windows, with companies and with
// sub-agents: the entries of the office's financial accounts of the "Ver"
// choice, browsed with the lines of the one shown, deleted with their lines,
// listed, searched and printed alike.
class FinestraLiquidacio : public FinestraLinies {
    Q_OBJECT
public:
    RowSet* datCapcaRS() const { return &fitxa_.capcaleres(); }
    // The lines of the entry shown, as the grid shows them.
    RowSet* datDetallRS() const { return &fitxa_.linies(); }

protected:
    FinestraLiquidacio(Sessio& sessio, const PassosLiquidacio& passos,
                       const ConsultesLiquidacio& consultes, QWidget* parent);

    // Whether "Ver" shows the entries that may still be modified only.
    bool modificables() const;
    // Reads the headers of the "Ver" choice again, the first shown.
    void carregaCapcaleres();

    // An entry goes with its lines; the first entry shows afterwards,
    // whatever the answer.
    void onBorrar() override;
    void onLlista() override;
    // The search moves the window to one of the entries of its "Ver" choice.
    void onCercar() override;
    void onImprimir() override;
    // Moved past either end, the entry on screen stays. After a move or a
    // save the lines follow the entry shown and its status shows; then,
    // unless an entry is being added, its amounts (`desada`: a stored entry
    // is shown).
    void mostraRegistre() override;
    virtual void mostraImports(bool desada) = 0;
    // Back to browsing after an entry was finalised: the headers read again,
    // on that entry while the view still shows it ("Todos"); with none left,
    // the header and the grid show empty.
    void tornaANavegar(const QVariant& codiBanc, const QVariant& numApunt);

    FitxaLiquidacions fitxa_;

private:
    const PassosLiquidacio& passos_;
};
