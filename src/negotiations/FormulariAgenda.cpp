/*
 * Creates the controls of the agenda window and arranges them in three bands: the filters, the
 * grid of actions and the toolbar. The control arrays are filled first, by index, and the frames
 * then pick from them, so the order on screen differs from the order of the indexes. Nothing is
 * ticked, filled or connected here.
 */
#include "FormulariAgenda.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "foundation/Pantalla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A filter frame: its options on the first line, then its box with the
// look-up button and the label that names the code.
QGroupBox* marcAgenda(QWidget* pare, const QString& titol, QList<QRadioButton*> opcions,
                      QLineEdit* caixa = nullptr, QToolButton* boto = nullptr,
                      QLabel* etiqueta = nullptr)
{
    // Options fill row 0 from the left; the box spans columns 0 and 1 with its button in column 2,
    // and the label runs under all three. Absent controls leave no gap, so a frame may hold
    // options alone.
    auto* g = new QGridLayout;
    for (int i = 0; i < opcions.size(); ++i)
        g->addWidget(opcions[i], 0, i);
    if (caixa) g->addWidget(caixa, 1, 0, 1, 2);
    if (boto) g->addWidget(boto, 1, 2);
    if (etiqueta) g->addWidget(etiqueta, 2, 0, 1, 3);
    return Marc(pare, titol, g);
}

} // namespace

FormulariAgenda::FormulariAgenda(QWidget* f)
{
    // The position in this list is the option's index, so a caption moved here changes what the
    // index means to the code that reads it.
    const char* opcions[9] = {"Todos", "Uno", "Todos", "Uno", "Ambos",
                              "Finalizado", "Pendiente", "Una", "Todas"};
    for (int i = 0; i < 9; ++i) {
        optFields[i] = ControlAnomenat<QRadioButton>(f, NomControl("optFields", i));
        optFields[i]->setText(QString::fromUtf8(opcions[i]));
    }
    // In box order: 5 characters for the manager, 26 for the contract, 5 for the action.
    constexpr int longituds[3] = {5, 26, 5};
    for (int i = 0; i < 3; ++i) {
        txtFields[i] = ControlAnomenat<QLineEdit>(f, NomControl("txtFields", i));
        txtFields[i]->setMaxLength(longituds[i]);
        cmbNavega[i] = BotoPetit(f, NomControl("cmbNavega", i), "...");
    }
    for (int i = 0; i < 2; ++i) {
        lblFields[i] = ControlAnomenat<QLabel>(f, NomControl("lblFields", i));
        mtxtFields[i] = ControlAnomenat<CampData>(f, NomControl("mtxtFields", i));
    }
    grdAccions = ControlAnomenat<QTableView>(f, "grdAccions");
    cmbBorrar = BotoEditor(f, "cmbBorrar", "Borrar Registro", QStyle::SP_TrashIcon);
    cmbAfegir = BotoEditor(f, "cmbAfegir", "Añadir  Registro", QStyle::SP_FileIcon);
    cmbSortir = BotoEditor(f, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel("Entre:", f));
    dates->addWidget(mtxtFields[0]);
    dates->addWidget(new QLabel("y", f));
    dates->addWidget(mtxtFields[1]);
    auto* filtres = new QHBoxLayout;
    // Radio buttons exclude one another among children of the same parent, so each filter needs a
    // frame of its own: under one parent, the nine would allow a single choice in all.
    filtres->addWidget(marcAgenda(f, "Gestor", {optFields[0], optFields[1]}, txtFields[0],
                                  cmbNavega[0], lblFields[0]));
    filtres->addWidget(marcAgenda(f, "Contrato", {optFields[2], optFields[3]}, txtFields[1],
                                  cmbNavega[1]));
    // Option 8, "Todas", goes before 7, "Una", so that the wide choice comes first as in the two
    // frames before. The name of the action is label 1, since the contract has none.
    filtres->addWidget(marcAgenda(f, "Acción", {optFields[8], optFields[7]}, txtFields[2],
                                  cmbNavega[2], lblFields[1]));
    filtres->addWidget(marcAgenda(f, "Estado", {optFields[6], optFields[5], optFields[4]}));
    filtres->addWidget(Marc(f, "Fechas", dates));
    filtres->addStretch();
    auto* barra = new QToolBar(f);
    barra->setObjectName("AnuncTB");
    for (QToolButton* b : {cmbBorrar, cmbAfegir, cmbSortir})
        barra->addWidget(b);
    auto* tot = new QVBoxLayout(f);
    tot->addLayout(filtres);
    // The stretch gives the grid the height that the filters and the toolbar leave.
    tot->addWidget(grdAccions, 1);
    tot->addWidget(barra);
}
