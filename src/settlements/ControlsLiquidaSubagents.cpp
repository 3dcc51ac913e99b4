/*
 * Creates the controls of the sub-agent settlement window and lays them out in two header rows,
 * the option frames beside them, the lines and the toolbar. ConstrueixControlsLiquidaSubagents
 * assigns the controls first and capcaleraSubAgents then places them, so a new control must be
 * created before that call.
 */
#include "settlements/ControlsLiquidaSubagents.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "masters/MestresFinestra.h"
#include "settlements/PecesLiquidacio.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Marc is given a layout, so a lone control is wrapped in one here.
QGroupBox* marcUn(QWidget* pare, const QString& titol, QWidget* control)
{
    auto* l = new QHBoxLayout;
    l->addWidget(control);
    return Marc(pare, titol, l);
}

QLayout* capcaleraSubAgents(QDialog* f, ControlsLiquidaSubagents& ui)
{
    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(marcUn(f, "Fecha", ui.mtxtFields0));
    fila1->addWidget(
        MarcCodi(f, "Cuenta financiera", ui.txtFields[0], ui.cmbNavega[0], ui.lblFields[0]), 1);
    fila1->addWidget(marcUn(f, "Nº Liq.", ui.lblFields[5]));
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(marcUn(f, "Importe total", ui.txtFields[1]));
    fila2->addWidget(MarcCodi(f, "Subagente", ui.txtFields[2], ui.cmbNavega[1], ui.lblFields[2]),
                     1);
    fila2->addWidget(marcUn(f, "Importe registros", ui.lblFields[1]));
    auto* esquerra = new QVBoxLayout;
    esquerra->addLayout(fila1);
    esquerra->addLayout(fila2);
    const ControlsLinies& l = ui.linies;
    auto* dalt = new QHBoxLayout;
    dalt->addLayout(esquerra, 1);
    dalt->addWidget(MarcOpcions(f, "Ver", {l.optVer[0], l.optVer[1]}));
    dalt->addWidget(MarcEstat(f, l));
    dalt->addWidget(MarcOpcions(f, "Vista", {l.optVista[0], l.optVista[1]}));
    return dalt;
}

} // namespace

ControlsLiquidaSubagents ConstrueixControlsLiquidaSubagents(QDialog* f, QWidget* barraEines)
{
    ControlsLiquidaSubagents ui;
    ui.mtxtFields0 = Anomena(new CampData(f), "mtxtFields_0");
    constexpr int longituds[3] = {5, 32767, 5};
    for (int i = 0; i < 3; ++i)
        ui.txtFields[i] = CaixaText(f, i, longituds[i]);
    ui.txtFields[1]->setAlignment(Qt::AlignRight);
    // The labels need this first: EtiquetaCapcalera receives ui.linies, where labels 3 and 4 live.
    // The final false leaves out the marks of all lines.
    ui.linies = ConstrueixControlsLinies(f, "grdDetall", 0, false);
    for (int i = 0; i < 6; ++i)
        ui.lblFields[i] = EtiquetaCapcalera(f, i, ui.linies);
    // Has to follow the loop that creates the label; right alignment matches the box of the typed
    // total.
    ui.lblFields[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.cmbNavega[0] = Boto(f, "cmbNavega_0", "...");
    ui.cmbNavega[1] = Boto(f, "cmbNavega_1", "...");

    auto* layout = new QVBoxLayout(f);
    layout->addLayout(capcaleraSubAgents(f, ui));
    // "Movimientos" takes whatever room the window has to spare.
    layout->addWidget(MarcMoviments(f, ui.linies), 1);
    layout->addWidget(barraEines);
    // Runs after the layouts are built, when the "Ver" and "Vista" options stand in separate
    // frames; sharing the dialog as parent, they would exclude one another.
    ui.linies.triaInicials();
    return ui;
}
