#include "settlements/ControlsLiquidaSubagents.h"

#include "app/ControlsEditor.h"
#include "bordereaux/GraellaLinies.h"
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
    auto* estat = new QVBoxLayout;
    estat->addWidget(ui.lblFields[4]);
    estat->addWidget(ui.lblFields[3]);
    auto* dalt = new QHBoxLayout;
    dalt->addLayout(esquerra, 1);
    dalt->addWidget(MarcOpcions(f, "Ver", {ui.optFields[0], ui.optFields[1]}));
    dalt->addWidget(Marc(f, "Status", estat));
    dalt->addWidget(MarcOpcions(f, "Vista", {ui.optVista[0], ui.optVista[1]}));
    return dalt;
}

QGroupBox* movimentsSubAgents(QDialog* f, ControlsLiquidaSubagents& ui)
{
    auto* botons = new QHBoxLayout;
    for (QPushButton* b : {ui.cmbAfegirAux0, ui.cmbBorrarAux0, ui.cmbVerificar})
        botons->addWidget(b);
    botons->addStretch();
    botons->addWidget(ui.cmbFinalitzar);
    auto* c = new QVBoxLayout;
    c->addLayout(botons);
    c->addWidget(ui.grdDetall, 1);
    return Marc(f, "Movimientos", c);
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
    for (int i = 0; i < 6; ++i)
        ui.lblFields[i] = EtiquetaCapcalera(f, i);
    ui.lblFields[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.cmbNavega[0] = Boto(f, "cmbNavega_0", "...");
    ui.cmbNavega[1] = Boto(f, "cmbNavega_1", "...");
    ui.optFields[0] = Anomena(new QRadioButton("Todos", f), "optFields_0");
    ui.optFields[1] = Anomena(new QRadioButton("Modificables", f), "optFields_1");
    ui.optVista[0] = Anomena(new QRadioButton("Resumen", f), "optVista_0");
    ui.optVista[1] = Anomena(new QRadioButton("Ampliada", f), "optVista_1");
    ui.grdDetall = Anomena(new GraellaLinies(f), "grdDetall");
    ui.cmbAfegirAux0 = Boto(f, "cmbAfegirAux_0", "+", "Añadir  Registro");
    ui.cmbBorrarAux0 = Boto(f, "cmbBorrarAux_0", "-", "Borrar Registro");
    ui.cmbVerificar = Boto(f, "cmbVerificar", "V");
    ui.cmbFinalitzar = Boto(f, "cmbFinalitzar", "Finalizar");

    auto* layout = new QVBoxLayout(f);
    layout->addLayout(capcaleraSubAgents(f, ui));
    // "Movimientos" takes whatever room the window has to spare.
    layout->addWidget(movimentsSubAgents(f, ui), 1);
    layout->addWidget(barraEines);
    // Chosen once each option group stands in its own frame.
    ui.optFields[1]->setChecked(true);
    ui.optVista[0]->setChecked(true);
    return ui;
}
