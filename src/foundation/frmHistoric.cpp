/*
 * Shows the recorded changes and deletions of one audited table at a time, and lets a user with
 * the write right switch its monitoring or erase history rows. The queries belong to consulta_:
 * the window passes it the table, dates, key and order, and shows the row sets it gives back.
 * Choosing a table, filtering, ordering and switching monitoring all end in RefrescaHistoric,
 * which redraws the lists that were read. A table must be chosen before the first refresh, so the
 * frames with the filters and grids stay hidden until then. Both lists share their code, with the
 * Llista value as index of grd_ and llistes_.
 */
#include "frmHistoric.h"

#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int PrimeraClau = 6;     // grid column of ValorClau1
constexpr int AmpleClau = 67;      // 1000 twips
constexpr int ColumnesOcultes = 6; // the table's name and the key fields' names

// The order matters: 0 is the table's name, 1 to 5 the names of the key fields, 6 to 10 their
// values, and the list's own columns follow from 11. PrimeraClau and ColumnesOcultes count on it,
// and ordena uses it to turn a column back into its field.
QList<RowSetModel::Columna> columnes(ConsultaHistoric::Llista l)
{
    QList<RowSetModel::Columna> out{{"NomTaula", "NomTaula", {}}};
    for (int k = 1; k <= 5; ++k)
        out.append({QString("NomCampClau%1").arg(k), QString("NomCampClau%1").arg(k), {}});
    for (int k = 1; k <= 5; ++k)
        out.append({QString("ValorClau%1").arg(k), QString("Clave %1").arg(k), {}});
    if (l == ConsultaHistoric::Eliminats)
        return out << RowSetModel::Columna{"DataEliminat", "Fecha", {}}
                   << RowSetModel::Columna{"CodiUsuari", "Usuario", {}};
    return out << RowSetModel::Columna{"DataModificacio", "Fecha", {}}
               << RowSetModel::Columna{"NomCampModificat", "Campo", {}}
               << RowSetModel::Columna{"ValorInicialCamp", "Valor inicial", {}}
               << RowSetModel::Columna{"ValorFinalCamp", "Valor final", {}}
               << RowSetModel::Columna{"CodiUsuari", "Usuario", {}};
}

QToolButton* botoImatge(QWidget* parent, const QString& nom, QStyle::StandardPixmap imatge,
                        const QString& ajuda)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setIcon(parent->style()->standardIcon(imatge));
    b->setToolTip(ajuda);
    return b;
}

} // namespace

// The write right is read once, when the window is created, and kept in potEscriure_ for the
// buttons and for the checks before a change.
frmHistoric::frmHistoric(Sessio& s, QWidget* parent)
    : QWidget(parent)
    , s_(s)
    , consulta_(s.connexio())
    , potEscriure_(s.potEscriure(Area::Llistes))
{
    setObjectName("frmHistoric");
    setWindowTitle("Histórico de modificaciones");
    // Closing deletes the window together with its children, among them the BoundRowSet objects
    // that mostraLlista creates.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* dalt = new QHBoxLayout;
    dalt->addWidget(creaTaula());
    dalt->addWidget(creaDates());
    dalt->addWidget(creaFiltres());
    frames_[0] = creaLlista(ConsultaHistoric::Modificacions, "Histórico de modificaciones");
    frames_[0]->setObjectName("frameModificacions");
    frames_[1] = creaLlista(ConsultaHistoric::Eliminats, "Histórico de registros eliminados");
    frames_[1]->setObjectName("frameEliminats");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dalt);
    layout->addWidget(frames_[0]);
    layout->addWidget(frames_[1]);
    layout->addWidget(creaBarra());

    // Needs the frames created above, since it goes through all four of them.
    mostraMarcs(false);

    if (const Result<> oberta = consulta_.obre(); !oberta) s_.dialegs.mostra(oberta.failure());
    RowSet& t = consulta_.taules();
    // An entry shows the description but carries NomTaula as its data, which is what triaTaula
    // passes on.
    for (bool hiHa = t.moveFirst(); hiHa; hiHa = t.moveNext())
        taules_->addItem(t.valor("Descripcio").toString(), t.valor("NomTaula"));
    // Qt selects the first entry added to an empty combo box. This takes that back, so that no
    // table looks chosen while the frames are hidden.
    taules_->setCurrentIndex(-1);
}

frmHistoric::~frmHistoric() = default;

QWidget* frmHistoric::creaTaula()
{
    frameTaula_ = new QGroupBox("Tabla", this);
    frameTaula_->setObjectName("frameTaula");
    taules_ = new QComboBox(frameTaula_);
    taules_->setObjectName("dcomboFields_0");
    taules_->setMinimumContentsLength(30);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the list in the constructor starts no query.
    connect(taules_, &QComboBox::activated, this, &frmHistoric::triaTaula);

    auto* layout = new QHBoxLayout(frameTaula_);
    layout->addWidget(taules_, 1);
    const char* textos[2] = {"NO MONITORIZADA", "MONITORIZADA"};
    const char* colors[2] = {"red", "green"};
    const char* botons[2] = {"Monitorizar", "Desmonitorizar"};
    // Index 0 goes with a table that is not monitored and 1 with one that is, for labels and
    // buttons alike; RefrescaHistoric shows one pair and hides the other.
    for (int i = 0; i < 2; ++i) {
        lblFields_[i] = new QLabel(textos[i], frameTaula_);
        lblFields_[i]->setObjectName(NomControl("lblFields", i));
        lblFields_[i]->setStyleSheet(QString("color: %1; font-weight: bold;").arg(colors[i]));
        lblFields_[i]->hide();
        layout->addWidget(lblFields_[i]);
    }
    for (int i = 0; i < 2; ++i) {
        cmbMonitoritzar_[i] = new QPushButton(botons[i], frameTaula_);
        cmbMonitoritzar_[i]->setObjectName(NomControl("cmbMonitoritzar", i));
        cmbMonitoritzar_[i]->setEnabled(potEscriure_);
        cmbMonitoritzar_[i]->hide();
        // Button 0 switches monitoring on and button 1 off, hence the comparison with 0.
        connect(cmbMonitoritzar_[i], &QPushButton::clicked, this,
                [this, i] { monitoritza(i == 0); });
        layout->addWidget(cmbMonitoritzar_[i]);
    }
    return frameTaula_;
}

QWidget* frmHistoric::creaDates()
{
    frameDates_ = new QGroupBox("Filtro de fechas", this);
    frameDates_->setObjectName("frameDates");
    auto* layout = new QHBoxLayout(frameDates_);
    const char* etiquetes[2] = {"Desde:", "Hasta:"};
    // Both dates start filled in because RefrescaHistoric stops at an invalid one.
    const char* inicials[2] = {"01/01/1980", "01/01/2051"};
    for (int i = 0; i < 2; ++i) {
        auto* etiqueta = new QLabel(etiquetes[i], frameDates_);
        // Labels count from 1 and fields from 0: lblLabels_1 stands beside mtxtFields_0.
        etiqueta->setObjectName(NomControl("lblLabels", i + 1));
        mtxtFields_[i] = new CampData(frameDates_);
        mtxtFields_[i]->setObjectName(NomControl("mtxtFields", i));
        mtxtFields_[i]->setText(inicials[i]);
        mtxtFields_[i]->installEventFilter(this);
        layout->addWidget(etiqueta);
        layout->addWidget(mtxtFields_[i]);
    }
    auto* filtrar = new QPushButton("Filtrar", frameDates_);
    filtrar->setObjectName("cmbFiltrar");
    connect(filtrar, &QPushButton::clicked, this, &frmHistoric::RefrescaHistoric);
    layout->addWidget(filtrar);
    return frameDates_;
}

QWidget* frmHistoric::creaFiltres()
{
    frameFiltres_ = new QGroupBox("Filtro por clave 1", this);
    frameFiltres_->setObjectName("frameFiltres");
    claus_ = new QComboBox(frameFiltres_);
    claus_->setObjectName("dcomboFields_1");
    // A key can be typed as well as picked. NoInsert keeps typed text out of the list, where
    // RefrescaHistoric would otherwise take it for one of the table's keys.
    claus_->setEditable(true);
    claus_->setInsertPolicy(QComboBox::NoInsert);
    claus_->setMinimumContentsLength(15);
    // In an editable combo box the inner line edit receives the keys, so the filter for Delete has
    // to sit there and not on the combo box.
    claus_->lineEdit()->installEventFilter(this);
    connect(claus_, &QComboBox::activated, this, &frmHistoric::RefrescaHistoric);
    auto* layout = new QHBoxLayout(frameFiltres_);
    layout->addWidget(claus_);
    return frameFiltres_;
}

// Builds one list with its grid and buttons. The lambdas capture `l`, so each button and double
// click acts on its own grid.
QGroupBox* frmHistoric::creaLlista(Llista l, const QString& titol)
{
    auto* frame = new QGroupBox(titol, this);
    grd_[l] = new QTableView(frame);
    grd_[l]->setObjectName(NomControl("grdModificacions", l));
    // The selected rows are the marked rows; nothing is edited in place.
    grd_[l]->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_[l]->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd_[l]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row clicked does not matter: the column of the cell gives the order.
    connect(grd_[l], &QTableView::doubleClicked, this,
            [this, l](const QModelIndex& index) { ordena(l, index.column()); });

    auto* marcar = botoImatge(frame, NomControl("cmbMarcar", l), QStyle::SP_DialogApplyButton,
                              "Marcar todos los registros");
    auto* desmarcar = botoImatge(frame, NomControl("cmbDesmarcar", l), QStyle::SP_DialogResetButton,
                                 "Desmarcar todos los registros");
    auto* borrar = botoImatge(frame, NomControl("cmbBorrar", l), QStyle::SP_TrashIcon,
                              "Borrar todos los registros marcados");
    borrar->setEnabled(potEscriure_);
    // Marking is plain grid selection, so these two buttons talk to the grid directly and borra
    // reads the selection later.
    connect(marcar, &QToolButton::clicked, grd_[l], &QTableView::selectAll);
    connect(desmarcar, &QToolButton::clicked, grd_[l], &QTableView::clearSelection);
    connect(borrar, &QToolButton::clicked, this, [this, l] { borra(l); });

    auto* botons = new QHBoxLayout;
    for (QToolButton* b : {marcar, desmarcar, borrar})
        botons->addWidget(b);
    botons->addStretch();
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grd_[l], 1);
    layout->addLayout(botons);
    return frame;
}

QWidget* frmHistoric::creaBarra()
{
    auto* barra = new QToolBar(this);
    barra->setObjectName("AnuncTB");
    auto* sortir =
        botoImatge(barra, "cmbSortir", QStyle::SP_DialogCloseButton, "Salir de la pantalla");
    connect(sortir, &QToolButton::clicked, this, &frmHistoric::surt);
    barra->addWidget(sortir);
    return barra;
}

bool frmHistoric::eventFilter(QObject* objecte, QEvent* event)
{
    // A mouse click places the cursor after the focus arrives and would undo a selection made at
    // once, so selectAll waits for the next turn of the event loop. With the field as context, the
    // call is dropped if the field is destroyed first.
    if (event->type() == QEvent::FocusIn) {
        for (CampData* data : mtxtFields_)
            if (objecte == data) QTimer::singleShot(0, data, &QLineEdit::selectAll);
    }
    // Delete in the key list drops the key filter.
    if (objecte == claus_->lineEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        claus_->setCurrentIndex(-1);
        claus_->setEditText(QString());
        RefrescaHistoric();
        // Consumes the key, so the line edit does not handle the same Delete again.
        return true;
    }
    return QWidget::eventFilter(objecte, event);
}

void frmHistoric::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The parent is a QMdiSubWindow only inside the main window's area; shown on its own, the
    // window keeps its size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void frmHistoric::triaTaula(int index)
{
    // consulta_ must take the table before the refresh asks it for rows. When it refuses, the
    // window stays as it was.
    if (index < 0 || !consulta_.triaTaula(taules_->itemData(index).toString())) return;
    RefrescaHistoric();
    // mostraLlista adjusts only the lists that were read, so both are adjusted here for the new
    // table's number of keys, even if the refresh stopped early.
    for (Llista l : {ConsultaHistoric::Modificacions, ConsultaHistoric::Eliminats})
        ajustaColumnes(l);
    mostraMarcs(true);
}

// Until a table is chosen only the table list shows.
void frmHistoric::mostraMarcs(bool visibles)
{
    for (QGroupBox* marc : {frames_[0], frames_[1], frameDates_, frameFiltres_})
        marc->setVisible(visibles);
}

// Works in steps: monitoring state, dates, key list, then the reading of the lists. A step that
// fails shows its message and returns before the grids are given new rows, but the label and
// button are already up to date.
void frmHistoric::RefrescaHistoric()
{
    const bool monitoritzada = consulta_.monitoritzada();
    lblFields_[1]->setVisible(monitoritzada);
    cmbMonitoritzar_[1]->setVisible(monitoritzada);
    lblFields_[0]->setVisible(!monitoritzada);
    cmbMonitoritzar_[0]->setVisible(!monitoritzada);

    const QDate desde = mtxtFields_[0]->data(), fins = mtxtFields_[1]->data();
    if (!desde.isValid() || !fins.isValid()) {
        s_.dialegs.error("Fecha incorrecta");
        return;
    }
    // The key list is filled again only when consulta_ reports a change of table, so a refresh for
    // new dates or another order keeps the key the user chose.
    if (consulta_.canviaTaula()) {
        claus_->clear();
        const Result<QStringList> claus = consulta_.clausPrimeres();
        if (!claus) {
            s_.dialegs.mostra(claus.failure());
            return;
        }
        claus_->addItems(*claus);
        // Filling the empty combo box selects its first key. Without clearing it the new table
        // would open filtered by that key.
        claus_->setCurrentIndex(-1);
        claus_->setEditText(QString());
    }
    const QString clau = claus_->currentText();
    // Only a text that is wholly one of the keys filters. With keys 100 and 200, typing 10 passes
    // an empty key, the same as no choice.
    const bool triada = !clau.isEmpty() && claus_->findText(clau, Qt::MatchExactly) >= 0;
    const Result<QList<Llista>> llegides =
        consulta_.llegeixLlistes({desde, fins, triada ? clau : QString()});
    if (!llegides) {
        s_.dialegs.mostra(llegides.failure());
        return;
    }
    for (const Llista l : *llegides)
        mostraLlista(l);
}

// Each filter and order is a query of its own: the grid is handed its rows.
void frmHistoric::mostraLlista(Llista l)
{
    // The first reading creates the BoundRowSet, owned by the window, and binds the grid to it;
    // later ones only hand it the new rows. The calls are chained by reference, so the & takes the
    // address of what the whole chain returns.
    if (!llistes_[l])
        llistes_[l] = &(new BoundRowSet(*consulta_.files(l), this))
                           ->showIn(grd_[l], columnes(l))
                           .marksLines();
    else
        llistes_[l]->setRows(*consulta_.files(l));
    ajustaColumnes(l);
}

void frmHistoric::ajustaColumnes(Llista l)
{
    for (int c = 0; c < ColumnesOcultes; ++c)
        grd_[l]->setColumnHidden(c, true);
    // A table with 2 keys shows columns 6 and 7 and hides 8 to 10. Visibility is set both ways,
    // because a column hidden for one table may be needed for the next.
    for (int k = 0; k < 5; ++k) {
        const bool visible = k < consulta_.numClaus();
        grd_[l]->setColumnHidden(PrimeraClau + k, !visible);
        if (visible) grd_[l]->setColumnWidth(PrimeraClau + k, AmpleClau);
    }
}

void frmHistoric::ordena(Llista l, int columna)
{
    // The query needs the field and not the heading: column 11 is headed "Fecha" in both lists but
    // is DataEliminat in one and DataModificacio in the other.
    const auto cols = columnes(l);
    if (columna < 0 || columna >= cols.size()) return;
    consulta_.ordena(l, cols[columna].camp);
    // consulta_ has only been told the order; the rows come back in it through a new reading with
    // the current dates and key.
    RefrescaHistoric();
}

void frmHistoric::borra(Llista l)
{
    // llistes_[l] is null until the list has been read once, and until then its grid is not bound
    // to rows.
    if (!potEscriure_ || !llistes_[l]) return;
    QList<int> posicions;
    // selectedRows gives one index per selected row, so the count in the question is of rows and
    // not of cells. Positions refer to the grid's present order and may come unsorted.
    for (const QModelIndex& i : grd_[l]->selectionModel()->selectedRows())
        posicions << i.row();
    if (posicions.isEmpty()) {
        s_.dialegs.error("Antes hay que seleccionar los registros a borrar");
        return;
    }
    const QString pregunta =
        QString("Seguro que quiere eliminar estos %1 registros?").arg(posicions.size());
    if (!s_.dialegs.pregunta(pregunta, Dialegs::No)) return;
    if (const Result<> esborrat = consulta_.esborra(l, posicions); !esborrat)
        s_.dialegs.missatge(MissatgeNoEsborrat(esborrat.failure().message()));
}

void frmHistoric::monitoritza(bool activa)
{
    // The buttons are disabled without the right; the test here holds the rule for the method
    // itself.
    if (!potEscriure_) return;
    const QString pregunta = (activa ? "Seguro que quiere monitorizar la tabla "
                                     : "Seguro que quiere desmonitorizar la tabla ") +
                             consulta_.nomTaula() + "?";
    if (!s_.dialegs.pregunta(pregunta, Dialegs::No)) return;
    if (const Result<> canviat = consulta_.monitoritza(activa); !canviat)
        s_.dialegs.missatge(canviat.failure().message());
    // Runs after a failure too, so the label and button show the state consulta_ reports and not
    // the one asked for.
    RefrescaHistoric();
}

void frmHistoric::surt()
{
    // Inside the main window it is the surrounding sub-window that has to close, taking this
    // widget with it; on its own the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
