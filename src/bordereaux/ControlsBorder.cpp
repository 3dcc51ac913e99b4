/*
 * Creates the controls of the bordereau window and lays them out. ConstrueixControlsBorder first
 * fills the whole ControlsBorder, because the layout helpers read its pointers and create only
 * captions, frames and layouts themselves. The header goes at the top left, the payment, year and
 * option frames beside it, the lines below and the toolbar at the bottom. The first options are
 * chosen once all of this is in place.
 */
#include "ControlsBorder.h"

#include "app/ControlsEditor.h"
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
#include <QVBoxLayout>

namespace {

// Qt makes the first element current when items enter an empty box, so the order of `elements`
// also sets what is shown at first; an empty list leaves nothing chosen.
QComboBox* llista(QWidget* pare, int index, const QStringList& elements)
{
    auto* c = Anomena(new QComboBox(pare), QString("comboFields_%1").arg(index));
    c->addItems(elements);
    return c;
}

// Code box, name label and look-up button of a company or of the branch.
void filaCodi(QGridLayout* g, int fila, const QString& titol, QLineEdit* caixa, QLabel* nom,
              QPushButton* cerca)
{
    g->addWidget(new QLabel(titol), fila, 0);
    g->addWidget(caixa, fila, 1);
    g->addWidget(cerca, fila, 2);
    // The branch row passes no name label. Where there is one it spans columns 3 to 5, which makes
    // the grid six columns wide.
    if (nom) g->addWidget(nom, fila, 3, 1, 3);
    AparellaCercadors(caixa, {cerca});
}

// Boxes are placed by meaning, not by index: txtFields_0, the reference, comes last and spans the
// six columns. The code and the contract type share rows 2 and 3 with the date and the kind, using
// the columns that hold a company's name in the rows above.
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
    auto* anys = new QVBoxLayout;
    anys->addWidget(ui.comboFields[2]);
    const ControlsLinies& l = ui.linies;
    // Two rows of frames: the room below is the lines'.
    auto* dalt = new QHBoxLayout;
    dalt->addWidget(Marc(f, "Control de pago", pagament));
    dalt->addWidget(Marc(f, "Filtro de años", anys));
    auto* opcions = new QHBoxLayout;
    opcions->addWidget(MarcEstat(f, l));
    opcions->addWidget(MarcOpcions(f, "Ver", {l.optVer[0], l.optVer[1]}));
    opcions->addWidget(MarcOpcions(f, "Vista", {l.optVista[0], l.optVista[1]}));
    auto* c = new QVBoxLayout;
    c->addLayout(dalt);
    c->addLayout(opcions);
    // Takes up the spare height, so that the frames stay together at the top beside a taller
    // header.
    c->addStretch();
    return c;
}

QGroupBox* moviments(QDialog* f, ControlsBorder& ui)
{
    auto* ordre = new QHBoxLayout;
    ordre->addWidget(new QLabel("Movimientos ordenados por:"));
    ordre->addWidget(ui.comboFields[3]);
    return MarcMoviments(f, ui.linies, ordre);
}

} // namespace

ControlsBorder ConstrueixControlsBorder(QDialog* f, QWidget* barraEines)
{
    ControlsBorder ui;
    // By index, as the boxes are numbered: the reference 100, cedent, producer and payment clause
    // 5, code 7, branch 3. Seven is just what the longest code with a two-digit period takes,
    // "2006/12".
    constexpr int longituds[6] = {100, 5, 5, 5, 7, 3};
    for (int i = 0; i < 6; ++i)
        ui.txtFields[i] = CaixaText(f, i, longituds[i]);
    ui.lblFields[0] = Anomena(new QLabel(f), "lblFields_0");
    ui.lblFields[1] = Anomena(new QLabel(f), "lblFields_1");
    for (int i = 0; i < 3; ++i)
        ui.cmbNavega[i] = Boto(f, QString("cmbNavega_%1").arg(i), "...");
    ui.mtxtFields0 = Anomena(new CampData(f), "mtxtFields_0");
    // "P" here and "FQS" in the next list come first, the same values NouBorder offers.
    ui.comboFields[0] = llista(f, 0, {"P", "S", "R"});
    ui.comboFields[1] = llista(f, 1, {"FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"});
    // Left empty here: the years depend on the stored bordereaux, and nothing is queried while the
    // controls are built.
    ui.comboFields[2] = llista(f, 2, {});
    ui.comboFields[3] = llista(f, 3, OrdresLinies());
    // The 2 names the "Ver" options optFields_2 and optFields_3; `true` asks for the two buttons
    // that mark and unmark all lines.
    ui.linies = ConstrueixControlsLinies(f, "grdMovis", 2, true);

    auto* dalt = new QHBoxLayout;
    dalt->addLayout(capcalera(f, ui), 1);
    dalt->addLayout(costat(f, ui));
    auto* layout = new QVBoxLayout(f);
    layout->addLayout(dalt);
    // The only stretch in this column: added height goes to the lines.
    layout->addWidget(moviments(f, ui), 1);
    layout->addWidget(barraEines);
    // Must follow costat, which has by now put the "Ver" and "Vista" pairs into separate frames.
    ui.linies.triaInicials();
    TabulacioSegonsDisposicio(f);
    return ui;
}
