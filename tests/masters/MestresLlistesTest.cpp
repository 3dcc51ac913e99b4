/*
 * Opens maintenance windows by name, as the main menu does, and follows their list and search
 * buttons. Both buttons open modal windows, so the answer has to be scheduled before the press,
 * which premIRespon takes care of. Each row of data brings its own table contents, and the same
 * steps then run on every window.
 */
#include "MestresLlistesTest.h"

#include "ProvaMestres.h"
#include "app/FinestraManteniment.h"
#include "app/Finestres.h"
#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "masters/FinestresMestres.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Presses the button and answers the modal window it opens; the name of the
// window answered, "" when none opened.
QString premIRespon(QWidget& w, const char* boto, std::function<void(QWidget*)> resposta)
{
    QString obert;
    // Scheduled before the press because the press does not return while the modal window is open;
    // the timer fires inside that window's own event loop.
    QTimer::singleShot(0, qApp, [&obert, resposta] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            obert = modal->objectName();
            // The answer runs while the window is still open, so it can read its widgets; closing
            // it afterwards lets the press return.
            resposta(modal);
            modal->close();
        }
    });
    prem(w, boto);
    return obert;
}

} // namespace

void MestresLlistesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void MestresLlistesTest::openedByNameListedAndSearched_data()
{
    // Window name, its title, the rest of an INSERT with two rows coded 1 and 2, the box to focus
    // and the column that the search should receive.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("titol");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("camp");
    QTest::newRow("sub-agents") << "frmSubAge"
                                << "SubAgentes"
                                << "SubAgents (CodiSubAgent, NomBreu) VALUES (1, 'UNO'), (2, 'DOS')"
                                << "txtFields_3"
                                << "NomBreu";
    QTest::newRow("clauses") << "frmClausules"
                             << "Cláusulas"
                             << "Clausules (CodiClausula, Descripcio) VALUES (1, 'Una'), (2, 'Dos')"
                             << "txtFields_1"
                             << "Descripcio";
    QTest::newRow("dictionary") << "frmDiccionari"
                                << "Definición de diccionario"
                                << "DiccionariDefinicio (CodiConcepte, Descripcio)"
                                   " VALUES (1, 'Zona'), (2, 'Sector')"
                                << "txtFields_2"
                                << "LlistaElements";
}

// The main menu's windows by name: the list leaves the window on the chosen
// row, and the search looks in the box that last had the focus.
void MestresLlistesTest::openedByNameListedAndSearched()
{
    QFETCH(QString, nom);
    QFETCH(QString, titol);
    QFETCH(QString, files);
    QFETCH(QString, caixa);
    QFETCH(QString, camp);
    ProvaMestres p;
    p.executa({"INSERT INTO " + files});
    // The names have to be registered before a window can be created from one.
    RegistraFinestresMestres();
    std::unique_ptr<QWidget> w(Finestres::crea(nom, {}, p.sessio, nullptr));
    QVERIFY(qobject_cast<FinestraManteniment*>(w.get()));
    QCOMPARE(w->windowTitle(), titol);
    w->show();
    // The window opens on the first row, so the 2 expected later can only come from the list.
    QCOMPARE(textDe(*w, "txtFields_0"), "1");

    const QString llista = premIRespon(*w, "cmbLlista", [](QWidget* modal) {
        auto* grid = modal->findChild<QTableView*>("grdLlista");
        QCOMPARE(grid->model()->rowCount(), 2);
        // Row 1 is the second one, with code 2. The click goes to the viewport, which is the
        // widget that receives a table view's mouse events.
        const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(llista, "frmLlista");
    QCOMPARE(textDe(*w, "txtFields_0"), "2");

    // The focus event is sent directly, so the test does not depend on the desktop activating the
    // window.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w->findChild<QWidget*>(caixa), &entrada);
    QString cercat;
    premIRespon(*w, "cmbCercar", [&cercat](QWidget* modal) {
        // Any other window, or none, leaves the text empty and the comparison below fails.
        if (auto* cerca = qobject_cast<frmCercar*>(modal)) cercat = cerca->NomCamp;
    });
    QCOMPARE(cercat, camp);
}
