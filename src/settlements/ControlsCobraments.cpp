/*
 * Creates the settlement window's controls and arranges them: header frames on top, the lines in
 * the middle and the caller's toolbar below. ConstrueixControlsCobraments fills the struct first,
 * and the layout helpers then place what it holds, so each control must exist before its helper
 * runs. The returned struct holds plain pointers into the dialog's widget tree, so it must not be
 * used after the dialog is gone.
 */
#include "settlements/ControlsCobraments.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "masters/MestresFinestra.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/PecesLiquidacio.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox* imports(QWidget* pare, ControlsCobraments& ui)
{
    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Real"), 0, 1);
    g->addWidget(new QLabel("Registros"), 0, 2);
    const char* const files[] = {"Total:", "Comisión:", "Corretaje:"};
    for (int i = 0; i < 3; ++i) {
        // The two index tables pair the boxes and sums of one row: for i = 1, "Comisión:" gets
        // txtFields[3] and lblFields[6]. Rows start at i + 1 because row 0 holds the column
        // headings.
        QLineEdit* real = ui.txtFields[CaixesReal[i]];
        QLabel* registres = ui.lblFields[SumesRegistres[i]];
        g->addWidget(new QLabel(QString::fromUtf8(files[i])), i + 1, 0);
        g->addWidget(real, i + 1, 1);
        g->addWidget(registres, i + 1, 2);
        real->setAlignment(Qt::AlignRight);
        registres->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return Marc(pare, "Importes", g);
}

// The header in as few rows as its frames allow: the room below is the lines'.
QLayout* capcalera(QDialog* f, ControlsCobraments& ui)
{
    auto* data = new QHBoxLayout;
    data->addWidget(ui.mtxtFields0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(ui.lblFields[5]);
    auto* fila = new QHBoxLayout;
    fila->addWidget(Marc(f, "Fecha", data));
    fila->addWidget(MarcCodi(f, "Cuenta financiera", ui.txtFields[0], ui.cmbNavega[0], ui.lblFields[0]),
                    1);
    fila->addWidget(Marc(f, "Nº Liq.", numero));
    auto* tipus = new QHBoxLayout;
    for (QRadioButton* o : ui.optLiq)
        tipus->addWidget(o);
    auto* cia = new QHBoxLayout;
    cia->addWidget(MarcCodi(f, "Compañía", ui.txtFields[2], ui.cmbNavega[1], ui.lblFields[2]), 1);
    cia->addWidget(Marc(f, "Tipo de liquidación", tipus));
    auto* notes = new QVBoxLayout;
    notes->addWidget(ui.txtFields5);
    auto* esquerra = new QVBoxLayout;
    esquerra->addLayout(fila);
    esquerra->addLayout(cia);
    esquerra->addWidget(Marc(f, "Observaciones", notes));
    const ControlsLinies& l = ui.linies;
    auto* opcions = new QHBoxLayout;
    opcions->addWidget(MarcEstat(f, l));
    opcions->addWidget(MarcOpcions(f, "Vista", {l.optVista[0], l.optVista[1]}));
    opcions->addWidget(MarcOpcions(f, "Ver", {l.optVer[0], l.optVer[1]}));
    auto* dreta = new QVBoxLayout;
    dreta->addWidget(imports(f, ui));
    dreta->addLayout(opcions);
    // Takes the spare height when the left column is the taller, so the frames on the right stay
    // together at the top.
    dreta->addStretch();
    auto* dalt = new QHBoxLayout;
    dalt->addLayout(esquerra, 1);
    dalt->addLayout(dreta);
    return dalt;
}

QGroupBox* moviments(QDialog* f, ControlsCobraments& ui)
{
    auto* ordre = new QHBoxLayout;
    ordre->addWidget(new QLabel("Movimientos ordenados por:", f));
    ordre->addWidget(ui.comboFields0);
    return MarcMoviments(f, ui.linies, ordre);
}

} // namespace

ControlsCobraments ConstrueixControlsCobraments(QDialog* f, QWidget* barraEines)
{
    // The struct's own pointers have no default value, so each one has to be assigned before the
    // layout below reads it.
    ControlsCobraments ui;
    ui.mtxtFields0 = Anomena(new CampData(f), "mtxtFields_0");
    // A 0 means no length of its own: boxes 1, 3 and 4 are given 32767, the default maximum of a
    // QLineEdit, while the account and company boxes get 5.
    constexpr int longituds[5] = {5, 0, 5, 0, 0};
    for (int i = 0; i < 5; ++i)
        ui.txtFields[i] = CaixaText(f, i, longituds[i] ? longituds[i] : 32767);
    ui.txtFields5 = Anomena(new CampMemo(f), "txtFields_5");
    AlcadaLinies(ui.txtFields5, 3);
    // Built before the labels, because EtiquetaCapcalera is handed ui.linies, which holds the
    // status labels 3 and 4.
    ui.linies = ConstrueixControlsLinies(f, "grdDetall", 0, true);
    for (int i = 0; i < 8; ++i)
        ui.lblFields[i] = EtiquetaCapcalera(f, i, ui.linies);
    ui.cmbNavega[0] = Boto(f, "cmbNavega_0", "...");
    ui.cmbNavega[1] = Boto(f, "cmbNavega_1", "...");
    const char* const tipus[3] = {"1- Standard", "2- C.C.Ced.", "3- C.C.Reaseg."};
    for (int i = 0; i < 3; ++i)
        ui.optLiq[i] = Anomena(new QRadioButton(tipus[i], f), NomControl("optLiq", i));
    ui.comboFields0 = Anomena(new QComboBox(f), "comboFields_0");
    ui.comboFields0->addItems(OrdresDetall());

    auto* layout = new QVBoxLayout(f);
    layout->addLayout(capcalera(f, ui));
    layout->addWidget(moviments(f, ui), 1);
    layout->addWidget(barraEines);
    // Chosen once each option group stands in its own frame.
    ui.linies.triaInicials();
    // Qt makes radio buttons with the same parent exclude one another. While they all still hang
    // from the dialog, a choice in one group could clear the choice in another.
    ui.optLiq[0]->setChecked(true);
    return ui;
}
