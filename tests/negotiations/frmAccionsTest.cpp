/*
 * Drives the agenda window through clicks and typing and reads its grid back as text. Each test
 * builds its own ProvaNegociacions, whose session, recorded dialogs and database the window uses;
 * most fill it with the five rows of creaAgenda and hold the window in an Agenda. Expected lists
 * are the subjects in displayed order, so one comparison checks both the filter and the sort.
 * Modal editors are handled by a callback that has to be registered before the click that opens
 * them.
 */
#include "frmAccionsTest.h"

#include "ProvaNegociacions.h"
#include "app/frmMain.h"
#include "contracts/FitxaContracte.h"
#include "db/RowSet.h"
#include "negotiations/FinestresNegociacions.h"
#include "negotiations/frmAccio.h"
#include "negotiations/frmAccions.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Takes day, month, year, the reverse of QDate's constructor. The default hour of ten keeps the
// rows away from midnight, which the date limit cases depend on.
QDateTime moment(int dia, int mes, int any, int hora = 10)
{
    return QDateTime(QDate(any, mes, dia), QTime(hora, 0));
}

// Four contract actions: two pending on contract A, one finished on B, one
// pending of the office's own dated before the agenda's first day, and one
// of manager 8 and kind 2 on 31/12/2024 at ten.
void creaAgenda(ProvaNegociacions& p)
{
    InsereixAccio(p, {ContracteA, 1, moment(1, 5, 2024), true, 7, 1, "Cotización"});
    InsereixAccio(p, {ContracteA, 2, moment(1, 6, 2024, 9), true, 7, 1, "Aceptación"});
    InsereixAccio(p, {ContracteB, 1, moment(15, 5, 2024), false, 7, 1, "Borrador"});
    // One day before 01/01/1980, so this pending row appears only once the first date is emptied.
    InsereixAccio(p, {Generic, 1, moment(31, 12, 1979), true, 7, 1, "Antigua"});
    // The only row with manager 8 and kind 2, so either filter must leave "Zona" alone. Its ten
    // o'clock also falls after the midnight that starts 31/12/2024.
    InsereixAccio(p, {ContracteB, 2, moment(31, 12, 2024), true, 8, 2, "Zona"});
}

// The grid's column as shown, top to bottom.
QStringList columna(QWidget& w, int c)
{
    return ColumnaGraella(w, "grdAccions", c);
}

// Column 6 shows the action's text, which differs in all five rows and so identifies both a row
// and its place.
QStringList temes(QWidget& w)
{
    return columna(w, 6);
}

// A mouse click emits clicked as well as toggled, which setChecked would not. A missing button is
// reported under its name, and the check then leaves this helper only, not the calling test.
void clica(QWidget& w, const QString& opcio)
{
    auto* b = w.findChild<QRadioButton*>(opcio);
    QVERIFY2(b, qPrintable(opcio));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The QPointer turns null if the window is deleted elsewhere, so the destructor then deletes a
// null pointer, which does nothing, instead of deleting twice.
struct Agenda {
    explicit Agenda(ProvaNegociacions& p)
        : w(new frmAccions(p.sessio))
    {
        w->show();
    }
    ~Agenda() { delete w.data(); }
    QPointer<frmAccions> w;
};

} // namespace

// Qt Test calls this once before the tests; a failure or a skip here keeps them all from running.
void frmAccionsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Opened from the menu, the agenda lists the pending actions from 1980 to
// 2051, newest first, their moment to the minute.
void frmAccionsTest::firstListPendingNewestFirst()
{
    ProvaNegociacions p;
    creaAgenda(p);
    Agenda a(p);
    // Of the five rows, "Borrador" is finished and "Antigua" precedes 1980, which leaves three.
    QCOMPARE(temes(*a.w), QStringList({"Zona", "Aceptación", "Cotización"}));
    QCOMPARE(columna(*a.w, 2), QStringList({"31/12/24 10:00", "01/06/24 09:00", "01/05/24 10:00"}));
    QCOMPARE(columna(*a.w, 7), QStringList({"Sí", "Sí", "Sí"}));
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// Each row starts from a fresh window, so a filter it does not mention keeps its opening value:
// pending only, from 1980. The options are clicked first, then the boxes are filled, and "llista"
// is the grid from top to bottom.
void frmAccionsTest::filtersNarrowTheList_data()
{
    QTest::addColumn<QStringList>("opcions");
    QTest::addColumn<QStringList>("caixes"); // "name=text", typed then left
    QTest::addColumn<QStringList>("llista");
    // "Borrador", of 15/05/2024, enters between the rows of 01/06 and 01/05; "Antigua" stays out,
    // since the first date still applies.
    QTest::newRow("both states") << QStringList{"optFields_4"} << QStringList()
                                 << QStringList({"Zona", "Aceptación", "Borrador", "Cotización"});
    QTest::newRow("finished") << QStringList{"optFields_5"} << QStringList()
                              << QStringList{"Borrador"};
    QTest::newRow("one manager") << QStringList{"optFields_1"} << QStringList{"txtFields_0=8"}
                                 << QStringList{"Zona"};
    // Text that is no number drops the manager filter instead of matching nobody, so all three
    // pending rows come back.
    QTest::newRow("manager abc lapses")
        << QStringList{"optFields_1"} << QStringList{"txtFields_0=abc"}
        << QStringList({"Zona", "Aceptación", "Cotización"});
    // The value is not read as far as its digit: taken as 8, it would leave "Zona" alone.
    QTest::newRow("manager with a quote lapses")
        << QStringList{"optFields_1"} << QStringList{"txtFields_0=8'"}
        << QStringList({"Zona", "Aceptación", "Cotización"});
    QTest::newRow("one kind") << QStringList{"optFields_7"} << QStringList{"txtFields_2=2"}
                              << QStringList{"Zona"};
    QTest::newRow("one contract") << QStringList{"optFields_3"}
                                  << QStringList{"txtFields_1=" + ContracteA}
                                  << QStringList({"Aceptación", "Cotización"});
    // Choosing the option without giving a contract filters nothing.
    QTest::newRow("one contract, box empty")
        << QStringList{"optFields_3"} << QStringList()
        << QStringList({"Zona", "Aceptación", "Cotización"});
    // The last date counts as its midnight: 31/12/2024 00:00 comes before "Zona" at 10:00, so the
    // row drops out, and the next day's date is needed to include it.
    QTest::newRow("up to 31/12/2024 leaves out its ten o'clock")
        << QStringList() << QStringList{"mtxtFields_1=31122024"}
        << QStringList({"Aceptación", "Cotización"});
    QTest::newRow("up to 01/01/2025") << QStringList() << QStringList{"mtxtFields_1=01012025"}
                                      << QStringList({"Zona", "Aceptación", "Cotización"});
    // An empty first date removes the lower limit, and the 1979 row joins at the end as the
    // oldest.
    QTest::newRow("no first date") << QStringList() << QStringList{"mtxtFields_0="}
                                   << QStringList({"Zona", "Aceptación", "Cotización", "Antigua"});
}

void frmAccionsTest::filtersNarrowTheList()
{
    QFETCH(QStringList, opcions);
    QFETCH(QStringList, caixes);
    QFETCH(QStringList, llista);
    ProvaNegociacions p;
    creaAgenda(p);
    Agenda a(p);
    for (const QString& opcio : opcions)
        clica(*a.w, opcio);
    for (const QString& caixa : caixes) {
        // Only the first "=" separates name from text; "mtxtFields_0=" therefore gives an empty
        // text, which clears the box. Leaving the box comes after typing, as the filter is
        // expected to act by then.
        const QString nom = caixa.section('=', 0, 0);
        escriuA(*a.w, nom, caixa.section('=', 1));
        surtDe(*a.w, nom);
    }
    QCOMPARE(temes(*a.w), llista);
    // Singles out the two lapsed manager rows: the valid manager 8 lists one action, and value(0)
    // of an empty list is an empty string, which does not match. A lapsed filter must also empty
    // the box and the name beside it.
    if (caixes.value(0).startsWith("txtFields_0=") && llista.size() > 1) {
        QCOMPARE(textDe(*a.w, "txtFields_0"), QString());
        QCOMPARE(textDe(*a.w, "lblFields_0"), QString());
    }
}

// A heading's double click sorts by its column, ascending; the sort column's
// reverses it.
void frmAccionsTest::headingSortsThenReverses()
{
    ProvaNegociacions p;
    creaAgenda(p);
    Agenda a(p);
    // The agenda opens sorted by this column, newest first, so the first double click already
    // reverses it. Column 6 then starts ascending, as it was not the sort column.
    dobleClicTitol(*a.w, "grdAccions", 2);
    QCOMPARE(temes(*a.w), QStringList({"Cotización", "Aceptación", "Zona"}));
    dobleClicTitol(*a.w, "grdAccions", 6);
    QCOMPARE(temes(*a.w), QStringList({"Aceptación", "Cotización", "Zona"}));
    dobleClicTitol(*a.w, "grdAccions", 6);
    QCOMPARE(temes(*a.w), QStringList({"Zona", "Cotización", "Aceptación"}));
}

// One agenda for the program: opened again from another contract it comes
// forward with that contract's actions.
void frmAccionsTest::openedFromOneContractThenAnother()
{
    // This test opens the agenda through Finestres::obre and not by its constructor, so it
    // registers the windows first.
    RegistraFinestresNegociacions();
    ProvaNegociacions p;
    creaAgenda(p);
    frmMain main(p.sessio);
    main.show();
    QStringList vistos;
    for (const QString& contracte : {ContracteA, ContracteB}) {
        Finestres::obre(p.sessio, &main, OberturaAgenda{contracte});
        auto* agenda = qobject_cast<frmAccions*>(main.mdiArea()->activeSubWindow()->widget());
        QVERIFY(agenda);
        // The requested contract is consumed on opening: it moves to the contract box, its option
        // is checked and the property is left empty.
        QCOMPARE(agenda->ContracteInicial, QString());
        QCOMPARE(textDe(*agenda, "txtFields_1"), contracte);
        QVERIFY(agenda->findChild<QRadioButton*>("optFields_3")->isChecked());
        vistos << temes(*agenda);
        // The main window keeps the frame of the other child it opened.
        main.mdiArea()->setActiveSubWindow(nullptr);
    }
    // Two openings and one subwindow show that the first agenda was reused. Contract A contributed
    // two rows and B only "Zona", its other action being finished.
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(vistos, QStringList({"Aceptación", "Cotización", "Zona"}));
}

// The editor adds an action to the agenda's rows, shown without reading
// again; a double click opens it; a delete asks first and keeps its history.
void frmAccionsTest::addedOpenedAndDeleted()
{
    ProvaNegociacions p;
    Agenda a(p);
    // Registered before the press, because the checks after it rely on the editor having been
    // filled, saved and closed. The agenda starts empty here, so "Nueva" can only come from this
    // save.
    alObrirModal([](QWidget* modal) {
        auto* editor = qobject_cast<frmAccio*>(modal);
        QVERIFY(editor);
        // Mode 1 adds and mode 2 changes a stored action; the double click further down must give
        // 2.
        QCOMPARE(editor->TipusTreball, 1);
        escriuA(*editor, "txtFields_0", ContracteA);
        escriuA(*editor, "txtFields_1", "1");
        escriuA(*editor, "txtFields_2", "7");
        escriuA(*editor, "txtFields_3", "00001");
        escriuA(*editor, "txtFields_5", "Nueva");
        editor->findChild<QPlainTextEdit*>("txtFields_6")->setPlainText("Texto");
        editor->findChild<QCheckBox*>("chkFields_0")->setChecked(true);
        prem(*editor, "cmbGravar");
        editor->close();
    });
    prem(*a.w, "cmbAfegir");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(temes(*a.w), QStringList{"Nueva"});
    int mode = 0;
    alObrirModal([&mode](QWidget* modal) {
        mode = qobject_cast<frmAccio*>(modal)->TipusTreball;
        modal->close();
    });
    dobleClicFila(*a.w, "grdAccions", 0);
    QCOMPARE(mode, 2);
    // The refusal comes first and the acceptance second. Both ask the same question, yet the
    // history ends with exactly one row, so the refused delete left no trace.
    for (const Dialegs::Boto resposta : {Dialegs::No, Dialegs::Si}) {
        p.dialegs.respostes.enqueue(resposta);
        prem(*a.w, "cmbBorrar");
    }
    QCOMPARE(p.dialegs.texts(), QStringList(2, "¿Seguro que quiere eliminar este registro?"));
    QCOMPARE(temes(*a.w), QStringList());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM AccionsRealitzades"), 0);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricBorrats WHERE NomTaula = 'AccionsRealitzades'"),
             1);
}

void frmAccionsTest::readOnlyOpensButCannotChange()
{
    // One letter for each of thirteen rights; the seventh, "L", withholds changes here while the
    // rest stay "E".
    ProvaNegociacions p("EEEEEELEEEEEE");
    creaAgenda(p);
    Agenda a(p);
    QVERIFY(!activat(*a.w, "cmbAfegir"));
    QVERIFY(!activat(*a.w, "cmbBorrar"));
    // Starts true so that the last check fails if no editor opens at all.
    bool potGravar = true;
    alObrirModal([&potGravar](QWidget* modal) {
        potGravar = activat(*modal, "cmbGravar");
        modal->close();
    });
    dobleClicFila(*a.w, "grdAccions", 0);
    QVERIFY(!potGravar);
}
