/*
 * Fills a tree with the risks of the chosen status and opens editors from its nodes. The index of
 * the checked option goes to LlegeixArbre as the status, and each node read becomes an item that
 * carries its key in Qt::UserRole, which clicks, double clicks and Enter read back to decide what
 * to do. ClauNodeActual joins the two halves: a click stores the key there, and the next
 * OmpleArbre selects that negotiation again and then clears it. A rebuild deletes the old items,
 * so no item pointer may be used after one.
 */
#include "frmNegociacions.h"

#include "app/ControlsEditor.h"
#include "app/frmMain.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Sessio.h"
#include "negotiations/ArbreNegociacions.h"
#include "negotiations/frmNegociacioRisc.h"
#include "negotiations/frmNegociacioUna.h"
#include "platform/Dialegs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QList<RowSetModel::Columna> ColumnesModif{{"Nom", "Tabla", {}},
                                                {"DataModificacio", "Fecha y hora", {}},
                                                {"CodiUsuari", "Usuario", {}},
                                                {"NomCampModificat", "Campo", {}},
                                                {"ValorInicialCamp", "Valor Inicial", {}},
                                                {"ValorFinalCamp", "Valor Final", {}}};

// The options' captions by index; the screen shows them in ordreOpcions.
const char* const TitolsEstat[5] = {"En negociación", "Dead Offer", "Todas", "En portafolio",
                                    "Dead File"};
// An option's index is also the status handed to LlegeixArbre, so the order on screen is changed
// here and not by renumbering: 0, 1, 4, 3, 2 puts Dead File third and Todas last.
constexpr int OrdreOpcions[5] = {0, 1, 4, 3, 2};

} // namespace

frmNegociacions::frmNegociacions(Sessio& sessio, QWidget* parent)
    : QWidget(parent)
    , s_(sessio)
{
    setObjectName("frmNegociacions");
    setWindowTitle("Negociaciones");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* estat = new QHBoxLayout;
    for (int i : OrdreOpcions) {
        optFields_[i] = ControlAnomenat<QRadioButton>(this, QString("optFields_%1").arg(i));
        optFields_[i]->setText(QString::fromUtf8(TitolsEstat[i]));
        estat->addWidget(optFields_[i]);
        // setChecked does not emit clicked, so checking option 0 below reads no tree while
        // treeDades_ does not exist yet. With toggled, a change of option would also read it
        // twice.
        connect(optFields_[i], &QRadioButton::clicked, this, &frmNegociacions::OmpleArbre);
    }
    optFields_[0]->setChecked(true);
    treeDades_ = ControlAnomenat<QTreeWidget>(this, "treeDades");
    treeDades_->setHeaderHidden(true);
    auto* grdModif = ControlAnomenat<QTableView>(this, "grdModif");
    // The parameters are the negotiation's key and the user's code, in the order clic passes them
    // to requery; the list stays hidden until a click supplies a key.
    modif_ =
        new BoundRowSet(std::make_unique<RowSet>(s_.connexio(), SqlCanvisNegociacio(s_.connexio()),
                                                 QVariantList{QString(), s_.CodiUsuariActual}),
                        this);
    modif_->showIn(grdModif, ColumnesModif).marksLines();
    cmbBorrarAux_ = BotoEditor(this, "cmbBorrarAux_0", "Borrar Registro", QStyle::SP_TrashIcon);
    auto* modif = new QVBoxLayout;
    modif->addWidget(grdModif, 1);
    modif->addWidget(cmbBorrarAux_, 0, Qt::AlignRight);
    frameModif_ = Marc(this, "Modificaciones", modif);
    frameModif_->setObjectName("frameModif");
    frameModif_->hide();
    const char* afegir[2] = {"Nueva Negociación", "Nuevo Riesgo"};
    auto* barra = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmbAfegir_[i] = BotoEditor(this, "", "Añadir  Registro", QStyle::SP_FileIcon);
        cmbAfegir_[i]->setObjectName(QString("cmbAfegir_%1").arg(i));
        cmbAfegir_[i]->setText(QString::fromUtf8(afegir[i]));
        cmbAfegir_[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        barra->addWidget(cmbAfegir_[i]);
    }
    barra->addStretch();
    cmbSortir_ =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    barra->addWidget(cmbSortir_);
    auto* centre = new QHBoxLayout;
    centre->addWidget(treeDades_, 1);
    centre->addWidget(frameModif_, 1);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(Marc(this, "Estado", estat));
    tot->addLayout(centre, 1);
    tot->addLayout(barra);

    connect(treeDades_, &QTreeWidget::itemClicked, this, &frmNegociacions::clic);
    connect(treeDades_, &QTreeWidget::itemDoubleClicked, this, &frmNegociacions::dobleClic);
    treeDades_->installEventFilter(this);
    connect(cmbBorrarAux_, &QToolButton::clicked, this, &frmNegociacions::marcaVistes);
    connect(cmbAfegir_[0], &QToolButton::clicked, this, [this] { obreNegociacio({}); });
    connect(cmbAfegir_[1], &QToolButton::clicked, this, [this] { obreRisc(1, 0); });
    // Inside an MDI area the parent is the sub window, and that frame is what has to close.
    connect(cmbSortir_, &QToolButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Seeing changes and marking them seen are the manager's own, whatever his rights.
    for (QToolButton* b : cmbAfegir_)
        b->setEnabled(s_.potEscriure(Area::Gestio));
}

frmNegociacions::~frmNegociacions() = default;

// Inside the main window the tree is read on each activation only: the area
// hides and shows its windows as others open, and a rebuild then would spend
// the selection kept for the user's return.
void frmNegociacions::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without mostrada_ a later show would connect the signal again, and each activation would
    // read the tree twice.
    if (event->spontaneous() || mostrada_) return;
    mostrada_ = true;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub) connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmNegociacions::activa);
    // A sub window that is already active is past its aboutToActivate, so the first reading is
    // done here; one not yet active gets it from the signal. Outside an MDI area there is no such
    // signal, and this is the only call of activa.
    if (!sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub) activa();
}

bool frmNegociacions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == treeDades_ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        QTreeWidgetItem* node = treeDades_->currentItem();
        if (node && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            // dobleClic may rebuild the tree and delete node, so nothing reads it afterwards.
            dobleClic(node);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Coming back to the window shows what others saved meanwhile.
void frmNegociacions::activa()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && !sub->isMaximized()) sub->showMaximized();
    OmpleArbre();
}

void frmNegociacions::OmpleArbre()
{
    int estat = 0;
    for (int i = 0; i < 5; ++i)
        if (optFields_[i]->isChecked()) estat = i;
    const Result<QList<NodeArbre>> riscos =
        LlegeixArbre(s_.connexio(), EstatArbre(estat), s_.CodiUsuariActual);
    // Cleared before the result is looked at: after a failed reading the tree is empty, not left
    // with the rows of another status.
    treeDades_->clear();
    if (riscos)
        for (const NodeArbre& risc : *riscos)
            afegeixNode(nullptr, risc);
    else
        s_.dialegs.error(riscos.failure().message());
    // Cleared only after the nodes are built, since afegeixNode compares each with this key. A
    // second rebuild with no click between them selects nothing.
    ClauNodeActual.clear();
}

void frmNegociacions::afegeixNode(QTreeWidgetItem* pare, const NodeArbre& node)
{
    auto* item = pare ? new QTreeWidgetItem(pare) : new QTreeWidgetItem(treeDades_);
    item->setText(0, node.text);
    item->setData(0, Qt::UserRole, node.clau);
    if (node.marcat) {
        QFont lletra = item->font(0);
        lletra.setBold(true);
        item->setFont(0, lletra);
    }
    for (const NodeArbre& fill : node.fills)
        afegeixNode(item, fill);
    // Only a negotiation is selected again; a kept risk key is ignored. setCurrentItem emits no
    // itemClicked, so this does not read the list of changes.
    if (EsClauNegociacio(node.clau) && node.clau == ClauNodeActual) {
        for (QTreeWidgetItem* amunt = item->parent(); amunt; amunt = amunt->parent())
            amunt->setExpanded(true);
        treeDades_->setCurrentItem(item);
    }
}

void frmNegociacions::clic(QTreeWidgetItem* node)
{
    ClauNodeActual = node->data(0, Qt::UserRole).toString();
    // The mark is recognised by the text's leading "! ", not by the bold font, so the node texts
    // have to keep that prefix.
    const bool marcada = EsClauNegociacio(ClauNodeActual) && node->text(0).startsWith("! ");
    if (marcada && !modif_->rows().requery({ClauNodeActual, s_.CodiUsuariActual}))
        s_.dialegs.error(modif_->rows().error());
    frameModif_->setVisible(marcada);
}

void frmNegociacions::dobleClic(QTreeWidgetItem* node)
{
    ClauNodeActual = node->data(0, Qt::UserRole).toString();
    // The key's length tells a risk, and its number follows the first character: the digits 0042
    // there open risk 42. A key of neither kind opens nothing.
    if (ClauNodeActual.size() == LlargadaClauRisc)
        obreRisc(2, ClauNodeActual.mid(1).toInt());
    else if (EsClauNegociacio(ClauNodeActual))
        obreNegociacio(ClauNodeActual);
}

// Only the marks change: the rows drop out of the list, the tree keeps its
// mark until it is read again.
void frmNegociacions::marcaVistes()
{
    RowSet& canvis = modif_->rows();
    QList<qint64> ids;
    // setBookmark moves to the marked row, so valor reads that line's id; a row that cannot be
    // reached is left out.
    for (RowSet::Marcador m : modif_->marked())
        if (canvis.setBookmark(m)) ids << canvis.valor("id").toLongLong();
    if (const Result<> fet = MarcaAvisosVistos(s_.connexio(), ids); !fet)
        s_.dialegs.error(fet.failure().message());
    if (!canvis.requery()) s_.dialegs.error(canvis.error());
}

void frmNegociacions::obreRisc(int mode, int codiRisc)
{
    // Mode 1 is a new risk, with number 0, and mode 2 an existing one. exec returns when the
    // editor closes, and the tree is read again however it ended.
    frmNegociacioRisc risc(s_, this);
    risc.TipusTreball = mode;
    risc.CodiRisc = codiRisc;
    risc.exec();
    OmpleArbre();
}

frmNegociacioUna* frmNegociacions::BuscaNegociacioOberta(const QString& codi)
{
    // The whole application is searched, since a negotiation window may belong to the main window
    // or to this one.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* n = qobject_cast<frmNegociacioUna*>(w); n && n->isVisible() && n->Codi == codi)
            return n;
    return nullptr;
}

// One window per negotiation, a further child of the main window.
void frmNegociacions::obreNegociacio(const QString& codi)
{
    if (frmNegociacioUna* oberta = BuscaNegociacioOberta(codi)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(oberta->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        oberta->activateWindow();
        oberta->setFocus();
        return;
    }
    auto* finestra = new frmNegociacioUna(s_);
    finestra->TipusTreball = codi.isEmpty() ? 1 : 2;
    finestra->Codi = codi;
    if (auto* principal = qobject_cast<frmMain*>(window()))
        return principal->afegeixAltreFill(finestra);
    // Without the main window the new one is owned by this window and deleted with it. setParent
    // hides a widget, so show has to come after.
    finestra->setParent(this, Qt::Window);
    finestra->show();
}
