/*
 * Checks that a window asked for by its registered name comes back as the right dialog.
 * initTestCase fills the registry once, and each row then has Finestres::crea build one window,
 * whose class and title are compared.
 */
#include "FinestresColocacioTest.h"

#include "ServeisProva.h"
#include "app/Finestres.h"
#include "placement/FinestresColocacio.h"

#include <QDialog>
#include <QTest>
#include <memory>

void FinestresColocacioTest::initTestCase()
{
    RegistraFinestresColocacio();
}

void FinestresColocacioTest::menuNamesOpenTheCalculators_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("titol");
    QTest::addColumn<QString>("classe");
    QTest::newRow("prorata") << "frmProrrata"
                             << "Cálculo de prorratas"
                             << "frmProrrata";
    QTest::newRow("profit") << "frmProfit"
                            << "Cálculo de Profit Commission"
                            << "frmProfit";
    QTest::newRow("differences") << "frmCalculDiferencies"
                                 << "Cálculo de diferencias"
                                 << "frmCalculDiferencies";
}

// The names the main window's "&Utiles" entries, the contract window, the
// placement editor and the movement window open.
void FinestresColocacioTest::menuNamesOpenTheCalculators()
{
    QFETCH(QString, nom);
    QFETCH(QString, titol);
    QFETCH(QString, classe);
    ServeisProva s;
    // The unique_ptr owns the window, so each row deletes its own before the session `s` goes.
    std::unique_ptr<QWidget> w(Finestres::crea(nom, titol, s.sessio, nullptr));
    // The class name comes from the meta-object, so a window class without Q_OBJECT would report
    // its base's name here.
    QCOMPARE(QString(w->metaObject()->className()), classe);
    QVERIFY(qobject_cast<QDialog*>(w.get()));
    QCOMPARE(w->windowTitle(), titol);
}
