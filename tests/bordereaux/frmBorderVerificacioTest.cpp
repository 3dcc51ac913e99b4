/*
 * Drives the bordereau window through its buttons and grid cells, then checks the marks in the
 * grid, the dialogs recorded and the rows stored. A test first stores bordereau 1 with two
 * gathered lines and only then builds the window, so that its load finds them. The grid orders
 * lines by contract code: row 0 is movement 2 and row 1 is movement 1. Answers to dialogs are
 * queued before the action that asks for them, and are used up in that order.
 */
#include "frmBorderVerificacioTest.h"

#include "ProvaBorders.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/RecollidaLinies.h"
#include "bordereaux/frmBorder.h"
#include "db/Import.h"
#include "foundation/FiltreSeleccio.h"

#include <QBrush>
#include <QTableView>
#include <QTest>

namespace {

// Bordereau 1 with two lines: movement 1 (1000,00 with 400,00 posted, by
// code second) and movement 2 (100,00, of the two-letter origin, first).
void creaBorderAmbLinies(ProvaBorders& p)
{
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    // 1000 less the 400 already posted leaves 600 for the line. receivedAmountStated relies on
    // that figure: typing 550 there gives a difference of -50.
    creaMoviment(p.c(), {.id = 1, .importMov = 1000, .posat = 400});
    creaMoviment(p.c(), {.id = 2, .codi = ContracteCurt});
    // QVERIFY returns from the function it stands in, here the helper. A failed gathering is
    // recorded as a failure, but the calling test still goes on with its next line.
    QVERIFY(RecullLinies(p.sessio, {1, "P", "FQS", "INC", "00001", " "}, FiltreSeleccio()));
}

// Looks the grid up again on each call, so a check made after a reload does not read through a
// pointer kept from before. The window must hold a grid of this name, as the result is
// dereferenced directly.
ModelLinies& model(QWidget& w)
{
    return *w.findChild<GraellaLinies*>("grdMovis")->model();
}

// Column 2 holds the mark: empty for a plain line, "X" for a marked one, "V" for a verified one.
// Tests join two rows' marks to compare them at once.
QString marca(QWidget& w, int fila)
{
    return model(w).data(model(w).index(fila, 2)).toString();
}

// The columns used below are 6 for the line number, 16 for the received amount, 20 for the
// cedent's commission and 32 for the reinsurer's.
void dobleClic(QWidget& w, int fila, int columna)
{
    dobleClicLinia(w, "grdMovis", fila, columna);
}

// The window shown, modifying bordereau 1 in the wide view.
void modifica(frmBorder& w)
{
    prem(w, "optVista_1");
    // The window is really shown because some tests ask isVisible(), which is false for a child of
    // a hidden window.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    prem(w, "cmbModificar");
    QCOMPARE(w.mode(), int(ModeModificar));
}

// Counts in the database, not in the grid, so it tells what was stored whatever the window shows.
qint64 verificades(ProvaBorders& p)
{
    return p.compta("SELECT count(*) FROM BordersMoviments WHERE Verificat <> 0");
}

} // namespace

// Qt Test runs this once before the other slots, and runs none of them if it fails or skips.
void frmBorderVerificacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Every line marked and verified, the bordereau is finalised and shows closed.
void frmBorderVerificacioTest::markAllVerifyAndFinalise()
{
    ProvaBorders p;
    creaBorderAmbLinies(p);
    frmBorder w(p.sessio);
    modifica(w);
    prem(w, "cmbSelTots_0");
    QCOMPARE(marca(w, 0) + marca(w, 1), "XX");
    prem(w, "cmbSelCap_0");
    QCOMPARE(marca(w, 0) + marca(w, 1), "");
    // Marked again because the button before it cleared both lines, and verifying works on the
    // marked ones.
    prem(w, "cmbSelTots_0");
    prem(w, "cmbVerificar");
    QCOMPARE(verificades(p), 2);
    QCOMPARE(marca(w, 0) + marca(w, 1), "VV");
    // Grey is the background of a verified line's amount; numberCellMarksOrUnverifies expects
    // green once the line is no longer verified.
    QCOMPARE(model(w).data(model(w).index(0, 16), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(192, 192, 192));
    // Queued before the press, because the question is asked and answered while the button is
    // being handled.
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbFinalitzar");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Recuerde que después de realizar esta operación ya no podrá modificar "
                         "el bordereau.\n¿Seguro que quiere finalizar el bordereau?"});
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Pregunta);
    QVERIFY(w.navegant());
    QVERIFY(w.findChild<QWidget*>("lblFields_3")->isVisible());
    QVERIFY(!w.findChild<QWidget*>("cmbFinalitzar")->isVisible());
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE Finalitzat <> 0"), 1);
    // Finalising stores the bordereau's amount in its header, and it must equal the grid's total
    // of received amounts, total(2).
    QCOMPARE(Import::deValor(p.valor("SELECT ImportBorder FROM Borders")),
             model(w).totals().total(2));
}

// "Nº" toggles a line's mark; on a verified line it un-verifies it at once.
void frmBorderVerificacioTest::numberCellMarksOrUnverifies()
{
    ProvaBorders p;
    creaBorderAmbLinies(p);
    // Written before the window is built, so that row 1 loads already verified.
    p.executa("UPDATE BordersMoviments SET Verificat = 1 WHERE idMED = 1");
    frmBorder w(p.sessio);
    modifica(w);
    dobleClic(w, 0, 6);
    QCOMPARE(marca(w, 0), "X");
    dobleClic(w, 0, 6);
    QCOMPARE(marca(w, 0), "");
    // A third double click leaves row 0 marked, so the later check can tell whether un-verifying
    // row 1 disturbed it.
    dobleClic(w, 0, 6);
    QCOMPARE(marca(w, 1), "V");
    dobleClic(w, 1, 6);
    QCOMPARE(verificades(p), 0);
    // Changing one line keeps the marks of the others.
    QCOMPARE(marca(w, 0) + marca(w, 1), "X");
    QCOMPARE(model(w).data(model(w).index(1, 16), Qt::BackgroundRole).value<QBrush>().color(),
             QColor(128, 255, 128));
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// A received amount typed over the one the line holds: the difference and
// the totals follow; a verified line refuses it.
void frmBorderVerificacioTest::receivedAmountStated()
{
    ProvaBorders p;
    creaBorderAmbLinies(p);
    frmBorder w(p.sessio);
    modifica(w);
    // Taken before the edit, as the later check compares the new total with this one.
    const Import total = model(w).totals().total(2);
    p.dialegs.entrades.enqueue(QString("550"));
    dobleClic(w, 1, 16);
    QCOMPARE(p.dialegs.texts(), QStringList{"Nuevo Importe Bordereau"});
    QCOMPARE(p.dialegs.missatges.first().titol, "Dovrel");
    QCOMPARE(p.valor("SELECT IBDiferencia FROM BordersMoviments WHERE idMED = 1").toDouble(),
             -50.0);
    // 5000 cents are 50,00: the received total drops from its old value by that much, and the
    // total of differences, zero until now, becomes -50,00.
    QCOMPARE(model(w).totals().total(2), total - Import::deCentims(5000));
    QCOMPARE(model(w).totals().total(3), -Import::deCentims(5000));
    QCOMPARE(model(w).data(model(w).index(1, 17), Qt::ForegroundRole).value<QBrush>().color(),
             QColor(Qt::red));
    // Left unchanged: cancelled, or an answer that is no number, which is
    // refused by name.
    p.dialegs.neteja();
    // The empty answer stands for a cancelled dialog and goes to column 20; "abc" goes to column
    // 32. Only the second adds a refusal after its prompt, which makes three texts in all.
    p.dialegs.entrades.enqueue(std::nullopt);
    p.dialegs.entrades.enqueue(QString("abc"));
    dobleClic(w, 1, 20);
    dobleClic(w, 1, 32);
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Nueva comisión de la cedente", "Nueva comisión a la reaseguradora",
                          "El valor «abc» no es un número válido"}));
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE RCDiferencia <> 0 OR "
                      "RRDiferencia <> 0"),
             0);
    p.dialegs.neteja();
    p.executa("UPDATE BordersMoviments SET Verificat = 1");
    prem(w, "cmbVerificar"); // reloads
    dobleClic(w, 1, 16);
    // The refusal is the only text, so a verified line is turned down before any amount is asked
    // for.
    QCOMPARE(p.dialegs.texts(),
             QStringList{"No se puede modificar una fila ya marcada como verificada"});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
}

// A line whose amount was just changed is no longer marked, so that "V"
// does not verify it unseen; the other line keeps its mark.
void frmBorderVerificacioTest::editedLineLosesItsMark()
{
    ProvaBorders p;
    creaBorderAmbLinies(p);
    frmBorder w(p.sessio);
    modifica(w);
    prem(w, "cmbSelTots_0");
    p.dialegs.entrades.enqueue(QString("550"));
    dobleClic(w, 1, 16);
    // The bar keeps the rows apart: "X|" can only mean that row 0 is marked and row 1 is not.
    QCOMPARE(marca(w, 0) + '|' + marca(w, 1), "X|");
    prem(w, "cmbVerificar");
    QCOMPARE(verificades(p), 1);
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE Verificat = 0 AND "
                      "ImportBorder = 550"),
             1);
}

// Deleting takes only the marked lines, and only after a yes. The mark outlives a refused
// question, so the second press needs no new double click.
void frmBorderVerificacioTest::markedLinesDeleted()
{
    ProvaBorders p;
    creaBorderAmbLinies(p);
    frmBorder w(p.sessio);
    modifica(w);
    dobleClic(w, 0, 6);
    p.dialegs.respostes.enqueue(Dialegs::No);
    prem(w, "cmbBorrarAux_0");
    QCOMPARE(
        p.dialegs.texts(),
        QStringList{"¿Seguro que quieres borrar todos los movimientos de bordereaux marcados?"});
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 2);
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrarAux_0");
    QCOMPARE(ids(p.c(), "SELECT idMED FROM BordersMoviments"), "1");
    // One line is left, followed by the separator and the totals row.
    QCOMPARE(model(w).rowCount(), 3);
}

void frmBorderVerificacioTest::finaliseRefused_data()
{
    QTest::addColumn<bool>("totesVerificades");
    QTest::addColumn<QString>("referencia"); // typed, not saved
    QTest::addColumn<QString>("missatge");
    // Movement 1 is verified and movement 2 is not, so a single pending line is enough to refuse.
    QTest::newRow("a line not verified") << false << QString() << MissatgeNoVerificades;
    // Here both lines are verified, which leaves the typed reference as the only reason to refuse.
    QTest::newRow("unsaved header changes")
        << true << "Cambiada"
        << "Antes de finalizar ha de grabar los cambios del bordereau.";
}

void frmBorderVerificacioTest::finaliseRefused()
{
    QFETCH(bool, totesVerificades);
    QFETCH(QString, referencia);
    QFETCH(QString, missatge);
    ProvaBorders p;
    creaBorderAmbLinies(p);
    p.executa(totesVerificades ? "UPDATE BordersMoviments SET Verificat = 1"
                               : "UPDATE BordersMoviments SET Verificat = 1 WHERE idMED = 1");
    frmBorder w(p.sessio);
    modifica(w);
    if (!referencia.isEmpty()) escriuA(w, "txtFields_0", referencia);
    prem(w, "cmbFinalitzar");
    // No answer is queued and the refusal is the only text: the checks come before the question
    // that confirms the operation.
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE Finalitzat <> 0"), 0);
    // A refusal must leave the movements untouched too, so none may have been given a bordereau
    // date.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE DataBordereaux IS "
                      "NOT NULL"),
             0);
    QVERIFY(w.findChild<QWidget*>("cmbFinalitzar")->isVisible());
    QCOMPARE(w.mode(), int(ModeModificar));
}

// The same double clicks that mark a line or ask for an amount do nothing until "cmbModificar" is
// pressed: no mark, no dialog.
void frmBorderVerificacioTest::nothingWhileBrowsing()
{
    ProvaBorders p;
    creaBorderAmbLinies(p);
    frmBorder w(p.sessio);
    prem(w, "optVista_1");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dobleClic(w, 0, 6);
    dobleClic(w, 0, 16);
    QCOMPARE(marca(w, 0), "");
    QCOMPARE(p.dialegs.texts(), QStringList());
}
