#include "frmBorderLiniesTest.h"

#include "ProvaBorders.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/frmBorder.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Bordereau 1 of the cedent 00001 (premiums, FQS, branch INC, no producer)
// and two movements it may gather.
void creaCandidats(Connexio& c)
{
    creaContractes(c);
    creaBorder(c, {1, "2024/1", QDate(2024, 5, 1)});
    creaMoviment(c, {.id = 1, .importMov = 1000, .posat = 400});
    creaMoviment(c, {.id = 2, .codi = ContracteCurt, .inici = QDate(2024, 4, 1)});
}

GraellaLinies* graella(QWidget& w)
{
    return w.findChild<GraellaLinies*>("grdMovis");
}

// The line rows of the grid, without the separator and the totals.
int linies(QWidget& w)
{
    return graella(w)->model()->rowCount() - 2;
}

// Answers the selection dialog, once it opens, with "Siguiente Paso".
void acceptaSeleccio()
{
    alObrirModal([](QWidget* d) { prem(*d, "cmbSeguent"); });
}

} // namespace

void frmBorderLiniesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Gathered while modifying, the lines show at once; the selection they were
// gathered by is locked and the bordereau can be verified and finalised.
void frmBorderLiniesTest::gatheredFromTheWindow()
{
    ProvaBorders p;
    creaCandidats(p.c());
    frmBorder w(p.sessio);
    prem(w, "cmbModificar");
    QVERIFY(w.findChild<QPushButton*>("cmbAfegirAux_0")->isEnabled());
    acceptaSeleccio();
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(linies(w), 2);
    const ModelLinies& m = *graella(w)->model();
    // By code: the two-letter origin sorts first.
    QCOMPARE(m.text(1, 3), Contracte);
    QCOMPARE(m.data(m.index(1, 15)).toString(), "600,00 €");
    QCOMPARE(m.data(m.index(3, 15)).toString(), "700,00 €");
    for (const char* c :
         {"cmbNavega_0", "cmbNavega_1", "cmbNavega_2", "comboFields_0", "comboFields_1"})
        QVERIFY2(!w.findChild<QWidget*>(c)->isEnabled(), c);
    for (const char* c : {"cmbFinalitzar", "cmbVerificar"})
        QVERIFY2(w.findChild<QWidget*>(c)->isEnabled(), c);
    // Gathering again with the same selection adds nothing.
    acceptaSeleccio();
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(linies(w), 2);
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 2);
}

// A branch typed and not saved would gather another branch's movements.
void frmBorderLiniesTest::unsavedSelectionRefused()
{
    ProvaBorders p;
    creaCandidats(p.c());
    frmBorder w(p.sessio);
    prem(w, "cmbModificar");
    escriuA(w, "txtFields_5", "VID");
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Antes de recoger movimientos ha de grabar los cambios del bordereau."});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 0);
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio::Cancellat);
}

void frmBorderLiniesTest::leavingTheDialogGathersNothing_data()
{
    QTest::addColumn<bool>("caixaTancar");
    QTest::newRow("exit button") << false;
    QTest::newRow("close box") << true;
}

void frmBorderLiniesTest::leavingTheDialogGathersNothing()
{
    QFETCH(bool, caixaTancar);
    ProvaBorders p;
    creaCandidats(p.c());
    frmBorder w(p.sessio);
    prem(w, "cmbModificar");
    ModelLinies* abans = graella(w)->model();
    alObrirModal([caixaTancar](QWidget* d) {
        if (caixaTancar)
            d->close();
        else
            prem(*d, "cmbSortir");
    });
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 0);
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio::Cancellat);
    QCOMPARE(graella(w)->model(), abans); // not even reloaded
    QVERIFY(w.findChild<QWidget*>("cmbNavega_0")->isEnabled());
}

void frmBorderLiniesTest::dialogChecks_data()
{
    QTest::addColumn<QString>("inici");
    QTest::addColumn<bool>("uno");
    QTest::addColumn<QString>("contracte");
    QTest::addColumn<QString>("missatge");
    QTest::addColumn<int>("recollides");
    QTest::newRow("no start date") << "" << false << ""
                                   << "Fecha incorrecta" << 0;
    QTest::newRow("impossible date") << "31022024" << false << ""
                                     << "Fecha incorrecta" << 0;
    QTest::newRow("'Uno' without a contract") << "01012024" << true << ""
                                              << "Contrato inexistente" << 0;
    QTest::newRow("no such contract") << "01012024" << true << "MAD-99"
                                      << "Contrato inexistente" << 0;
    QTest::newRow("a contract of another branch: accepted, nothing comes")
        << "01012024" << true << "MAD-01/0000003/24/01-FQS"
        << "" << 0;
    QTest::newRow("one contract") << "01012024" << true << ContracteCurt << "" << 1;
    QTest::newRow("the period, both ends included") << "01042024" << false << ""
                                                    << "" << 1;
}

// The checks in their order; a failed one keeps the dialog open with nothing
// written, and what it accepts narrows the candidates.
void frmBorderLiniesTest::dialogChecks()
{
    QFETCH(QString, inici);
    QFETCH(bool, uno);
    QFETCH(QString, contracte);
    QFETCH(QString, missatge);
    QFETCH(int, recollides);
    ProvaBorders p;
    creaCandidats(p.c());
    frmBorder w(p.sessio);
    prem(w, "cmbModificar");
    alObrirModal([&](QWidget* d) {
        QCOMPARE(d->windowTitle(), "Selección de movimientos");
        escriuA(*d, "mtxtFields_0", inici);
        escriuA(*d, "mtxtFields_1", "01042024");
        if (uno) prem(*d, "optFields_1");
        escriuA(*d, "txtFields_0", contracte);
        prem(*d, "cmbSeguent");
        QCOMPARE(d->isVisible(), !missatge.isEmpty());
        if (d->isVisible()) prem(*d, "cmbSortir");
    });
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), recollides);
    QCOMPARE(linies(w), recollides);
}

// Re-sorted, the grid keeps its model, shows the same number of lines and
// stays where it was.
void frmBorderLiniesTest::reSortKeepsThePlace()
{
    ProvaBorders p;
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    for (int id = 1; id <= 80; ++id)
        creaLinia(p.c(), 1, id);
    frmBorder w(p.sessio);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    GraellaLinies* g = graella(w);
    QTableView* mobil = g->mobil();
    g->setActual(40, 9);
    mobil->verticalScrollBar()->setValue(mobil->verticalScrollBar()->maximum() / 2);
    mobil->horizontalScrollBar()->setValue(1);
    const int dalt = mobil->verticalScrollBar()->value();
    QVERIFY(dalt > 0);
    ModelLinies* abans = g->model();
    w.findChild<QComboBox*>("comboFields_3")->setCurrentText("Nº Gral.");
    QCOMPARE(g->model(), abans);
    QCOMPARE(g->filaActual(), 40);
    QCOMPARE(g->columnaActual(), 9);
    QCOMPARE(mobil->verticalScrollBar()->value(), dalt);
    QCOMPARE(mobil->horizontalScrollBar()->value(), 1);
    // The frozen columns scroll down with the rest.
    QCOMPARE(g->fixa()->verticalScrollBar()->value(), dalt);
}

// "Ampliada" shows the received amounts and differences beside the expected
// ones; the original amounts never show; contents stay.
void frmBorderLiniesTest::viewsChangeOnlyWidths()
{
    ProvaBorders p;
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    creaLinia(p.c(), 1, 1);
    frmBorder w(p.sessio);
    GraellaLinies* g = graella(w);
    const ModelLinies* model = g->model();
    const auto visibles = [g] {
        QList<int> out;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->fixa()->isColumnHidden(c) || !g->mobil()->isColumnHidden(c)) out << c;
        return out;
    };
    const QList<int> identificadors = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const QList<int> esperats = {15, 19, 23, 27, 31, 35};
    QCOMPARE(visibles(), identificadors + esperats);
    prem(w, "optVista_1");
    QList<int> ampliada = identificadors;
    for (int k = 0; k < 24; ++k)
        if (k % 4 != 0) ampliada << 14 + k;
    QCOMPARE(visibles(), ampliada);
    QCOMPARE(g->model(), model);
    // As wide as the expected amounts beside it, as the design has them.
    QCOMPARE(g->mobil()->columnWidth(16), g->mobil()->columnWidth(15));
}

// From the lines' last cell Tab goes on to the window's next control, and
// from their first Shift+Tab to the one before: the keyboard is not held in
// the grid.
void frmBorderLiniesTest::tabLeavesTheLinesAtEitherEnd()
{
    ProvaBorders p;
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    for (int id = 1; id <= 2; ++id)
        creaLinia(p.c(), 1, id);
    frmBorder w(p.sessio);
    QVERIFY(mostraActiva(w));
    GraellaLinies* g = graella(w);
    QTableView* mobil = g->mobil();
    const int darrera = g->model()->columnCount() - 1;
    for (const auto& [fila, columna, tecla] :
         {std::tuple{linies(w) + 1, darrera, Qt::Key_Tab}, std::tuple{0, 0, Qt::Key_Backtab}}) {
        mobil->setFocus(Qt::TabFocusReason);
        g->setActual(fila, columna);
        QTest::keyClick(mobil, tecla);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!g->isAncestorOf(focus), qPrintable(focus->objectName()));
    }
}
