/*
 * Builds the tab pages of the contract form, one group box per tab, from the pieces PecesFormulari
 * supplies. ConstrueixPestanyes is the entry: it calls one builder per tab, stores the results in
 * slots 3 to 10 of the shared ControlsCapcalera, then stacks them, hidden, in the column it is
 * given. The builders also leave their grids and several buttons in that same structure, where
 * they can be reached once building is over. The capitals and general data tabs hand their layouts
 * on to ConstrueixCapitalsTipus and ConstrueixDadesGeneralsTipus, which add the frames that depend
 * on the contract type.
 */
#include "contracts/AmpladaGraella.h"
#include "contracts/PecesFormulari.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// From top to bottom: the row of percentages, the grid, the drawing area and the PDF button. Only
// the grid has a stretch factor, so it takes the height the others leave over.
QGroupBox* colocacio(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameColocacio", "Colocación");
    QLineEdit* ordre = p.caixa(13, 8, 1000, MostraTaxa);
    ordre->setAlignment(Qt::AlignRight);
    QLabel* colocat = p.visor(1, 1000, MostraTaxa);
    colocat->setStyleSheet("background-color: #FFFFC0; color: blue; font-weight: bold;");
    QVBoxLayout* files = PecesFormulari::files(g);
    files->addLayout(p.botonsAux(0, {new QLabel("Orden:"), ordre, new QLabel("%"),
                                     new QLabel("Colocado:"), colocat, new QLabel("%")}));
    c.grdColoc = p.graella("grdColoc");
    files->addWidget(c.grdColoc, 1);
    c.picColoc = new QWidget;
    c.picColoc->setObjectName("picColoc");
    c.picColoc->setFixedHeight(Pixels(3015));
    // The drawing area gets a layout with no margins and nothing in it yet, so a chart added to it
    // later fills the widget from edge to edge.
    auto* dibuix = new QVBoxLayout(c.picColoc);
    dibuix->setContentsMargins(0, 0, 0, 0);
    c.cmbCoverNotePDF = p.boto("cmbCoverNotePDF", "PDF", "Ver la Cover Note en PDF");
    files->addWidget(c.picColoc);
    files->addLayout(PecesFormulari::fila({c.cmbCoverNotePDF}));
    return g;
}

// Heading, width at load (with the widest figure of a column of figures) and
// alignment of each column of the movement grid.
void columnesMoviments(QTableWidget* grd)
{
    const Qt::Alignment dreta = Qt::AlignRight | Qt::AlignVCenter;
    // An amplada is a bare width, or a width paired with the widest figure the column has to show.
    // An empty alineacio leaves the heading with the header's own default.
    const struct {
        const char* titol;
        AmpladaColumna amplada;
        Qt::Alignment alineacio;
    } columnes[] = {
        {"V", 200, {}},
        {"Nº", {400, MostraCodi(4)}, {}},
        {"Fecha", {800, MostraDataCurta}, {}},
        {"Descripción", 2000, {}},
        {"Observaciones", 2000, Qt::AlignLeft | Qt::AlignVCenter},
        {"Imp.Total", {1300, MostraImport}, dreta},
        {"Imp.Cedido", {1300, MostraImport}, dreta},
    };
    // The 7 here and in the loop must match the number of rows in the table above: with fewer rows
    // the loop would read past its end.
    grd->setColumnCount(7);
    grd->setRowCount(1);
    QList<AmpladaColumna> amplades;
    for (int i = 0; i < 7; ++i) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(columnes[i].titol));
        // Aligns the heading alone; the cells below take no alignment from it.
        if (columnes[i].alineacio != Qt::Alignment()) item->setTextAlignment(columnes[i].alineacio);
        grd->setHorizontalHeaderItem(i, item);
        amplades << columnes[i].amplada;
    }
    AmpladesColumnes(grd, amplades);
    // The lambda turns a width into pairs of column index and new width, for the two text columns
    // alone. The 3 and 4 are positions in the table above, so inserting or moving a column means
    // changing them too.
    RepartixColumnes(grd, [](int amplada) -> QList<QPair<int, int>> {
        const auto [descripcio, observacions] = ColumnesMoviments(amplada);
        return {{3, descripcio}, {4, observacions}};
    });
}

QGroupBox* moviments(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameMoviments", "Movimientos");
    QGroupBox* liquidacio = p.marc("frameTipusLiquidacio", "Tipo de liquidación por defecto");
    auto* opcions = new QHBoxLayout;
    const char* textos[3] = {"1- Standard", "2- C.C.Ced.", "3- C.C.Reaseg."};
    // The captions count from 1 but the array and the object names from 0: "2- C.C.Ced." is
    // optLiq[1], named optLiq_1. The three exclude one another because the layout gives them the
    // same group box as parent. None is checked here.
    for (int i = 0; i < 3; ++i) {
        c.optLiq[i] = new QRadioButton(QString::fromUtf8(textos[i]));
        c.optLiq[i]->setObjectName(QStringLiteral("optLiq_%1").arg(i));
        opcions->addWidget(c.optLiq[i]);
    }
    PecesFormulari::files(liquidacio)->addLayout(opcions);
    QGroupBox* ordre = p.marc("frameOrdreMoviments", "Orden movs.:");
    c.comboFields[2] = new QComboBox;
    c.comboFields[2]->setObjectName("comboFields_2");
    // The entries carry text only, so a choice is known by its position, from 0 for "Nº" to 4 for
    // "Imp.Cedido", or by its caption. Reordering or rewording them changes what a reader of the
    // combo gets.
    c.comboFields[2]->addItems({"Nº", "Fecha", "Concepto", "Imp.Total", "Imp.Cedido"});
    PecesFormulari::files(ordre)->addWidget(c.comboFields[2]);
    QVBoxLayout* files = PecesFormulari::files(g);
    auto* dalt = new QHBoxLayout;
    dalt->addWidget(liquidacio);
    dalt->addWidget(ordre);
    files->addLayout(dalt);
    c.cmbDuplicarAux0 = p.boto("cmbDuplicarAux_0", "D", "Duplicar en nuevo año o nuevo tramo");
    c.cmbSelTots0 = p.boto("cmbSelTots_0", "X", "Marcar todos los registros");
    c.cmbSelCap0 = p.boto("cmbSelCap_0", "_", "Desmarcar todos los registros");
    files->addLayout(p.botonsAux(1, {c.cmbDuplicarAux0, c.cmbSelTots0, c.cmbSelCap0}));
    // This grid is a QTableWidget, which holds its own items, while the other tabs take a
    // QTableView from p.graella(). Its name and behaviour are therefore set by hand: no typing in
    // the cells, whole rows selected, no wrapped text.
    c.grdMovimentsBis = new QTableWidget;
    c.grdMovimentsBis->setObjectName("grdMovimentsBis");
    c.grdMovimentsBis->verticalHeader()->hide();
    c.grdMovimentsBis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grdMovimentsBis->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.grdMovimentsBis->setWordWrap(false);
    columnesMoviments(c.grdMovimentsBis);
    files->addWidget(c.grdMovimentsBis, 1);
    return g;
}

QGroupBox* capitals(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameCapitals", "Primas y Capitales");
    QGroupBox* primes = p.marc("framePrimes", "Primas");
    QLineEdit* total = p.caixa(18, 0, 1500, MostraImport);
    total->setStyleSheet("font-weight: bold;");
    auto* titolTotal = new QLabel("TOTAL:");
    titolTotal->setStyleSheet("font-weight: bold;");
    QVBoxLayout* files = PecesFormulari::files(primes);
    // Boxes and labels are numbered apart: label 22 beside the total is not the box 22 that
    // capitalsFQS creates.
    files->addLayout(PecesFormulari::fila({titolTotal, total, p.visor(22, 1500, MostraImport),
                                           "Dep:", p.caixa(19, 0, 1300, MostraImport),
                                           "Mín:", p.caixa(20, 0, 1300, MostraImport)}));
    files->addLayout(
        PecesFormulari::fila({"Acumulado siniestros:", p.visor(0, 1500, MostraImport),
                              "Primas - Siniestros:", p.visor(25, 1500, MostraImport)}));
    files->addLayout(
        PecesFormulari::fila({"Acumulado reservas:", p.visor(27, 1500, MostraImport),
                              "Pri. - Sin. - Res.:", p.visor(26, 1500, MostraImport)}));
    PecesFormulari::files(g)->addWidget(primes);
    // The type frames go below the premiums with stretch 1, and the spacer after them has 0, so
    // the spacer takes up the height only when none of those frames is visible.
    ConstrueixCapitalsTipus(p, PecesFormulari::files(g));
    PecesFormulari::files(g)->addStretch();
    return g;
}

// A tab of one grid with its add and delete buttons above it.
QGroupBox* graellaSola(PecesFormulari& p, const char* nom, const char* titol, int aux,
                       const char* graella, QTableView*& desti,
                       std::initializer_list<QWidget*> abans = {})
{
    QGroupBox* g = p.marc(nom, QString::fromUtf8(titol));
    PecesFormulari::files(g)->addLayout(p.botonsAux(aux, abans));
    // desti refers to the caller's own pointer field, so this assignment is what fills it; the
    // field must not be used before this call.
    desti = p.graella(graella);
    PecesFormulari::files(g)->addWidget(desti, 1);
    return g;
}

QGroupBox* historic(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameHistoric", "Históricos");
    auto* row = new QHBoxLayout;
    row->addWidget(
        graellaSola(p, "frameHistSin", "Siniestros", 5, "grdHistSinistres", c.grdHistSinistres), 2);
    QGroupBox* fact =
        graellaSola(p, "frameHistFact", "Facturación", 6, "grdHistFacturacio", c.grdHistFacturacio);
    // Added with no stretch beside the 2 of the claims grid, so spare width goes to the claims and
    // this one stays near its preferred width.
    row->addWidget(fact);
    PecesFormulari::files(g)->addLayout(row, 1);
    return g;
}

QGroupBox* fitxers(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    c.cmbOutlook[0] = p.boto("cmbOutlook_0", "OA", "Asignar una carpeta de Outlook al contrato");
    c.cmbOutlook[1] =
        p.boto("cmbOutlook_1", "OI", "Ir a la carpeta de Outlook asignada al contrato");
    // consells and textos run parallel to the index in cmbEspFit: 0 is "E", which opens the
    // element, and 3 is "@", which starts a message.
    const char* consells[4] = {
        "Abrir el elemento seleccionado con su editor", "Duplicar el elemento seleccionado",
        "Mover los elementos seleccionados",
        "Crear un mensaje nuevo de Outlook en el que se adjuntarán todos los archivos marcados"};
    const char* textos[4] = {"E", "D", "M", "@"};
    for (int i = 0; i < 4; ++i)
        c.cmbEspFit[i] = p.boto(qPrintable(QStringLiteral("cmbEspFit_%1").arg(i)),
                                QString::fromUtf8(textos[i]), QString::fromUtf8(consells[i]));
    // The file buttons are listed from index 3 down to 0, so after the two Outlook buttons the row
    // is @, M, D, E. They are created first because graellaSola only places the widgets it is
    // given.
    return graellaSola(p, "frameFitxers", "Ficheros relacionados", 8, "grdFitxers", c.grdFitxers,
                       {c.cmbOutlook[0], c.cmbOutlook[1], c.cmbEspFit[3], c.cmbEspFit[2],
                        c.cmbEspFit[1], c.cmbEspFit[0]});
}

// Its caption over the type's frame, without a border of its own.
QWidget* dadesGenerals(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameDadesGenerals", "Datos generales");
    g->setFlat(true);
    // These frames are added without stretch, so the spacer after them pushes them to the top.
    ConstrueixDadesGeneralsTipus(p, PecesFormulari::files(g));
    PecesFormulari::files(g)->addStretch();
    return g;
}

} // namespace

void ConstrueixPestanyes(PecesFormulari& p, QVBoxLayout* columna)
{
    ControlsCapcalera& c = p.controls();
    c.cmbClausules = p.boto("cmbClausules", "E", "Abrir el elemento seleccionado con su editor");
    c.pestanyes[3] = colocacio(p);
    c.pestanyes[4] = dadesGenerals(p);
    c.pestanyes[5] = capitals(p);
    c.pestanyes[6] = moviments(p);
    c.pestanyes[7] = graellaSola(p, "frameClausules", "Cláusulas", 3, "grdClausules",
                                 c.grdClausules, {c.cmbClausules});
    c.pestanyes[8] = historic(p);
    c.pestanyes[9] =
        graellaSola(p, "frameDiccionari", "Diccionario", 7, "grdDiccionari", c.grdDiccionari);
    c.pestanyes[10] = fitxers(p);
    // Goes through all the slots, so the tabs are stacked in index order and a slot left null is
    // passed over.
    for (QWidget* pestanya : c.pestanyes)
        if (pestanya) {
            columna->addWidget(pestanya, 1);
            // An explicit hide outlasts the showing of the parent, so a tab stays out of sight
            // until it is itself made visible.
            pestanya->setVisible(false);
        }
    // With no tab shown the column keeps its place.
    columna->addStretch();
}
