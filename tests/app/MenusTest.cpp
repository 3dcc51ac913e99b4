#include "MenusTest.h"

#include "ProvaMarc.h"
#include "ProvaMides.h"
#include "app/frmMain.h"
#include "program/RegistraFinestres.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// The entries that open no window: the exit, the reports program (none is
// set) and the backup's file dialog (answered with no file).
const QStringList SenseFinestra = {"mnuFileSortir", "mnuDocInformes", "mnuUtilsBackup"};

// Every entry of the menu bar, submenus included, the window list aside:
// whatever entry the main window gains is tried too.
QList<QAction*> entrades(const QList<QAction*>& accions)
{
    QList<QAction*> out;
    for (QAction* a : accions) {
        if (QMenu* menu = a->menu())
            out << (menu->objectName() == "mnuFinestra" ? QList<QAction*>()
                                                        : entrades(menu->actions()));
        else if (!a->isSeparator())
            out << a;
    }
    return out;
}

// The stand-in of a window nobody registered tells it in a label of its own.
bool esPendent(const QWidget* w)
{
    return w->findChild<QLabel*>("lblPendent") != nullptr;
}

} // namespace

void MenusTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestres();
}

// Registered as the program registers them, every entry of the main menu
// opens its own window, modal or child, whose title shows whole; none opens
// the stand-in of a window that is not there.
void MenusTest::everyEntryOpensAWindowOfItsOwn()
{
    ProvaMarc p;
    frmMain w(p.sessio);
    w.show();
    const QList<QAction*> provades = entrades(w.menuBar()->actions());
    QVERIFY(provades.size() > 40);
    QStringList pendents, titols;
    for (QAction* entrada : std::as_const(provades)) {
        const QString nom = entrada->objectName();
        if (SenseFinestra.contains(nom)) continue;
        QStringList obertes;
        // A window shown modally is looked at once the entry has shown it,
        // or from within its own loop when the entry waits for it.
        const auto mira = [&](QWidget& finestra) {
            obertes << finestra.windowTitle();
            if (esPendent(&finestra)) pendents << nom;
            titols << TitolRetallat(finestra);
        };
        QTimer::singleShot(0, &w, [&mira] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                mira(*modal);
                modal->close();
            }
        });
        entrada->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->isVisible()) mira(*sub);
        w.mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!obertes.isEmpty(), qPrintable(nom + " opened no window"));
    }
    QVERIFY2(pendents.isEmpty(), qPrintable("not available: " + pendents.join(", ")));
    QVERIFY2(titols.isEmpty(), qPrintable(titols.join("; ")));
    QVERIFY2(p.dialegs.missatges.isEmpty(), qPrintable(p.dialegs.texts().join("; ")));
}
