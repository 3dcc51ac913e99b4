#include "ControlsBorder.h"

#include "app/ControlsEditor.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/LiniesBorder.h"
#include "db/Controls.h"
#include "masters/MestresFinestra.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox* llista(QWidget* pare, int index, const QStringList& elements)
{
    auto* c = Anomena(new QComboBox(pare), QString("comboFields_%1").arg(index));
    c->addItems(elements);
    return c;
}

QLabel* estat(QWidget* pare, int index, const QString& text, const char* color)
{
    auto* l = Anomena(new QLabel(text, pare), QString("lblFields_%1").arg(index));
    l->setStyleSheet(QString("font-weight: bold; color: %1;").arg(color));
    l->hide();
    return l;
}

// Code box, name label and look-up button of a company or of the branch.
void filaCodi(QGridLayout* g, int fila, const QString& titol, QLineEdit* caixa, QLabel* nom,
              QPushButton* cerca)
{
    g->addWidget(new QLabel(titol), fila, 0);
    g->addWidget(caixa, fila, 1);
    g->addWidget(cerca, fila, 2);
    if (nom) g->addWidget(nom, fila, 3, 1, 3);
    AparellaCercadors(caixa, {cerca});
}

QGridLayout* capcalera(QDialog* f, ControlsBorder& ui)
{
    auto* g = new QGridLayout;
    filaCodi(g, 0, "Cedente:", ui.txtFields[1], ui.lblFields[0], ui.cmbNavega[0]);
    filaCodi(g, 1, "R.I.D.(Productor):", ui.txtFields[2], ui.lblFields[1], ui.cmbNavega[1]);
    g->addWidget(new QLabel("Fecha:"), 2, 0);
    g->addWidget(ui.mtxtFields0, 2, 1);
    g->addWidget(new QLabel("Bordereau:"), 2, 3);
    g->addWidget(ui.txtFields[4], 2, 4);
    g->addWidget(new QLabel("Tipo de bordereau:"), 3, 0);
    g->addWidget(ui.comboFields[0], 3, 1);
    g->addWidget(new QLabel("Tipo:"), 3, 3);
    g->addWidget(ui.comboFields[1], 3, 4);
    filaCodi(g, 4, "Ramo:", ui.txtFields[5], nullptr, ui.cmbNavega[2]);
    auto* referencia = new QVBoxLayout;
    referencia->addWidget(ui.txtFields[0]);
    g->addWidget(Marc(f, "Referencia", referencia), 5, 0, 1, 6);
    return g;
}

QVBoxLayout* costat(QDialog* f, ControlsBorder& ui)
{
    auto* pagament = new QHBoxLayout;
    pagament->addWidget(new QLabel("Cláusula pago:"));
    pagament->addWidget(ui.txtFields[3]);
    auto* status = new QVBoxLayout;
    status->addWidget(ui.lblFields[3]);
    status->addWidget(ui.lblFields[4]);
    auto* anys = new QVBoxLayout;
    anys->addWidget(ui.comboFields[2]);
    auto* ver = new QVBoxLayout;
    ver->addWidget(ui.optTots);
    ver->addWidget(ui.optModificables);
    auto* vista = new QVBoxLayout;
    vista->addWidget(ui.optVista[0]);
    vista->addWidget(ui.optVista[1]);
    auto* c = new QVBoxLayout;
    c->addWidget(Marc(f, "Control de pago", pagament));
    c->addWidget(Marc(f, "Status", status));
    c->addWidget(Marc(f, "Filtro de años", anys));
    c->addWidget(Marc(f, "Ver", ver));
    c->addWidget(Marc(f, "Vista", vista));
    c->addStretch();
    return c;
}

QGroupBox* moviments(QDialog* f, ControlsBorder& ui)
{
    auto* botons = new QHBoxLayout;
    for (QPushButton* b :
         {ui.cmbAfegirAux0, ui.cmbBorrarAux0, ui.cmbSelTots0, ui.cmbSelCap0, ui.cmbVerificar})
        botons->addWidget(b);
    botons->addStretch();
    botons->addWidget(new QLabel("Movimientos ordenados por:"));
    botons->addWidget(ui.comboFields[3]);
    botons->addWidget(ui.cmbFinalitzar);
    auto* c = new QVBoxLayout;
    c->addLayout(botons);
    c->addWidget(ui.grdMovis);
    return Marc(f, "Movimientos", c);
}

} // namespace

ControlsBorder ConstrueixControlsBorder(QDialog* f, QWidget* barraEines)
{
    ControlsBorder ui;
    constexpr int longituds[6] = {100, 5, 5, 5, 7, 3};
    for (int i = 0; i < 6; ++i)
        ui.txtFields[i] = CaixaText(f, i, longituds[i]);
    ui.lblFields[0] = Anomena(new QLabel(f), "lblFields_0");
    ui.lblFields[1] = Anomena(new QLabel(f), "lblFields_1");
    ui.lblFields[2] = nullptr;
    ui.lblFields[3] = estat(f, 3, "NO MODIFICABLE", "red");
    ui.lblFields[4] = estat(f, 4, "MODIFICABLE", "green");
    for (int i = 0; i < 3; ++i)
        ui.cmbNavega[i] = Boto(f, QString("cmbNavega_%1").arg(i), "...");
    ui.mtxtFields0 = Anomena(new CampData(f), "mtxtFields_0");
    ui.comboFields[0] = llista(f, 0, {"P", "S", "R"});
    ui.comboFields[1] = llista(f, 1, {"FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"});
    ui.comboFields[2] = llista(f, 2, {});
    ui.comboFields[3] = llista(f, 3, OrdresLinies());
    ui.optTots = Anomena(new QRadioButton("Todos", f), "optFields_2");
    ui.optModificables = Anomena(new QRadioButton("Modificables", f), "optFields_3");
    ui.optVista[0] = Anomena(new QRadioButton("Resumen", f), "optVista_0");
    ui.optVista[1] = Anomena(new QRadioButton("Ampliada", f), "optVista_1");
    ui.grdMovis = Anomena(new GraellaLinies(f), "grdMovis");
    ui.cmbAfegirAux0 = Boto(f, "cmbAfegirAux_0", "+", "Añadir  Registro");
    ui.cmbBorrarAux0 = Boto(f, "cmbBorrarAux_0", "-", "Borrar Registro");
    ui.cmbSelTots0 = Boto(f, "cmbSelTots_0", "X", "Marcar todos los registros");
    ui.cmbSelCap0 = Boto(f, "cmbSelCap_0", "_", "Desmarcar todos los registros");
    ui.cmbVerificar = Boto(f, "cmbVerificar", "V");
    ui.cmbFinalitzar = Boto(f, "cmbFinalitzar", "Finalizar");

    auto* dalt = new QHBoxLayout;
    dalt->addLayout(capcalera(f, ui), 1);
    dalt->addLayout(costat(f, ui));
    auto* layout = new QVBoxLayout(f);
    layout->addLayout(dalt);
    layout->addWidget(moviments(f, ui), 1);
    layout->addWidget(barraEines);
    // Chosen once each option pair stands in its own frame.
    ui.optModificables->setChecked(true);
    ui.optVista[0]->setChecked(true);
    TabulacioSegonsDisposicio(f);
    return ui;
}
