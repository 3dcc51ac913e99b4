#pragma once

#include "app/FinestraManteniment.h"
#include "bordereaux/ControlsLinies.h"

// The base of the windows of a header and its lines (bordereaux, settlements
// with companies and with sub-agents): a maintenance window whose lines'
// controls follow its mode, that tells a move past either end, and whose
// grid takes the widths of the "Vista" chosen.
class FinestraLinies : public FinestraManteniment {
    Q_OBJECT
public:
    // The grid's column widths for the chosen "Vista".
    void AjustaColumnes();

protected:
    FinestraLinies(Sessio& sessio, Area area, QWidget* parent);

    // The controls shared, once the window's form is built, and the window's
    // own that choose which headers it browses: usable only while browsing.
    void lligaLinies(const ControlsLinies& linies, const QList<QWidget*>& seleccio);
    const ControlsLinies& controlsLinies() const { return linies_; }

    // Each mode closes "Finalizar" and "V" until the window opens them on a
    // header with lines; "Finalizar" goes while a header is added.
    void canviaMode(int mode) override;
    void onAnterior() override;
    void onSeguent() override;
    // Inside the main window it takes the main window's whole room, as its
    // lines need, and again whenever it comes forward.
    void showEvent(QShowEvent* event) override;

    // The status of the header shown, "MODIFICABLE" or "NO MODIFICABLE", and
    // "Finalizar" while it may be finalised; none of it while no stored
    // header is shown (`desada` false).
    void mostraEstat(bool desada, bool modificable, bool finalitzable);

private:
    ControlsLinies linies_{};
    QList<QWidget*> seleccio_;
};
