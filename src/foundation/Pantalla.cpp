/*
 * Sets what a form lets the user do, finding its controls by object name and skipping names the
 * form lacks. ActivaBotonsMode switches the buttons by mode and permission letter;
 * AplicaPermisEdicio turns the letter into a mode, which BloquejaControls applies to the child
 * controls one by one through BloquejaControl. The rest serves windows in general: centring,
 * maximizing, the busy cursor, repainting and an exit button.
 */
#include "Pantalla.h"

#include "db/Binder.h"
#include "db/Controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

namespace {

void setEnabled(QWidget* form, const char* name, bool on)
{
    if (auto* w = form->findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(on);
}

void setArrayEnabled(QWidget* form, const char* name, bool on)
{
    for (QWidget* w : MembresArray(form, QString::fromLatin1(name)))
        w->setEnabled(on);
}

void setVisible(QWidget* form, const char* name, bool on)
{
    if (auto* w = form->findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(on);
}

// The line edit inside a combo or a spin box belongs to that control.
bool isPartOfAnother(const QWidget* w)
{
    // Looks only at the direct parent. Without this test BloquejaControls would set the inner
    // editor read-only and recolour it apart from the control that owns it.
    const QWidget* p = w->parentWidget();
    return qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p);
}

} // namespace

QString NomControl(QAnyStringView nom, int i)
{
    // "cmbNavega" and 2 give "cmbNavega_2", the name MembresArray looks for.
    return nom.toString() + u'_' + QString::number(i);
}

QList<QWidget*> MembresArray(QWidget* form, const QString& nom)
{
    QList<QWidget*> out;
    // Counts from 0 and ends at the first missing index, so a widget's place in the list is its
    // index; with _0, _1 and _3 in the form, _3 is left out.
    for (int i = 0;; ++i) {
        auto* w = form->findChild<QWidget*>(NomControl(nom, i));
        if (!w) return out;
        out << w;
    }
}

void PosaConsell(QWidget* boto, const QString& consell)
{
    const auto* b = qobject_cast<const QAbstractButton*>(boto);
    // The shortcut is read now, so it has to be set before this call to appear in the tip.
    const QKeySequence tecla = b ? b->shortcut() : QKeySequence();
    boto->setToolTip(tecla.isEmpty()
                         ? consell
                         : consell + " (" + tecla.toString(QKeySequence::NativeText) + ')');
}

void ActivaBotonsMode(QWidget* form, int mode, const QString& lletra)
{
    const bool browsing = mode == ModeConsulta;
    for (const char* name : {"cmbPrimer", "cmbAnterior", "cmbSeguent", "cmbDarrer", "cmbCercar",
                             "cmbLlista", "cmbImprimir"})
        setEnabled(form, name, browsing);
    setEnabled(form, "cmbSortir", true);
    // Changing records takes both browsing mode and the letter "E"; any other letter leaves these
    // buttons disabled.
    const bool write = browsing && lletra == "E";
    for (const char* name : {"cmbBorrar", "cmbAfegir", "cmbModificar", "cmbDuplicar"})
        setEnabled(form, name, write);
    setEnabled(form, "cmbGravar", !browsing);
    if (auto* exit = form->findChild<QWidget*>("cmbSortir"))
        PosaConsell(exit, browsing ? "Salir de la pantalla" : "No grabar los cambios");
    setArrayEnabled(form, "cmbNavega", !browsing);
    setArrayEnabled(form, "cmbTaula", !browsing);
    // Narrower than the arrays above: these need ModeModificar itself, not just any mode other
    // than browsing.
    for (const char* name :
         {"cmbAfegirAux", "cmbBorrarAux", "cmbSelCap", "cmbSelTots", "cmbDuplicarAux"})
        setArrayEnabled(form, name, mode == ModeModificar);
}

namespace {

// A locked box takes the colour the platform gives read-only boxes, so that the
// user sees before typing that typing is ignored.
template <class Box> void bloquejaText(Box* box, bool locked)
{
    box->setReadOnly(locked);
    // Taken from the application's palette for this kind of widget, not from the box's own, which
    // an earlier lock may have coloured; so unlocking brings the usual base colour back.
    const QPalette general = QApplication::palette(box);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, general.color(locked ? QPalette::Window : QPalette::Base));
    box->setPalette(p);
}

} // namespace

void MaximitzaEnActivar(QWidget* form)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // The property marks a subwindow already connected, so repeated calls do not pile up
    // connections. A form that does not stand in a subwindow is left alone.
    if (!sub || sub->property("maximitzaEnActivar").toBool()) return;
    sub->setProperty("maximitzaEnActivar", true);
    QObject::connect(sub, &QMdiSubWindow::aboutToActivate, sub, &QWidget::showMaximized);
    sub->showMaximized();
}

void BloquejaControl(QWidget* w, bool locked)
{
    // Tested before the general box types, so a date field is disabled as a whole whatever it
    // derives from. Text boxes turn read-only instead, which still lets their text be selected;
    // combos, check boxes and radio buttons have no such state and are disabled. Other widgets,
    // such as push buttons, keep their state.
    if (auto* date = qobject_cast<CampData*>(w))
        date->setEnabled(!locked);
    else if (auto* le = qobject_cast<QLineEdit*>(w))
        bloquejaText(le, locked);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        bloquejaText(pt, locked);
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        bloquejaText(te, locked);
    else if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
             qobject_cast<QRadioButton*>(w))
        w->setEnabled(!locked);
}

void BloquejaControls(QWidget* form, int mode)
{
    const bool locked = mode == ModeConsulta;
    // Reaches nested children too, and outside ModeConsulta it unlocks every control it handles: a
    // form that keeps one locked by itself must lock it again afterwards.
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!isPartOfAnother(w)) BloquejaControl(w, locked);
}

void AplicaPermisEdicio(QWidget* form, const QString& lletra)
{
    const bool write = lletra == "E";
    for (const char* name : {"Aceptar", "Altas", "Borrar", "Altas2", "Borrar2"})
        setVisible(form, name, write);
    setVisible(form, "Cancelar", true);
    BloquejaControls(form, write ? ModeModificar : ModeConsulta);
}

void DescartaCanvis(QWidget* form)
{
    for (Binder* b : form->findChildren<Binder*>())
        b->DescartaCanvis();
}

namespace {

void centra(QWidget* form)
{
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Measured on the whole screen, offset by its origin: a form 800 wide on a screen 1920 wide
    // that starts at x 1920 goes to 1920 + 1120 / 2 = 2480.
    form->move(area.x() + (area.width() - form->width()) / 2,
               area.y() + (area.height() - form->height()) / 2);
}

// Centres a window once, when it shows: only then has it the size its
// layout gives it.
class CentraEnMostrar : public QObject {
public:
    explicit CentraEnMostrar(QWidget* form)
        : QObject(form)
        , form_(form)
    {
        setObjectName(QStringLiteral("centraEnMostrar"));
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_ && event->type() == QEvent::Show) {
            centra(form_);
            // The filter comes off at once so that later shows leave the window where the user put
            // it; deletion waits for the event loop because this object is still running its own
            // method.
            form_->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* form_;
};

} // namespace

void CentraFormulari(QWidget* form)
{
    // A visible window already has its size, so it can be moved at once.
    if (form->isVisible())
        centra(form);
    else if (!form->findChild<CentraEnMostrar*>(QString(), Qt::FindDirectChildrenOnly))
        new CentraEnMostrar(form);
}

PunterOcupat::PunterOcupat()
{
    // A program without a graphical application has no cursor to change. Override cursors stack,
    // so objects may nest: each destructor takes off one, and the pointer returns to normal after
    // the outermost.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

PunterOcupat::~PunterOcupat()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void Repinta()
{
    // Handles pending events, paints among them, but holds back the user's clicks and keys until
    // later. Timers and other events may still run inside this call, so the caller's state must be
    // consistent first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QPushButton* BotoSalida(QWidget* form)
{
    auto* b = new QPushButton(form->style()->standardIcon(QStyle::SP_DialogCloseButton), {}, form);
    b->setObjectName("Salida");
    b->setToolTip("Salir");
    b->setIconSize(QSize(32, 32));
    // Hidden explicitly, so showing the form does not show it: the caller has to place it, connect
    // it and show it. The form owns it.
    b->hide();
    return b;
}
