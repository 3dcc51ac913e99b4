/*
 * Creates the widgets of the accounts dialog and then arranges them. ConstrueixControlsBancs fills
 * a ControlsBancs with every control first, because the layout helpers only read pointers out of
 * that struct and its pointers have no initial value. One table, CaixesBancs, drives both the
 * creation of the text boxes and their placement in rows. The struct goes back to the caller by
 * value, while the widgets themselves belong to the dialog through its layouts.
 */
#include "accounts/ControlsBancs.h"

#include "accounts/ConsultesApunts.h"
#include "app/ControlsEditor.h"
#include "foundation/Pantalla.h"
#include "masters/MestresFinestra.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The domestic account code takes one line of four boxes.
const CaixaBanc CaixesBancs[15] = {
    {0, "Codi", "Código:", 9},
    {1, "Nom", "Descripción:", 50},
    {2, "CodBanc", "C.C.C.:", 4},
    {3, "CodAgencia", nullptr, 4},
    {4, "DC", nullptr, 2},
    {5, "Compte", nullptr, 10},
    {13, "IBAN", "IBAN:", 50},
    {14, "SwiftCode", "Swift Code:", 50},
    {6, "NomBanc", "Nombre Banco:", 50},
    {7, "Adreca", "Dirección:", 50},
    {8, "CP", "C.P.:", 4},
    {9, "Poblacio", "Población:", 50},
    {10, "Provincia", "Provincia:", 50},
    {11, "Titular", "Titular:", 50},
    {12, "CompteComptable", "Cuenta contable:", 15},
};

namespace {

// A caption's boxes: the one of its field, or the four of the account code.
QHBoxLayout* filaCaixes(ControlsBancs& ui, int primera, int darrera)
{
    auto* fila = new QHBoxLayout;
    // The length doubles as the stretch factor, so boxes on one row ask for width in proportion:
    // the four of the account code take 4, 4, 2 and 10 parts of 20.
    for (int i = primera; i <= darrera; ++i)
        fila->addWidget(ui.txtFields[CaixesBancs[i].index], CaixesBancs[i].longitud);
    return fila;
}

// The boxes top to bottom; "Movimientos >>>" beside the ledger account.
QGridLayout* caixes(QDialog* f, ControlsBancs& ui)
{
    auto* g = new QGridLayout;
    // Counted apart from `i`, since boxes without a caption open no row: the 15 boxes fill 12
    // rows.
    int fila = 0;
    for (int i = 0; i < 15; ++i) {
        if (!CaixesBancs[i].titol) continue;
        // The row runs on over the boxes without a caption that follow. From position 2 (C.C.C.)
        // it reaches 5 and stops because 6 (IBAN) has its own caption; the bound is tested first
        // so that position 15 is not read.
        int darrera = i;
        while (darrera + 1 < 15 && !CaixesBancs[darrera + 1].titol)
            ++darrera;
        g->addWidget(new QLabel(QString::fromUtf8(CaixesBancs[i].titol), f), fila, 0);
        QHBoxLayout* l = filaCaixes(ui, i, darrera);
        // Tested by `index`, not by position: 12 is the ledger account, which stands last, at
        // position 14.
        if (CaixesBancs[i].index == 12) l->addWidget(ui.cmbMoviments[0]);
        l->addStretch();
        g->addLayout(l, fila++, 1);
    }
    return g;
}

// The layout comes back without a parent, so that the caller can append to it and then nest it or
// install it on a widget.
QHBoxLayout* ordre(QDialog* f, QComboBox* llista)
{
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel("Orden:", f));
    l->addWidget(llista);
    return l;
}

QTableView* graella(QDialog* f, const QString& nom)
{
    auto* g = Anomena(new QTableView(f), nom);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

QVBoxLayout* esquerra(QDialog* f, ControlsBancs& ui)
{
    auto* botons = ordre(f, ui.cbOrdre[0]);
    // Shown in the order "Cambio de C.Fin.", "Contrapartida", "Desglose >>>"; button 0 is missing
    // here because caixes places it.
    for (int i : {2, 3, 1})
        botons->addWidget(ui.cmbMoviments[i]);
    botons->addStretch();
    auto* l = new QVBoxLayout;
    l->addLayout(botons);
    l->addWidget(ui.grdMovis, 1);
    return l;
}

QVBoxLayout* dreta(QDialog* f, ControlsBancs& ui)
{
    auto* sumes = ordre(f, ui.cbOrdre[1]);
    sumes->addStretch();
    sumes->addWidget(new QLabel("Sumas:", f));
    for (QLabel* suma : ui.lblFields) {
        suma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        suma->setMinimumWidth(110);
        suma->setAutoFillBackground(true);
        suma->setStyleSheet("background-color: #ffffe1;");
        sumes->addWidget(suma);
    }
    sumes->setContentsMargins(0, 0, 0, 0);
    // The order list and both sums become children of this one widget, so hiding or showing it
    // moves them together.
    ui.frameSumatori->setLayout(sumes);
    auto* cerca = new QHBoxLayout;
    cerca->addWidget(ui.cmbCercarNumGral);
    cerca->addStretch();
    auto* l = new QVBoxLayout;
    l->addLayout(cerca);
    l->addWidget(ui.frameSumatori);
    l->addWidget(ui.grdDesglos0, 1);
    return l;
}

} // namespace

ControlsBancs ConstrueixControlsBancs(QDialog* f, QWidget* barraEines)
{
    ControlsBancs ui;
    // Stored by `index`, so IBAN, seventh in the table, lands in txtFields[13]. The indexes 0 to
    // 14 must each occur once, or a pointer would stay unset.
    for (const CaixaBanc& c : CaixesBancs)
        ui.txtFields[c.index] = CaixaText(f, c.index, c.longitud);
    const char* const textos[4] = {"Movimientos >>>", "Desglose >>>", "Cambio de C.Fin.",
                                   "Contrapartida"};
    for (int i = 0; i < 4; ++i)
        ui.cmbMoviments[i] = Boto(f, NomControl("cmbMoviments", i), textos[i]);
    for (int i = 0; i < 2; ++i)
        ui.cbOrdre[i] = Anomena(new QComboBox(f), NomControl("cbOrdre", i));
    ui.cbOrdre[0]->addItems(OrdresApunts());
    ui.cbOrdre[1]->addItems(OrdresDesglos());
    for (int i = 0; i < 2; ++i)
        ui.lblFields[i] = Anomena(new QLabel(f), NomControl("lblFields", i));
    ui.grdMovis = graella(f, "grdMovis");
    ui.grdDesglos0 = graella(f, "grdDesglos_0");
    ui.frameSumatori = Anomena(new QWidget(f), "frameSumatori");
    ui.cmbCercarNumGral = Boto(f, "cmbCercarNumGral", "Buscar Nº gral");

    ui.frameMovis = Anomena(new QGroupBox(f), "frameMovis");
    auto* panells = new QHBoxLayout(ui.frameMovis);
    panells->addLayout(esquerra(f, ui), 1);
    panells->addLayout(dreta(f, ui), 1);
    ui.frameMovis->hide();
    // Hidden one by one as well as through the panel: showing the panel alone then brings up just
    // the entries, which take its full width, as hidden widgets get no room in a layout.
    ui.grdDesglos0->hide();
    ui.frameSumatori->hide();
    ui.cmbCercarNumGral->hide();

    auto* l = new QVBoxLayout(f);
    l->addLayout(caixes(f, ui));
    l->addWidget(ui.frameMovis, 1);
    // With the panel hidden this takes the spare height, keeping the boxes at the top and the
    // toolbar at the bottom; once shown, the panel's stretch of 1 wins over this 0.
    l->addStretch();
    l->addWidget(barraEines);
    return ui;
}
