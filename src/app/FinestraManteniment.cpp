#include "FinestraManteniment.h"

#include "app/EnterComTab.h"
#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QAbstractButton>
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

namespace {

struct BotoBarra {
    const char* nom;
    const char* tip;
    QStyle::StandardPixmap imatge;
    void (FinestraManteniment::*pas)();
};

} // namespace

// The toolbar left to right; a null name is the gap between two groups.
struct FinestraManteniment::Barra {
    static constexpr BotoBarra botons[] = {
        {"cmbPrimer", "Primer Registro", QStyle::SP_MediaSkipBackward,
         &FinestraManteniment::onPrimer},
        {"cmbAnterior", "Registro Anterior", QStyle::SP_MediaSeekBackward,
         &FinestraManteniment::onAnterior},
        {"cmbSeguent", "Siguiente  Registro", QStyle::SP_MediaSeekForward,
         &FinestraManteniment::onSeguent},
        {"cmbDarrer", "Último Registro", QStyle::SP_MediaSkipForward,
         &FinestraManteniment::onDarrer},
        {nullptr, nullptr, {}, nullptr},
        {"cmbBorrar", "Borrar Registro", QStyle::SP_TrashIcon, &FinestraManteniment::onBorrar},
        {nullptr, nullptr, {}, nullptr},
        {"cmbCercar", "Buscar registro", QStyle::SP_FileDialogContentsView,
         &FinestraManteniment::onCercar},
        {"cmbLlista", "Lista de registros", QStyle::SP_FileDialogListView,
         &FinestraManteniment::onLlista},
        {"cmbImprimir", "Impresiones", QStyle::SP_FileIcon, &FinestraManteniment::onImprimir},
        {nullptr, nullptr, {}, nullptr},
        {"cmbDuplicar", "Duplicar en nuevo año o nuevo tramo", QStyle::SP_FileDialogNewFolder,
         &FinestraManteniment::onDuplicar},
        {"cmbAfegir", "Añadir  Registro", QStyle::SP_FileDialogNewFolder,
         &FinestraManteniment::onAfegir},
        {"cmbModificar", "Modificar Registro", QStyle::SP_FileDialogDetailedView,
         &FinestraManteniment::onModificar},
        {"cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton,
         &FinestraManteniment::onGravar},
        {"cmbSortir", "Salir de la pantalla", QStyle::SP_DialogCloseButton,
         &FinestraManteniment::onSortir},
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
        boto->setToolTip(QString::fromUtf8(b.tip));
        boto->setIcon(style()->standardIcon(b.imatge));
        boto->setIconSize(QSize(28, 28));
        boto->setAutoRaise(true);
        row->addWidget(boto);
        connect(boto, &QToolButton::clicked, this, b.pas);
    }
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
    // Buttons too: Enter presses the toolbar's buttons and moves on from a check box.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w))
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
    return sessio_.comprovaEscriure(area_);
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
