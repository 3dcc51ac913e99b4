/*
 * Sets up the controls of the movement editor, lays them out, and refills its breakdown grid on
 * request. The constructor first gathers the named controls into lists where the position equals
 * the control's number, and only then places them, because many rows of the form mix controls of
 * different kinds. The layouts installed on the dialog make the widgets its descendants, so the
 * struct's plain pointers are valid only while the dialog lives. mostraDesglos can run any number
 * of times afterwards, each call replacing the earlier lines.
 */
#include "FormulariMoviments.h"

#include "GraellaDesglos.h"
#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The display boxes: light yellow with a single border.
void caixaVisual(QLabel* l)
{
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet("background-color: #ffffc0;");
    l->setMinimumWidth(Pixels(900));
}

void status(QLabel* l, const char* text, const char* color)
{
    l->setText(QString::fromUtf8(text));
    l->setStyleSheet(QString("color: %1; font-weight: bold;").arg(color));
    // An explicit hide() survives showing the dialog, so a status stays out of sight until its own
    // label is shown.
    l->hide();
}

// A caption and its controls on the next row of the grid.
void fila(QGridLayout* g, const QString& titol, const QList<QWidget*>& controls)
{
    // An empty QGridLayout already reports one row, so the first call fills row 1 and leaves row 0
    // empty; each later call takes the next row.
    const int r = g->rowCount();
    if (!titol.isEmpty()) g->addWidget(new QLabel(titol), r, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : controls)
        h->addWidget(w);
    // The stretch takes the spare width and keeps the controls together at the left.
    h->addStretch();
    g->addLayout(h, r, 1);
}

QWidget* columna(const QList<QWidget*>& controls)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // Without margins the stacked buttons line up with the controls of the neighbouring rows.
    v->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controls)
        v->addWidget(c);
    return w;
}

QComboBox* llista(QDialog* f, int i, const QStringList& items)
{
    auto* c = ControlAnomenat<QComboBox>(f, NomControl("comboFields", i));
    c->addItems(items);
    return c;
}

void preparaGraella(QTableWidget* g)
{
    g->setColumnCount(ColumnesDesglos);
    // One blank row, the same look that mostraDesglos gives to an empty list.
    g->setRowCount(1);
    g->setHorizontalHeaderLabels(CapcaleresDesglos());
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is typed into the grid: Tab leaves it, as it leaves a box.
    g->setTabKeyNavigation(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // An amount wider than its column ends in "…" rather than breaking in two.
    g->setWordWrap(false);
    // One entry per column, in order: three here, the seven amounts 3 to 9 in the loop, and the
    // date at 10. The eleven entries must keep step with ColumnesDesglos.
    QList<AmpladaColumna> amplades{{550, MostraCodi(7)}, 1100, 1100};
    for (int k = 3; k < 10; ++k)
        amplades << AmpladaColumna{1050, MostraImport};
    AmpladesColumnes(g, amplades << AmpladaColumna{1050, MostraData});
    g->setMinimumSize(Pixels(10455), Pixels(5835));
}

} // namespace

FormulariMoviments::FormulariMoviments(QDialog* f)
{
    for (int i = 0; i < 9; ++i) {
        // The null entry keeps the later indexes equal to the numbers in the control names. Code
        // that walks txtFields has to skip it.
        if (i == 4) {
            txtFields << nullptr;
            continue;
        }
        auto* box = ControlAnomenat<QLineEdit>(f, NomControl("txtFields", i));
        box->setMaxLength(i == 0 ? 2 : 50);
        // The three amount boxes lose the limit of 50 just set: 32767 is QLineEdit's own default
        // length.
        if (i == 1 || i == 2 || i == 7) {
            box->setMaxLength(32767);
            box->setAlignment(Qt::AlignRight);
        }
        txtFields << box;
    }
    // font() gives a read-only reference, so bold is set on a copy and the copy is assigned.
    QFont negreta = txtFields[2]->font();
    negreta.setBold(true);
    txtFields[2]->setFont(negreta);
    txtFields[2]->setStyleSheet("color: blue;");
    // The memo takes the name with number 4, which the loop above left free.
    txtObservacions = ControlAnomenat<CampMemo>(f, "txtFields_4");
    txtObservacions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtObservacions->setMaximumHeight(Pixels(900));
    for (int i = 0; i < 7; ++i)
        lblFields << ControlAnomenat<QLabel>(f, NomControl("lblFields", i));
    for (int i : {0, 3, 6})
        caixaVisual(lblFields[i]);
    // These four labels have fixed texts and differ only in being shown or hidden; 0, 3 and 6 are
    // the display boxes.
    status(lblFields[1], "NO MODIFICABLE", "red");
    status(lblFields[2], "MODIFICABLE", "green");
    status(lblFields[5], "ANULADO", "red");
    status(lblFields[4], "PPW VENCIDO", "red");
    for (int i = 0; i < 7; ++i)
        chkFields << ControlAnomenat<QCheckBox>(f, NomControl("chkFields", i));
    fluxe = new QButtonGroup(f);
    const char* fluxos[] = {"Cedente --> Reaseguradora", "Reaseguradora --> Cedente"};
    for (int i = 0; i < 2; ++i) {
        optFields << ControlAnomenat<QRadioButton>(f, NomControl("optFields", i));
        optFields[i]->setText(fluxos[i]);
        // The button's id is its list index, so checkedId() gives 0 or 1 for the flow and -1 while
        // neither is chosen.
        fluxe->addButton(optFields[i], i);
    }
    // A group of its own, so that choosing a settlement type does not clear the flow. No member
    // keeps it; the dialog owns it as its parent.
    auto* liquidacio = new QButtonGroup(f);
    const char* liquidacions[] = {"1- Standard", "2- C.C.Ced.", "3- C.C.Reaseg."};
    for (int i = 0; i < 3; ++i) {
        optLiq << ControlAnomenat<QRadioButton>(f, NomControl("optLiq", i));
        optLiq[i]->setText(liquidacions[i]);
        // Ids start at 0 while the captions count from 1: id 0 is "1- Standard".
        liquidacio->addButton(optLiq[i], i);
    }
    for (int i = 0; i < 5; ++i)
        mtxtFields << ControlAnomenat<CampData>(f, NomControl("mtxtFields", i));
    // Box 2 lists the same seven words that FormaPagamentExcel returns, accents included, so the
    // two lists must change together.
    comboFields << llista(f, 0, {"P", "S", "N", "R"}) << llista(f, 1, {"N", "P", "S", "A", "R"})
                << llista(f, 2,
                          {"Único", "Anual", "Semestral", "Cuatrimestral", "Trimestral",
                           "Bimensual", "Mensual"})
                << llista(f, 3, {"P", "S", "R"});
    cmbNavega0 = BotoPetit(f, "cmbNavega_0", "...");
    cmbTaula0 = BotoPetit(f, "cmbTaula_0", "+");
    AparellaCercadors(txtFields[0], {cmbNavega0, cmbTaula0});
    cmbBorrarAux = BotoPetit(f, "cmbBorrarAux", "-");
    cmbBorrarAux->setToolTip("Eliminar desglose por reaseguradora");
    cmbAfegirAux = BotoPetit(f, "cmbAfegirAux", "+");
    cmbAfegirAux->setToolTip("Crear desglose por reaseguradora");
    cmbGravar = BotoEditor(f, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    cmbSortir = BotoEditor(f, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    grdDesglosBis = ControlAnomenat<QTableWidget>(f, "grdDesglosBis");
    preparaGraella(grdDesglosBis);

    frameDuplicat = ControlAnomenat<QGroupBox>(f, "frameDuplicat");
    frameDuplicat->setTitle("Duplicado en");
    (new QVBoxLayout(frameDuplicat))->addWidget(lblFields[6]);
    auto* frameStatus = new QGroupBox("Status");
    auto* s = new QVBoxLayout(frameStatus);
    // Hidden labels take no room in the layout, so the box shows just the statuses that apply,
    // without gaps.
    for (int i : {5, 2, 1})
        s->addWidget(lblFields[i]);
    // The two claim rows have a widget of their own, so that showing or hiding it covers both
    // boxes together with their captions.
    frameSinistres = ControlAnomenat<QWidget>(f, "frameSinistres");
    auto* sinistres = new QGridLayout(frameSinistres);
    sinistres->setContentsMargins(0, 0, 0, 0);
    fila(sinistres, "Ref. siniestro:", {txtFields[8]});
    fila(sinistres, "Fecha siniestro:", {mtxtFields[2]});

    auto* esquerra = new QGridLayout;
    fila(esquerra, "Movimiento Nº:",
         {lblFields[0], new QLabel("/"), lblFields[3], new QLabel("Anulado:"), chkFields[4]});
    fila(esquerra, "Fecha validación:", {mtxtFields[4]});
    fila(esquerra, "Fecha movimiento:", {mtxtFields[0], new QLabel("a"), mtxtFields[1]});
    fila(esquerra, "Tipo movimiento:",
         {txtFields[0], cmbNavega0, cmbTaula0, new QLabel("Se liquida:"), chkFields[5]});
    fila(esquerra, "Genera corretaje:",
         {chkFields[0], new QLabel("Genera suplementos:"), chkFields[1], new QLabel("Comis. Sub.:"),
          chkFields[6]});
    fila(esquerra, "Flujo monetario:", {columna({optFields[0], optFields[1]}), frameDuplicat});
    fila(esquerra, "Liquidación:", {columna({optLiq[0], optLiq[1], optLiq[2]}), frameStatus});
    fila(esquerra, "Tipo de bordereau:", {comboFields[0]});
    fila(esquerra,
         "Controlar pago:", {comboFields[1], new QLabel("Fecha vencimiento:"), mtxtFields[3]});
    fila(esquerra, "Forma de pago:", {comboFields[2], lblFields[4]});
    fila(esquerra, "Suma Asegurada:", {txtFields[7], new QLabel("Acumula:"), chkFields[2]});
    fila(esquerra,
         "Importe Total:", {txtFields[1], new QLabel("Acumula:"), chkFields[3], comboFields[3]});
    fila(esquerra, "Importe Cedido:", {txtFields[2]});
    fila(esquerra, "Descripción:", {txtFields[3]});
    fila(esquerra, "Núm Póliza:", {txtFields[5]});
    fila(esquerra, "Ref. Rea.:", {txtFields[6]});
    // Spans both columns, because the claim grid brings its own caption column.
    esquerra->addWidget(frameSinistres, esquerra->rowCount(), 0, 1, 2);
    // rowCount() is read again after the claim rows, so the stretch falls on an empty last row and
    // pushes the others to the top.
    esquerra->setRowStretch(esquerra->rowCount(), 1);

    frameDesglos = new QGroupBox("Desglose por reaseguradora:");
    auto* dreta = new QVBoxLayout(frameDesglos);
    auto* botonsGraella = new QHBoxLayout;
    botonsGraella->addStretch();
    botonsGraella->addWidget(cmbBorrarAux);
    botonsGraella->addWidget(cmbAfegirAux);
    dreta->addLayout(botonsGraella);
    dreta->addWidget(grdDesglosBis, 1);

    auto* dalt = new QHBoxLayout;
    dalt->addLayout(esquerra);
    // Only the breakdown has a stretch factor here, so extra width goes to the grid and not to the
    // boxes on the left.
    dalt->addWidget(frameDesglos, 1);
    auto* baix = new QHBoxLayout;
    baix->addWidget(new QLabel("Observaciones:"));
    baix->addWidget(txtObservacions, 1);
    baix->addWidget(cmbGravar, 0, Qt::AlignBottom);
    baix->addWidget(cmbSortir, 0, Qt::AlignBottom);
    auto* tot = new QVBoxLayout(f);
    tot->addLayout(dalt, 1);
    tot->addLayout(baix);
    f->resize(Pixels(16095), Pixels(7860));
    TabulacioSegonsDisposicio(f);
}

void FormulariMoviments::mostraDesglos(const QList<LiniaGraellaDesglos>& linies)
{
    QTableWidget* g = grdDesglosBis;
    // Drops the cells and keeps the headings. Changing the row count alone would leave old text in
    // the rows that remain.
    g->clearContents();
    // An empty list gives max(1, 0) = 1, a blank line, since the loop below then does not run.
    g->setRowCount(std::max(1, int(linies.size())));
    for (int fila = 0; fila < int(linies.size()); ++fila) {
        const LiniaGraellaDesglos& l = linies[fila];
        for (int col = 0; col < ColumnesDesglos; ++col) {
            auto* cella = new QTableWidgetItem(l.textos[size_t(col)]);
            // Columns 1 and 2 hold names; the number, the amounts and the date are aligned to the
            // right.
            const Qt::Alignment horitzontal = col == 1 || col == 2 ? Qt::AlignLeft : Qt::AlignRight;
            cella->setTextAlignment(horitzontal | Qt::AlignVCenter);
            if (l.blava(col)) cella->setForeground(QColor(0, 0, 255));
            // The table takes ownership of the item and deletes it when the contents are next
            // cleared.
            g->setItem(fila, col, cella);
        }
    }
}
