#include "FinestraManteniment.h"

#include "app/CanvisPendents.h"
#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Mides.h"
#include "foundation/Numeros.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <utility>

std::function<void(QWidget*)> FinestraManteniment::obreAjuda;

FinestraManteniment::FinestraManteniment(Sessio& sessio, Area area, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
    , area_(area)
{
    AmpladaTitol(this);
}

bool FinestraManteniment::navegant() const
{
    const auto* first = findChild<QWidget*>("cmbPrimer");
    return first ? first->isEnabled() : mode_ == ModeConsulta;
}

namespace {

// A control the user cannot change while browsing: part of the edit, whether
// a row set holds its value or the window does.
bool bloquejatNavegant(const QWidget* w)
{
    if (!w->isEnabled()) return true;
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
    return false;
}

struct BotoBarra {
    const char* nom;
    const char* tip;
    QStyle::StandardPixmap imatge;
    void (FinestraManteniment::*pas)();
    // The desktop's key for the step: its standard key where it has one,
    // else the combination given.
    QKeySequence::StandardKey estandard;
    QKeyCombination combinacio;

    QKeySequence tecla() const
    {
        return estandard != QKeySequence::UnknownKey ? QKeySequence(estandard)
                                                     : QKeySequence(combinacio);
    }
};

constexpr QKeySequence::StandardKey SenseEstandard = QKeySequence::UnknownKey;

} // namespace

// The toolbar left to right; a null name is the gap between two groups.
// The keys leave the boxes and the grids theirs: the records are gone
// through with Alt and the arrows, Home and End (as back and forward), not
// with the page keys and Ctrl+Home, which scroll a grid or move in a box; the
// record's delete takes Ctrl+Del, so that Del on a line of a grid never asks
// to delete the whole record.
struct FinestraManteniment::Barra {
    static constexpr BotoBarra botons[] = {
        {"cmbPrimer", "Primer Registro", QStyle::SP_MediaSkipBackward,
         &FinestraManteniment::onPrimer, SenseEstandard, Qt::ALT | Qt::Key_Home},
        {"cmbAnterior",
         "Registro Anterior",
         QStyle::SP_MediaSeekBackward,
         &FinestraManteniment::onAnterior,
         QKeySequence::Back,
         {}},
        {"cmbSeguent",
         "Siguiente  Registro",
         QStyle::SP_MediaSeekForward,
         &FinestraManteniment::onSeguent,
         QKeySequence::Forward,
         {}},
        {"cmbDarrer", "Último Registro", QStyle::SP_MediaSkipForward,
         &FinestraManteniment::onDarrer, SenseEstandard, Qt::ALT | Qt::Key_End},
        {nullptr, nullptr, {}, nullptr, SenseEstandard, {}},
        {"cmbBorrar", "Borrar Registro", QStyle::SP_TrashIcon, &FinestraManteniment::onBorrar,
         SenseEstandard, Qt::CTRL | Qt::Key_Delete},
        {nullptr, nullptr, {}, nullptr, SenseEstandard, {}},
        {"cmbCercar",
         "Buscar registro",
         QStyle::SP_FileDialogContentsView,
         &FinestraManteniment::onCercar,
         QKeySequence::Find,
         {}},
        {"cmbLlista", "Lista de registros", QStyle::SP_FileDialogListView,
         &FinestraManteniment::onLlista, SenseEstandard, Qt::CTRL | Qt::Key_L},
        {"cmbImprimir",
         "Impresiones",
         QStyle::SP_FileIcon,
         &FinestraManteniment::onImprimir,
         QKeySequence::Print,
         {}},
        {nullptr, nullptr, {}, nullptr, SenseEstandard, {}},
        {"cmbDuplicar", "Duplicar en nuevo año o nuevo tramo", QStyle::SP_FileDialogNewFolder,
         &FinestraManteniment::onDuplicar, SenseEstandard, Qt::CTRL | Qt::Key_D},
        {"cmbAfegir",
         "Añadir  Registro",
         QStyle::SP_FileDialogNewFolder,
         &FinestraManteniment::onAfegir,
         QKeySequence::New,
         {}},
        {"cmbModificar", "Modificar Registro", QStyle::SP_FileDialogDetailedView,
         &FinestraManteniment::onModificar, SenseEstandard, QKeyCombination(Qt::Key_F2)},
        {"cmbGravar",
         "Grabar  Registro",
         QStyle::SP_DialogSaveButton,
         &FinestraManteniment::onGravar,
         QKeySequence::Save,
         {}},
        {"cmbSortir",
         "Salir de la pantalla",
         QStyle::SP_DialogCloseButton,
         &FinestraManteniment::onSortir,
         QKeySequence::Cancel,
         {}},
    };
};

QStyle::StandardPixmap FinestraManteniment::imatgeBoto(const QString& nom)
{
    for (const BotoBarra& b : Barra::botons)
        if (b.nom && nom == QLatin1String(b.nom)) return b.imatge;
    return QStyle::SP_CustomBase;
}

QWidget* FinestraManteniment::creaBarraEines(int opcionals)
{
    auto* bar = new QWidget(this);
    bar->setObjectName("AnuncTB");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    for (const BotoBarra& b : Barra::botons) {
        if (!b.nom) {
            row->addSpacing(12);
            continue;
        }
        const QLatin1String nom(b.nom);
        if (nom == QLatin1String("cmbImprimir")) {
            if (!(opcionals & Imprimir)) continue;
            row->addSpacing(12);
        }
        if (nom == QLatin1String("cmbDuplicar") && !(opcionals & Duplicar)) continue;
        // The exit stands apart at the right end.
        if (nom == QLatin1String("cmbSortir")) row->addStretch();
        auto* boto = new QToolButton(this);
        boto->setObjectName(nom);
        boto->setShortcut(b.tecla());
        PosaConsell(boto, QString::fromUtf8(b.tip));
        boto->setIcon(style()->standardIcon(b.imatge));
        boto->setIconSize(QSize(28, 28));
        boto->setAutoRaise(true);
        row->addWidget(boto);
        connect(boto, &QToolButton::clicked, this, b.pas);
    }
    return bar;
}

void FinestraManteniment::setUnRegistre(bool (*controlEdicio)(const QWidget*))
{
    unRegistre_ = true;
    controlEdicio_ = controlEdicio;
}

bool FinestraManteniment::obreRegistre(const Result<>& llegit)
{
    if (diuSiFalla(llegit)) return true;
    // Closed once its opening is over: a blank record in its place would be
    // saved as a new one.
    QTimer::singleShot(0, this, &QWidget::close);
    return false;
}

BoundRowSet& FinestraManteniment::addRows(RowSet& rows)
{
    return afegeix(new BoundRowSet(rows, this));
}

BoundRowSet& FinestraManteniment::addRows(std::unique_ptr<RowSet> rows)
{
    return afegeix(new BoundRowSet(std::move(rows), this));
}

BoundRowSet& FinestraManteniment::afegeix(BoundRowSet* entry)
{
    entry->setGuard([this](const BoundRowSet& e) {
        return mode_ == ModeModificar && dades() && dades()->teFila() && potEscriure(e);
    });
    if (entries_.isEmpty())
        connect(&entry->rows(), &RowSet::mogut, this, [this] { mostraRegistre(); });
    entries_ << entry;
    return *entry;
}

void FinestraManteniment::clearRows()
{
    const QList<BoundRowSet*> entries = std::exchange(entries_, {});
    qDeleteAll(entries);
}

RowSet* FinestraManteniment::dades() const
{
    return entries_.isEmpty() ? nullptr : &entries_.first()->rows();
}

Binder* FinestraManteniment::binder() const
{
    return entries_.isEmpty() ? nullptr : &entries_.first()->binder();
}

void FinestraManteniment::recordaEdicio()
{
    estatEdicio_.recorda(this, unRegistre_ ? controlEdicio_ : bloquejatNavegant);
}

void FinestraManteniment::vigilaControls()
{
    // Buttons too: Enter presses the toolbar's buttons and moves on from a check box.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(this);
}

void FinestraManteniment::canviaMode(int mode)
{
    if (mode_ == ModeConsulta && mode != ModeConsulta) recordaEdicio();
    mode_ = mode;
    // Windows build their controls after listing their rows: they are
    // watched from the first mode the window takes.
    vigilaControls();
    BloquejaControls(this, mode);
    ActivaBotonsMode(this, mode, lletra());
    for (BoundRowSet* e : std::as_const(entries_)) {
        if (!e->area() || sessio_.potEscriure(*e->area())) continue;
        for (QAbstractButton* b : {e->addButton(), e->removeButton()})
            if (b) b->setEnabled(false);
    }
}

bool FinestraManteniment::potEscriure()
{
    return ComprovaEscriure(sessio_, area_);
}

bool FinestraManteniment::potEscriure(const BoundRowSet& entry)
{
    return potEscriure() && (!entry.area() || ComprovaEscriure(sessio_, *entry.area()));
}

bool FinestraManteniment::diuSiFalla(const Result<>& feta)
{
    if (!feta) sessio_.dialegs.error(feta.failure().message());
    return bool(feta);
}

void FinestraManteniment::esborraFila(BoundRowSet& entry, const QString& nomTaula)
{
    EsborraFilaAmbHistoric(sessio_, entry.rows(), nomTaula);
}

bool EsborraFilaAmbHistoric(Sessio& s, RowSet& files, const QString& nomTaula)
{
    return EsborraFilaAmbHistoric(s, files, [&] { return BorraAmbHistoric(s, files, nomTaula); });
}

bool EsborraFilaAmbHistoric(Sessio& s, RowSet& files, const std::function<Result<>()>& esborra)
{
    if (!files.teFila() ||
        s.dialegs.missatge(PreguntaEsborrar, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                           Dialegs::No) != Dialegs::Si)
        return false;
    if (Result<> r = esborra(); !r) {
        s.dialegs.missatge(MissatgeNoEsborrat(r.failure().message()));
        return false;
    }
    return true;
}

void FinestraManteniment::onPrimer()
{
    if (RowSet* rs = dades()) rs->moveFirst();
}

void FinestraManteniment::onAnterior()
{
    if (RowSet* rs = dades(); rs && !rs->movePrevious() && rs->bof()) rs->moveFirst();
}

void FinestraManteniment::onSeguent()
{
    if (RowSet* rs = dades(); rs && !rs->moveNext() && rs->eof()) rs->moveLast();
}

void FinestraManteniment::anteriorAmbAvis()
{
    RowSet* rs = dades();
    if (!rs || !rs->teFila() || rs->movePrevious() || !rs->bof()) return;
    rs->moveFirst();
    sessio_.dialegs.informa("Ya está en el primer movimiento");
}

void FinestraManteniment::seguentAmbAvis()
{
    RowSet* rs = dades();
    if (!rs || !rs->teFila() || rs->moveNext() || !rs->eof()) return;
    rs->moveLast();
    sessio_.dialegs.informa("Ya está en el último movimiento");
}

void FinestraManteniment::onDarrer()
{
    if (RowSet* rs = dades()) rs->moveLast();
}

void FinestraManteniment::onAfegir()
{
    if (iniciaAlta()) binder()->mostra();
}

bool FinestraManteniment::iniciaAlta()
{
    RowSet* rs = dades();
    if (!rs || !potEscriure()) return false;
    canviaMode(ModeAfegir);
    abansAlta_ = rs->bookmark();
    if (!AfegeixRegistre(*rs, sessio_.dialegs)) {
        canviaMode(ModeConsulta);
        return false;
    }
    enfocaPrimeraCaixa();
    return true;
}

// What is typed next goes into the row being added, from its first box,
// wherever the focus stood before.
void FinestraManteniment::enfocaPrimeraCaixa()
{
    const Binder* b = binder();
    for (QWidget* w = nextInFocusChain(); b && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && !bloquejatNavegant(w) &&
            !b->camp(w).isEmpty()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void FinestraManteniment::cancelaEdicio()
{
    RowSet* rs = dades();
    if (!rs) return;
    const bool afegint = rs->mode() == RowSet::Mode::Afegint;
    rs->cancelUpdate();
    if (afegint)
        rs->setBookmark(std::exchange(abansAlta_, nullptr));
    else if (!rs->resincronitza())
        diuSiFalla(rs->failure());
}

void FinestraManteniment::onModificar()
{
    if (!dades() || !potEscriure() || !dades()->teFila()) return;
    canviaMode(ModeModificar);
}

bool FinestraManteniment::teCanvis() const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [this](BoundRowSet* e) { return filaCanviada(e); }) ||
           (mode_ != ModeConsulta && estatEdicio_.canviat(this));
}

// The row a window of one record adds blank as it opens is no edit until
// something is typed into it.
bool FinestraManteniment::filaCanviada(BoundRowSet* e) const
{
    if (unRegistre_ && e == entries_.first() && e->rows().mode() == RowSet::Mode::Afegint)
        return e->hasBinder() && e->binder().hiHaCanvis();
    return e->hasChanges();
}

// A value a control holds that its field cannot take stops the save there,
// whichever window it is, with the focus on that control.
bool FinestraManteniment::escriuControls()
{
    return std::all_of(entries_.cbegin(), entries_.cend(), [this](BoundRowSet* e) {
        return !e->hasBinder() || EscriuControls(e->binder(), sessio_.dialegs);
    });
}

bool EscriuControls(Binder& b, Dialegs& d)
{
    const Result<> escrit = b.escriu();
    if (escrit) return true;
    d.missatge(MissatgeValorIncorrecte, Dialegs::Icona::Error);
    if (QWidget* w = b.control(escrit.failure().text())) w->setFocus();
    return false;
}

// A box the window named first: a field's bound control may be hidden (a
// code chosen from a list, whose name shows).
QWidget* FinestraManteniment::caixaDe(const QString& camp) const
{
    if (QWidget* w = CaixesCamps::caixaDe(camp)) return w;
    for (BoundRowSet* e : std::as_const(entries_))
        if (QWidget* w = e->hasBinder() ? e->binder().control(camp) : nullptr) return w;
    return nullptr;
}

// What valida() puts into the controls (a code in capitals, a number drawn)
// is written with the rest.
FinestraManteniment::Desament FinestraManteniment::comprova()
{
    if (!escriuControls() || !valida() || !escriuControls()) return {};
    return [this] { return desa(); };
}

Result<> FinestraManteniment::desa()
{
    for (BoundRowSet* e : std::as_const(entries_))
        if (!e->rows().update()) return e->rows().failure();
    return {};
}

bool FinestraManteniment::grava()
{
    if (!dades() || navegant() || !potEscriure() || !revisa()) return false;
    const Desament desament = comprova();
    if (!desament) return false;
    QList<std::pair<RowSet*, RowSet::Edicio>> edicions;
    for (BoundRowSet* e : std::as_const(entries_))
        edicions.append({&e->rows(), e->rows().edicio()});
    const Result<> desat = [this, &desament]() -> Result<> {
        Connexio& c = dades()->connexio();
        Transaccio tx(c);
        if (!tx.ok()) return tx.failure();
        if (Result<> r = desament(); !r) return r;
        return tx.confirma();
    }();
    if (!desat) {
        // The rows took for saved what the rollback undid: the edit is put back.
        for (auto& [rows, edicio] : edicions)
            rows->restaura(edicio);
        diuDesatFallit(desat.failure());
        return false;
    }
    abansAlta_ = nullptr;
    canviaMode(unRegistre_ ? ModeModificar : ModeConsulta);
    for (BoundRowSet* e : std::as_const(entries_))
        if (e->hasBinder()) e->binder().mostra();
    mostraRegistre();
    // A window of one record goes on editing what it saved.
    if (unRegistre_) recordaEdicio();
    return true;
}

void FinestraManteniment::diuDesatFallit(const Failure& f)
{
    sessio_.dialegs.missatge(f.message());
}

void FinestraManteniment::onGravar()
{
    grava();
}

bool FinestraManteniment::potTancar()
{
    if (navegant()) return true;
    const auto descarta = [this] { unRegistre_ ? deixaEdicio() : onSortir(); };
    if (!teCanvis()) {
        descarta();
        return true;
    }
    return TancaAmbCanvis(sessio_.dialegs, [this] { return grava(); }, descarta);
}

void FinestraManteniment::setLlista(const QString& nomLlista, const QStringList& claus)
{
    nomLlista_ = nomLlista;
    clausLlista_ = claus;
}

void FinestraManteniment::onCercar()
{
    if (dades() && !campFocus_.isEmpty()) frmCercar::mostra(sessio_, *dades(), campFocus_, this);
}

void FinestraManteniment::onLlista()
{
    RowSet* rs = dades();
    if (rs && !nomLlista_.isEmpty())
        frmLlista::mostra(sessio_, nomLlista_, rs,
                          clausLlista_.isEmpty() ? rs->clau() : clausLlista_, {}, {}, this);
}

QString FinestraManteniment::campDe(const QWidget* control) const
{
    const Binder* b = binder();
    if (!b) return {};
    QString camp = b->camp(control);
    if (camp.isEmpty() && control->parentWidget()) camp = b->camp(control->parentWidget());
    const int i = camp.isEmpty() ? -1 : dades()->indexCamp(camp);
    return i < 0 ? QString() : dades()->camp(i).nom;
}

void FinestraManteniment::onBorrar()
{
    RowSet* rs = dades();
    if (!rs || !rs->teFila() || !potEscriure()) return;
    EsborraAmbConfirmacio(*rs, sessio_.dialegs);
}

void FinestraManteniment::onSortir()
{
    if (navegant()) {
        close();
        return;
    }
    if (unRegistre_) {
        deixaEdicio();
        close();
        return;
    }
    cancelaEdicio();
    deixaEdicio();
    for (BoundRowSet* e : std::as_const(entries_))
        if (e->hasBinder()) e->binder().mostra();
    mostraRegistre();
}

// The edit goes: the rows being added or changed, the controls' marks.
void FinestraManteniment::deixaEdicio()
{
    for (BoundRowSet* e : std::as_const(entries_))
        if (e->rows().mode() != RowSet::Mode::Cap) e->rows().cancelUpdate();
    DescartaCanvis(this);
    canviaMode(ModeConsulta);
}

bool FinestraManteniment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* w = qobject_cast<QWidget*>(watched))
            if (const QString camp = campDe(w); !camp.isEmpty()) campFocus_ = camp;
    if (EnterComTab::tracta(this, watched, event) || EnterComTab::convencions(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void FinestraManteniment::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && obreAjuda) {
        obreAjuda(this);
        return;
    }
    // Escape leaves as cmbSortir does, never dropping an edit unseen: with
    // one record, leaving closes the window, so an edit pending is asked
    // about first, as closing by the frame does.
    if (event->key() == Qt::Key_Escape) {
        if (unRegistre_)
            close();
        else
            onSortir();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FinestraManteniment::showEvent(QShowEvent* event)
{
    // Controls a window placed after its rows were listed are watched too.
    if (!event->spontaneous()) {
        vigilaControls();
        AparellaCercadorsAlCostat(this);
    }
    QDialog::showEvent(event);
}

// An edit pending is saved or dropped as the user says; cancelled, or a save
// that fails, keeps the window open with the edit.
void FinestraManteniment::closeEvent(QCloseEvent* event)
{
    if (!potTancar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
