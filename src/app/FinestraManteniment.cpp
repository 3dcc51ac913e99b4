#include "FinestraManteniment.h"

#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

std::function<void(QWidget*)> FinestraManteniment::obreAjuda;

FinestraManteniment::FinestraManteniment(Sessio& sessio, Area area, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
    , area_(area)
{
}

bool FinestraManteniment::navegant() const
{
    const auto* first = findChild<QWidget*>("cmbPrimer");
    return first ? first->isEnabled() : mode_ == ModeConsulta;
}

QToolButton* FinestraManteniment::boto(const char* nom, const QString& tip, int icona,
                                       QHBoxLayout* row)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(tip);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icona)));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    row->addWidget(b);
    return b;
}

QWidget* FinestraManteniment::creaBarraEines(int opcionals)
{
    auto* bar = new QWidget(this);
    bar->setObjectName("AnuncTB");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    using S = QStyle;
    auto wire = [this](QToolButton* b, void (FinestraManteniment::*step)()) {
        connect(b, &QToolButton::clicked, this, step);
    };
    wire(boto("cmbPrimer", "Primer Registro", S::SP_MediaSkipBackward, row),
         &FinestraManteniment::onPrimer);
    wire(boto("cmbAnterior", "Registro Anterior", S::SP_MediaSeekBackward, row),
         &FinestraManteniment::onAnterior);
    wire(boto("cmbSeguent", "Siguiente  Registro", S::SP_MediaSeekForward, row),
         &FinestraManteniment::onSeguent);
    wire(boto("cmbDarrer", "Último Registro", S::SP_MediaSkipForward, row),
         &FinestraManteniment::onDarrer);
    row->addSpacing(12);
    wire(boto("cmbBorrar", "Borrar Registro", S::SP_TrashIcon, row),
         &FinestraManteniment::onBorrar);
    row->addSpacing(12);
    wire(boto("cmbCercar", "Buscar registro", S::SP_FileDialogContentsView, row),
         &FinestraManteniment::onCercar);
    wire(boto("cmbLlista", "Lista de registros", S::SP_FileDialogListView, row),
         &FinestraManteniment::onLlista);
    if (opcionals & Imprimir) {
        row->addSpacing(12);
        wire(boto("cmbImprimir", "Impresiones", S::SP_FileIcon, row),
             &FinestraManteniment::onImprimir);
    }
    row->addSpacing(12);
    if (opcionals & Duplicar)
        wire(boto("cmbDuplicar", "Duplicar en nuevo año o nuevo tramo", S::SP_FileDialogNewFolder,
                  row),
             &FinestraManteniment::onDuplicar);
    wire(boto("cmbAfegir", "Añadir  Registro", S::SP_FileDialogNewFolder, row),
         &FinestraManteniment::onAfegir);
    wire(boto("cmbModificar", "Modificar Registro", S::SP_FileDialogDetailedView, row),
         &FinestraManteniment::onModificar);
    wire(boto("cmbGravar", "Grabar  Registro", S::SP_DialogSaveButton, row),
         &FinestraManteniment::onGravar);
    row->addStretch();
    wire(boto("cmbSortir", "Salir de la pantalla", S::SP_DialogCloseButton, row),
         &FinestraManteniment::onSortir);
    return bar;
}

void FinestraManteniment::setDades(RowSet* rs, Binder* binder)
{
    rs_ = rs;
    binder_ = binder;
    if (rs_) connect(rs_, &RowSet::mogut, this, [this] { mostraRegistre(); });
    for (QWidget* w : findChildren<QWidget*>())
        vigila(w);
}

void FinestraManteniment::vigila(QWidget* w)
{
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
        w->installEventFilter(this);
}

void FinestraManteniment::canviaMode(int mode)
{
    mode_ = mode;
    BloquejaControls(this, mode);
    ActivaBotonsMode(this, mode, lletra());
}

bool FinestraManteniment::potEscriure()
{
    if (lletra() == "E") return true;
    sessio_.dialegs.missatge("No tiene permiso para modificar estos datos", Dialegs::Icona::Error);
    return false;
}

void FinestraManteniment::onPrimer()
{
    if (rs_) rs_->moveFirst();
}

void FinestraManteniment::onAnterior()
{
    if (rs_ && !rs_->movePrevious() && rs_->bof()) rs_->moveFirst();
}

void FinestraManteniment::onSeguent()
{
    if (rs_ && !rs_->moveNext() && rs_->eof()) rs_->moveLast();
}

void FinestraManteniment::onDarrer()
{
    if (rs_) rs_->moveLast();
}

void FinestraManteniment::onAfegir()
{
    if (!rs_ || !potEscriure()) return;
    canviaMode(ModeAfegir);
    if (!AfegeixRegistre(*rs_, sessio_.dialegs)) {
        canviaMode(ModeConsulta);
        return;
    }
    if (binder_) binder_->mostra();
}

void FinestraManteniment::onModificar()
{
    if (!rs_ || !potEscriure() || !rs_->teFila()) return;
    canviaMode(ModeModificar);
}

bool FinestraManteniment::desa()
{
    QString wrong;
    if (binder_ && !binder_->escriu(&wrong)) {
        sessio_.dialegs.missatge("Valor incorrecto", Dialegs::Icona::Error);
        if (QWidget* w = binder_->control(wrong)) w->setFocus();
        return false;
    }
    return GravaRegistre(*rs_, sessio_.dialegs);
}

void FinestraManteniment::onGravar()
{
    if (!rs_ || mode_ == ModeConsulta || !potEscriure() || !valida()) return;
    if (desa()) canviaMode(ModeConsulta);
    if (binder_) binder_->mostra();
    mostraRegistre();
}

void FinestraManteniment::setLlista(const QString& nomLlista, const QStringList& claus)
{
    nomLlista_ = nomLlista;
    clausLlista_ = claus;
}

void FinestraManteniment::onCercar()
{
    if (rs_ && !campFocus_.isEmpty()) frmCercar::mostra(sessio_, *rs_, campFocus_, this);
}

void FinestraManteniment::onLlista()
{
    if (rs_ && !nomLlista_.isEmpty())
        frmLlista::mostra(sessio_, nomLlista_, rs_,
                          clausLlista_.isEmpty() ? rs_->clau() : clausLlista_, {}, {}, this);
}

QString FinestraManteniment::campDe(const QWidget* control) const
{
    for (int i = 0; binder_ && rs_ && i < rs_->nombreCamps(); ++i) {
        const QWidget* bound = binder_->control(rs_->camp(i).nom);
        if (bound && (bound == control || bound == control->parentWidget()))
            return rs_->camp(i).nom;
    }
    return {};
}

void FinestraManteniment::onBorrar()
{
    if (!rs_ || !rs_->teFila() || !potEscriure()) return;
    EsborraAmbConfirmacio(*rs_, sessio_.dialegs);
}

void FinestraManteniment::onSortir()
{
    if (navegant()) {
        close();
        return;
    }
    if (rs_) {
        const bool wasAdding = rs_->mode() == RowSet::Mode::Afegint;
        rs_->cancelUpdate();
        if (!wasAdding) rs_->resincronitza();
    }
    DescartaCanvis(this);
    canviaMode(ModeConsulta);
    if (binder_) binder_->mostra();
    mostraRegistre();
}

bool FinestraManteniment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            if (const QString camp = campDe(w); !camp.isEmpty()) campFocus_ = camp;
        if (auto* le = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, le, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter moves to the next field; Ctrl+Enter breaks a line in a memo.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            if (auto* memo = qobject_cast<QPlainTextEdit*>(watched)) {
                memo->insertPlainText("\n");
                return true;
            }
        } else if (enter) {
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Period && (key->modifiers() & Qt::KeypadModifier)) {
            QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, ",");
            QApplication::sendEvent(watched, &comma);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FinestraManteniment::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && obreAjuda) {
        obreAjuda(this);
        return;
    }
    // Escape leaves as cmbSortir does, never dropping an edit unseen.
    if (event->key() == Qt::Key_Escape) {
        onSortir();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FinestraManteniment::closeEvent(QCloseEvent* event)
{
    if (!navegant()) {
        onSortir();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
