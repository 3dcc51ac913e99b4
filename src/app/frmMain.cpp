#include "frmMain.h"

#include "app/frmLogos.h"
#include "app/CopiaSeguretat.h"
#include "foundation/Sessio.h"
#include "foundation/TipusContractes.h"
#include "platform/Dialegs.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

frmMain::frmMain(Sessio& sessio, QWidget* parent)
    : QMainWindow(parent)
    , sessio_(sessio)
{
    setObjectName("frmMain");
    setWindowTitle("Dovrel (" + sessio.CodiUsuariActual + ")");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(mdi_);
    logos_ = new frmLogos(sessio, mdi_->viewport());
    mdi_->viewport()->installEventFilter(this);
    connect(logos_, &frmLogos::demanaAbout, this,
            [this] { obreModal("frmAbout", "Acerca de Dovrel", {}); });
    creaMenus();
    creaBarraEines();
    aplicaDrets();
    resize(1024, 768);
}

bool frmMain::ContracteObert(const QString& tipus) const
{
    return finestraContracte(tipus);
}

QMdiSubWindow* frmMain::finestraContracte(const QString& tipus) const
{
    return fillObert([&tipus](const QWidget* w) {
        return w->objectName() == "frmCapcalera" &&
               w->property("TipusContracte").toString() == tipus;
    });
}

QMdiSubWindow* frmMain::fillObert(const std::function<bool(const QWidget*)>& es) const
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && es(sub->widget())) return sub;
    return nullptr;
}

void frmMain::obreModal(const QString& nom, const QString& titol, const CampsFinestra& camps)
{
    QWidget* w = Finestres::crea(nom, titol, sessio_, this, camps);
    if (!w->isWindow()) w->setWindowFlags(Qt::Dialog);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
}

void frmMain::obreFill(const QString& nom, const QString& titol, const CampsFinestra& camps)
{
    obreFill(
        nom, [&] { return Finestres::crea(nom, titol, sessio_, nullptr, camps); },
        [&](QWidget& w) { Finestres::posaCamps(w, nom, camps); });
}

void frmMain::obreFill(const QString& nom, const std::function<QWidget*()>& crea,
                       const std::function<void(QWidget&)>& posa)
{
    QMdiSubWindow* sub = fillObert([&nom](const QWidget* w) { return w->objectName() == nom; });
    if (!sub) sub = afegeixFill(crea());
    posa(*sub->widget());
    sub->show();
    mdi_->setActiveSubWindow(sub);
}

void frmMain::afegeixAltreFill(QWidget* finestra)
{
    QMdiSubWindow* sub = afegeixFill(finestra);
    sub->show();
    mdi_->setActiveSubWindow(sub);
}

// One window per contract type: the type's window is brought forward while it is open.
void frmMain::obreContracte(const QString& tipus)
{
    QMdiSubWindow* sub = finestraContracte(tipus);
    if (!sub)
        sub = afegeixFill(Finestres::crea("frmCapcalera", TitolContracte(tipus), sessio_, nullptr,
                                          {{"TipusContracte", tipus}}));
    sub->show();
    mdi_->setActiveSubWindow(sub);
}

// The frame goes when the window inside it closes itself.
QMdiSubWindow* frmMain::afegeixFill(QWidget* w)
{
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(sub, &QWidget::windowTitleChanged, this, &frmMain::llistaFinestres);
    connect(sub, &QObject::destroyed, this, &frmMain::llistaFinestres, Qt::QueuedConnection);
    if (auto* dialeg = qobject_cast<QDialog*>(w))
        connect(dialeg, &QDialog::finished, sub, &QWidget::close);
    else
        w->installEventFilter(this);
    return sub;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) {
        logos_->setGeometry(mdi_->viewport()->rect());
        logos_->lower();
    } else if (event->type() == QEvent::Close) {
        // Whether the window let itself close is known only once the event is done.
        auto* w = static_cast<QWidget*>(watched);
        QMetaObject::invokeMethod(
            this,
            [w = QPointer<QWidget>(w)] {
                auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
                if (sub && w->isHidden() && sub->isVisible()) sub->close();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::obreInformes()
{
    const QString programa = sessio_.config.CamiAccess.trimmed();
    if (programa.isEmpty()) return;
    if (!sessio_.llancador.executa(programa, {sessio_.NomMDB}))
        sessio_.dialegs.error("No se puede ejecutar el programa de informes:\r\n" + programa);
}

void frmMain::copiaSeguretat()
{
    const QString proposta = QDir::home().filePath(
        "Copia Dovrel " + sessio_.rellotge.avui().toString(Qt::ISODate) + ".db");
    const QString desti = sessio_.dialegs.desaFitxer("Copia de seguridad", proposta,
                                                     "Archivos de base de datos (*.db)");
    if (desti.isEmpty()) return;
    if (const Result<> copia = CopiaSeguretatMDB(sessio_.connexio(), desti); !copia)
        sessio_.dialegs.missatge(copia.failure().message(), Dialegs::Icona::Error);
    else
        sessio_.dialegs.missatge("Copia de seguridad finalizada correctamente",
                                 Dialegs::Icona::Informacio);
}

// The window list follows the child windows as they open, close, change
// caption or come forward, so that it is ready whenever the menu opens.
void frmMain::vigilaFinestres(QMenu* menu)
{
    finestres_ = menu;
    connect(menu, &QMenu::aboutToShow, this, &frmMain::llistaFinestres);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &frmMain::llistaFinestres);
}

void frmMain::llistaFinestres()
{
    delete finestres_->findChild<QActionGroup*>();
    finestres_->clear();
    auto* grup = new QActionGroup(finestres_);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (sub->isHidden()) continue;
        QString titol = sub->windowTitle();
        QAction* a = finestres_->addAction(titol.replace('&', "&&"));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        a->setActionGroup(grup);
        // Later: the activation rebuilds this list, the action that asked for it included.
        connect(
            a, &QAction::triggered, sub, [this, sub] { mdi_->setActiveSubWindow(sub); },
            Qt::QueuedConnection);
    }
}

// The program ends only once every window has let itself close.
void frmMain::closeEvent(QCloseEvent* event)
{
    if (!tancaFinestres()) {
        event->ignore();
        return;
    }
    sessio_.ConnexioBD.reset();
    QMainWindow::closeEvent(event);
}

// Each window is closed as its own close button closes it, so that one holding
// an edit asks whether to save it; the first that stays open (the user
// cancelled, or its save failed) is brought forward and stops the rest. The
// windows closed go at once: none may outlive the connection.
bool frmMain::tancaFinestres()
{
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->close()) {
            mdi_->setActiveSubWindow(sub);
            return false;
        }
        delete sub;
    }
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow()) continue;
        if (w->isVisible() && !w->close()) {
            w->activateWindow();
            return false;
        }
        delete w;
    }
    return true;
}
