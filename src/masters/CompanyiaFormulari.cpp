/*
 * Creates the widgets of the companies window and lays them out: the data boxes and side column on
 * top, the two detail grids in the middle, the toolbar at the bottom. ConstrueixControlsCies calls
 * one helper per region; each fills its part of the shared ControlsCies and hands back a layout or
 * group box for the caller to place. The boxes come from the table CaixesCies, so a new box is a
 * new row there. The struct holds plain pointers into the window, so it must not be used after the
 * window is gone.
 */
#include "CompanyiaFormulari.h"

#include "masters/MestresFinestra.h"

#include "masters/CompanyiaRegles.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// In the order they are shown, two to a line.
const QList<CaixaCia> CaixesCies{
    {1, "CodiCompanyia", "Código:", 5},
    {10, "NIF", "NIF:", 10},
    {11, "Nom", "Nombre:", 100},
    {19, "NomBreu", "Nombre abreviado:", 20},
    {0, "Adreca", "Dirección:", 100},
    {7, "CP", "Código Postal:", 15},
    {13, "Poblacio", "Población:", 50},
    {14, "Provincia", "Provincia:", 50},
    {12, "Pais", "Pais:", 50},
    {15, "Telefon", "Teléfono:", 25},
    {9, "Fax", "Fax:", 25},
    {8, "email", "Correo electrónico:", 50},
    {3, "web", "Dirección web:", 50},
    {2, "CompteComptable", "Cuenta contable:", 15},
    {18, "CompteComptableCorretatge", "Cuenta contable corretaje:", 15},
    {20, "Logo", "Logo:", 255},
    {4, "Observacions", "Observaciones:", 0},
    {17, "TipusCia", nullptr, 10},
};

namespace {

QPushButton* boto(QWidget* pare, const char* nom, const QString& text)
{
    auto* b = new QPushButton(text, pare);
    b->setObjectName(nom);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in a box could
    // then press it.
    b->setAutoDefault(false);
    return b;
}

// The boxes two to a line; the logo, with its chooser, and the notes take a
// line of their own.
QGridLayout* caixes(QDialog* f, ControlsCies& ui)
{
    auto* graella = new QGridLayout;
    int fila = 0, columna = 0;
    for (const CaixaCia& c : CaixesCies) {
        QWidget* caixa = CaixaCamp(f, c.index, c.longitud);
        // Registered before the hidden check, so that box 17, which has no title and no place in
        // the grid, can still be found by its index.
        ui.txtFields.insert(c.index, caixa);
        if (!c.titol) {
            caixa->hide();
            continue;
        }
        const bool sola = c.longitud == 0 || c.index == 20;
        // A box that takes a whole line must not start in the middle of one. Box 18 leaves row 7
        // half full with columna at 2, so the logo moves to row 8 and the notes follow on row 9.
        if (sola && columna > 0) {
            ++fila;
            columna = 0;
        }
        graella->addWidget(new QLabel(c.titol, f), fila, columna);
        if (c.index == 20) {
            auto* linia = new QHBoxLayout;
            linia->addWidget(caixa);
            linia->addWidget(ui.cmbNavega0 = boto(f, "cmbNavega_0", "..."));
            graella->addLayout(linia, fila, 1, 1, 3);
        } else {
            graella->addWidget(caixa, fila, columna + 1, 1, sola ? 3 : 1);
        }
        // A label and its box use two of the four columns; 4 marks the line as full, so a box on
        // its own line ends it at once.
        columna = sola ? 4 : columna + 2;
        if (columna == 4) {
            ++fila;
            columna = 0;
        }
    }
    graella->setColumnStretch(1, 1);
    graella->setColumnStretch(3, 1);
    return graella;
}

// The option buttons stand one under the other in the order the office reads
// them, leaving the width to the boxes.
QGroupBox* tipus(QDialog* f, ControlsCies& ui)
{
    const char* titols[] = {"Cedente", "Reaseguradora", "R.I.D. Productor", "Otras",
                            "R.I.D.Proveedor"};
    auto* marc = new QGroupBox("Tipo de Compañía", f);
    auto* linia = new QVBoxLayout(marc);
    // The index is the `boto` number of TipusCompanyies, so titles and kinds must stay in the same
    // order: 1 is "Reaseguradora" in both. The shared parent `marc` makes the five buttons exclude
    // one another.
    for (int i = 0; i < 5; ++i) {
        ui.opTipusCia[i] = new QRadioButton(titols[i], marc);
        ui.opTipusCia[i]->setObjectName(QString("opTipusCia_%1").arg(i));
    }
    for (int i : {0, 2, 1, 4, 3})
        linia->addWidget(ui.opTipusCia[i]);
    return marc;
}

// Builds one detail block, 0 for contacts and 1 for bank accounts; `i` picks the grid pointer and
// the slot in both button arrays.
QGroupBox* detall(QDialog* f, ControlsCies& ui, int i, const char* titol, const char* graella)
{
    auto* marc = new QGroupBox(titol, f);
    auto* vista = new QTableView(marc);
    vista->setObjectName(graella);
    vista->verticalHeader()->hide();
    vista->horizontalHeader()->setStretchLastSection(true);
    (i == 0 ? ui.grdContactes : ui.grdComptes) = vista;
    ui.cmbAfegirAux[i] = boto(marc, qPrintable(QString("cmbAfegirAux_%1").arg(i)), "+");
    ui.cmbBorrarAux[i] = boto(marc, qPrintable(QString("cmbBorrarAux_%1").arg(i)), "-");
    auto* botons = new QVBoxLayout;
    botons->addWidget(ui.cmbAfegirAux[i]);
    botons->addWidget(ui.cmbBorrarAux[i]);
    botons->addStretch();
    auto* linia = new QHBoxLayout(marc);
    linia->addWidget(vista);
    linia->addLayout(botons);
    return marc;
}

QVBoxLayout* costat(QDialog* f, ControlsCies& ui)
{
    auto* ver = new QGroupBox("Ver", f);
    ui.comboFields0 = new QComboBox(ver);
    ui.comboFields0->setObjectName("comboFields_0");
    // These texts are what TipusPerFiltre compares, so they are taken from the rules and not typed
    // again here.
    ui.comboFields0->addItems(FiltresTipus());
    (new QVBoxLayout(ver))->addWidget(ui.comboFields0);
    ui.bSaldo = boto(f, "bSaldo", "Saldo");
    auto* columna = new QVBoxLayout;
    columna->addWidget(tipus(f, ui));
    columna->addWidget(ver);
    columna->addWidget(ui.bSaldo);
    columna->addStretch();
    return columna;
}

} // namespace

// Gives nullptr for an unknown index and for a box that is not a line edit, so the caller has to
// check the result.
QLineEdit* ControlsCies::caixa(int index) const
{
    return qobject_cast<QLineEdit*>(txtFields.value(index));
}

ControlsCies ConstrueixControlsCies(QDialog* finestra, QWidget* barraEines)
{
    // The braces set the pointers to null until the helpers fill them.
    ControlsCies ui{};
    auto* dalt = new QHBoxLayout;
    dalt->addLayout(caixes(finestra, ui), 1);
    dalt->addLayout(costat(finestra, ui));
    auto* detalls = new QHBoxLayout;
    detalls->addWidget(detall(finestra, ui, 0, "Contactos", "grdContactes"));
    detalls->addWidget(detall(finestra, ui, 1, "Cuentas bancarias", "grdComptes"));
    // This becomes the window's own layout, and a widget accepts just one, so the window must come
    // without a layout.
    auto* tot = new QVBoxLayout(finestra);
    tot->addLayout(dalt);
    tot->addLayout(detalls);
    tot->addWidget(barraEines);
    return ui;
}
