#pragma once

#include "bordereaux/BorderFitxa.h"
#include "bordereaux/CapcaBorder.h"
#include "bordereaux/ConsultaBorders.h"
#include "bordereaux/ControlsBorder.h"
#include "bordereaux/FinestraLinies.h"
#include "db/RowSet.h"

class AccionsLinies;

// EsborraBorder asking and telling through the session's dialogs; false when
// nothing was deleted, after saying why.
bool EsborraBorder(Sessio& s, RowSet& rs);

// The bordereaux: their headers browsed by year, created, modified, saved
// and deleted here, with the grid of the lines of the one shown. A child
// window of the main window; it takes nothing from its opener.
class frmBorder : public FinestraLinies {
    Q_OBJECT
public:
    explicit frmBorder(Sessio& sessio, QWidget* parent = nullptr);
    ~frmBorder() override;

    RowSet* datBorderRS() const { return &fitxa_.capcaleres(); }
    // The lines of the bordereau shown, as the grid shows them.
    RowSet* datMovisRS() const { return &fitxa_.linies(); }

    // Reads the headers again for the year list and the "Ver" options.
    void CarregaBorders();

protected:
    void onAfegir() override;
    void onModificar() override;
    void onBorrar() override;
    void onLlista() override;
    void onCercar() override;
    void onImprimir() override;
    Desament comprova() override;
    void mostraRegistre() override;

private:
    void lligaCapcalera(Binder& binder);
    VistaBorders vista() const;
    EntradaBorder entrada() const;
    void mostraEntrada(const EntradaBorder& e);
    void ompleAnys();
    void cerca(int boto);
    void bloquejaSeleccio();
    void bloquejaSiTeLinies();
    void recullLinies();
    bool seleccioDesada() const;
    // The line actions while modifying (frmBorderLinies.cpp).
    void connectaAccionsLinies();
    void Finalitza();
    void mostraFallida(const Failure& f);

    FitxaBorders fitxa_;
    ControlsBorder ui_;
    AccionsLinies* accions_ = nullptr; // a child of the window
};
