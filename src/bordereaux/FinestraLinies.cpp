/*
 * Keeps the controls of a header-and-lines window in step with its mode. `lligaLinies` must run
 * before the first mode change or status call, because the other methods use the control pointers
 * it stores. After that, `canviaMode` sets what is usable and `mostraEstat` what is visible.
 */
#include "bordereaux/FinestraLinies.h"

#include "bordereaux/GraellaLinies.h"
#include "foundation/Pantalla.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

FinestraLinies::FinestraLinies(Sessio& sessio, Area area, QWidget* parent)
    : FinestraManteniment(sessio, area, parent)
{
}

void FinestraLinies::lligaLinies(const ControlsLinies& linies, const QList<QWidget*>& seleccio)
{
    linies_ = linies;
    seleccio_ = seleccio;
    // The `optVer` pair also chooses what is browsed, so it is enabled and disabled with the
    // window's own selectors.
    seleccio_ << linies.optVer[0] << linies.optVer[1];
    for (QRadioButton* vista : linies.optVista)
        connect(vista, &QRadioButton::clicked, this, &FinestraLinies::AjustaColumnes);
}

void FinestraLinies::AjustaColumnes()
{
    linies_.graella->ajustaAmples(linies_.optVista[1]->isChecked());
}

void FinestraLinies::canviaMode(int mode)
{
    // The base goes first so that the settings below have the last word.
    FinestraManteniment::canviaMode(mode);
    for (QWidget* w : std::as_const(seleccio_))
        w->setEnabled(mode == ModeConsulta);
    // The view only changes column widths, so it stays usable in every mode.
    for (QRadioButton* vista : linies_.optVista)
        vista->setEnabled(true);
    linies_.cmbFinalitzar->setEnabled(false);
    linies_.cmbVerificar->setEnabled(false);
    if (mode == ModeAfegir) linies_.cmbFinalitzar->hide();
}

void FinestraLinies::onAnterior()
{
    anteriorAmbAvis();
}

void FinestraLinies::onSeguent()
{
    seguentAmbAvis();
}

void FinestraLinies::showEvent(QShowEvent* event)
{
    FinestraManteniment::showEvent(event);
    MaximitzaEnActivar(this);
}

void FinestraLinies::mostraEstat(bool desada, bool modificable, bool finalitzable)
{
    linies_.estat[0]->setVisible(desada && !modificable);
    linies_.estat[1]->setVisible(desada && modificable);
    linies_.cmbFinalitzar->setVisible(desada && finalitzable);
}
