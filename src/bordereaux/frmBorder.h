#pragma once

#include "app/FinestraManteniment.h"
#include "bordereaux/CapcaBorder.h"
#include "bordereaux/ConsultaBorders.h"
#include "bordereaux/ControlsBorder.h"
#include "db/RowSet.h"

class AccionsLinies;
class ModelLinies;

#include <memory>

// The bordereaux: their headers browsed by year, created, modified, saved
// and deleted here, with the grid of the lines of the one shown. A child
// window of the main window; it takes nothing from its opener.
class frmBorder : public FinestraManteniment {
    Q_OBJECT
public:
    explicit frmBorder(Sessio& sessio, QWidget* parent = nullptr);
    ~frmBorder() override;

    RowSet* datBorderRS() const { return dades(); }
    // The lines of the bordereau shown, as the grid shows them.
    RowSet* datMovisRS() const { return datMovisRS_.get(); }

    // Reads the headers again for the year list and the "Ver" options.
    void CarregaBorders();
    // Shows the lines of one bordereau; 0 for an empty grid.
    void CarregaLinies(qint64 idBorder);
    // The grid's column widths for the chosen "Vista".
    void AjustaColumnes();

protected:
    void canviaMode(int mode) override;
    void onAnterior() override;
    void onSeguent() override;
    void onAfegir() override;
    void onModificar() override;
    void onBorrar() override;
    void onSortir() override;
    void onLlista() override;
    void onCercar() override;
    void onImprimir() override;
    bool valida() override;
    Result<> desa() override;
    void mostraRegistre() override;

private:
    VistaBorders vista() const;
    EntradaBorder entrada() const;
    void mostraEntrada(const EntradaBorder& e);
    void ompleAnys();
    void cerca(int boto);
    void bloquejaSeleccio();
    void recullLinies();
    bool seleccioDesada() const;
    // The line actions while modifying (frmBorderLinies.cpp).
    void connectaAccionsLinies();
    void Finalitza();
    void mostraFallida(const Failure& f);
    qint64 idBorderActual() const;

    ControlsBorder ui_;
    // From "new" until the bordereau is saved or the edit cancelled.
    bool AfegintBorder = false;
    RowSet::Marcador abansAlta_ = nullptr;
    ComprovacioBorder comprovacio_;
    qint64 idNou_ = 0; // the number valida() drew for a bordereau being added
    // Each load reads the lines afresh in the chosen order: a new row set
    // and its model, the old ones let go once the grid shows the new.
    std::unique_ptr<RowSet> datMovisRS_;
    std::unique_ptr<ModelLinies> linies_;
    AccionsLinies* accions_ = nullptr; // a child of the window
};
