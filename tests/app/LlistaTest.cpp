/*
 * Checks a list's definition, the query built from it and the window that shows it, from splitting
 * column expressions up to a user choosing a row. The window tests store a definition through
 * ProvaLlistes, give frmLlista the list name and key fields, call obre() and then act with
 * simulated mouse and keys. The choice comes back as the position of the RowSet passed in
 * TaulaDades or, when that one has no row, as a condition in ValorRetorn. Messages raised on the
 * way are collected in p.dialegs and compared there.
 */
#include "LlistaTest.h"

#include "FallesProva.h"
#include "ProvaLlistes.h"
#include "ProvaMides.h"
#include "app/Llista.h"
#include "app/frmLlista.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

const QString Companyies = "Select * From Companyies";

// Looks the table up by its object name, so renaming the widget makes this return null and the
// callers, which use the result unchecked, crash.
QTableView* grid(frmLlista& w)
{
    return w.findChild<QTableView*>("grdLlista");
}

// visualRect() answers in viewport coordinates, so the clicks go to the viewport and not to the
// view itself. With twice set, the plain click comes first and makes the row current before the
// double click arrives on it.
void clickRow(frmLlista& w, int row, bool twice = false)
{
    QTableView* g = grid(w);
    const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

void LlistaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void LlistaTest::keyNameOfColumn_data()
{
    QTest::addColumn<QString>("expressio");
    QTest::addColumn<QString>("nom");
    QTest::newRow("bare") << "CodiCompanyia"
                          << "[CodiCompanyia]";
    QTest::newRow("table") << "Companyies.CodiCompanyia"
                           << "[CodiCompanyia]";
    // Outer blanks, the table name and the brackets already there all go before a single pair is
    // put back.
    QTest::newRow("brackets") << " [Companyies].[CodiCompanyia] "
                              << "[CodiCompanyia]";
    QTest::newRow("postgres quotes") << "\"companyies\".\"codicompanyia\""
                                     << "[codicompanyia]";
    // Only the qualifier is dropped; the alias stays inside the brackets as part of the key name.
    QTest::newRow("alias keeps it") << "Companyies.Nombreu As Nom"
                                    << "[Nombreu As Nom]";
}

void LlistaTest::keyNameOfColumn()
{
    QFETCH(QString, expressio);
    QFETCH(QString, nom);
    QCOMPARE(NomClauColumna(expressio), nom);
}

void LlistaTest::fromPart_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("part");
    QTest::newRow("plain") << "Select * From Companyies"
                           << " From Companyies";
    QTest::newRow("any case, condition") << "select a from T where x='From'"
                                         << " from T where x='From'";
    // The last four letters of DataFrom must not count as the keyword, or the part would start
    // inside the column name.
    QTest::newRow("word, not letters") << "Select DataFrom From T"
                                       << " From T";
    // The semicolon and the blanks around it are cut, so a condition can be appended to the
    // result.
    QTest::newRow("closing semicolon") << "Select * From T ; "
                                       << " From T";
    QTest::newRow("none") << "Select 1"
                          << "";
}

void LlistaTest::fromPart()
{
    QFETCH(QString, sql);
    QFETCH(QString, part);
    QCOMPARE(PartFrom(sql), part);
}

void LlistaTest::definitionMakesQuery()
{
    ProvaLlistes p;
    // Each entry is an expression, optionally followed by a heading and a 1 that flags it as the
    // sort column. The eleventh, Telefon, is one more than the list takes: massaColumnes() reports
    // it and the query ends at Pais.
    const QStringList eleven = {
        "CodiCompanyia", "Nom|Nom|1", "NomBreu|NomBreu|1", "TipusCia",  "NIF",
        "Adreca",        "CP",        "Poblacio",          "Provincia", "Pais",
        "Telefon"};
    QVERIFY(p.llista("Prova", "Select Distinct * From Companyies", eleven));
    Llista l;
    // The empty names are unused key fields, which come back as column -1. Pais is the tenth
    // column, hence index 9.
    QVERIFY(l.llegeix(p.c(), "Prova", {"codicompanyia", "", "Pais", ""}));
    QVERIFY(l.massaColumnes());
    QCOMPARE(l.columnes().size(), 10);
    QCOMPARE(l.columnaOrdre(), 2); // the later of two flagged columns
    QCOMPARE(l.columnaClau(0), 0); // key fields match without regard to case
    QCOMPARE(l.columnaClau(1), -1);
    QCOMPARE(l.columnaClau(2), 9);
    // The star is replaced by the ten column expressions, Distinct is kept, and the condition is
    // appended exactly as passed, with its leading blank.
    QCOMPARE(
        l.consulta(" Where TipusCia='R'"),
        "Select Distinct CodiCompanyia,Nom,NomBreu,TipusCia,NIF,Adreca,CP,Poblacio,Provincia,Pais"
        " From Companyies Where TipusCia='R'");
    QVERIFY(!l.llegeix(p.c(), "NoHiEs", {"CodiCompanyia"}));
}

void LlistaTest::chosenRowFollowedAndStoodOnAtClose_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("exit button") << "exit";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("keypad Enter") << "keypad Enter";
}

// While the window is open the opener is narrowed to the row current in the list, so its count is
// 1. Closing lifts that filter, and the four rows return with the opener on the last row chosen,
// whichever way the window was closed.
void LlistaTest::chosenRowFollowedAndStoodOnAtClose()
{
    QFETCH(QString, choice);
    ProvaLlistes p;
    QVERIFY(p.companyies());
    QVERIFY(p.llista("Prova", Companyies, {"CodiCompanyia|Código|1", "Nom"}));
    RowSet opener(p.c(), "SELECT * FROM Companyies ORDER BY Nom");
    QVERIFY(opener.obre());
    QVERIFY(opener.setFiltre("TipusCia = 'C'")); // the window replaces the opener's filter

    frmLlista w(p.sessio);
    w.NomLlista = "Prova";
    w.NomCamp1Clau = "codicompanyia";
    w.TaulaDades = &opener;
    QVERIFY(w.obre());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(opener.recordCount(), 1);
    QCOMPARE(opener.valor("CodiCompanyia").toString(), "00001");

    // The list is sorted by code, so row 3 is O'B1, the last of four, and row 2 is 00003. The
    // quote in the key must survive the filter set on the opener.
    clickRow(w, 3);
    QCOMPARE(opener.valor("CodiCompanyia").toString(), "O'B1");
    QCOMPARE(opener.recordCount(), 1);
    if (choice == "exit") {
        QTest::mouseClick(w.findChild<QPushButton*>("cmdSortir"), Qt::LeftButton);
    } else if (choice == "double click") {
        clickRow(w, 2, true);
    } else {
        // The keyboard alone: up one line from the one clicked, then Enter.
        QTest::keyClick(grid(w), Qt::Key_Up);
        QCOMPARE(opener.valor("CodiCompanyia").toString(), "00003");
        if (choice == "Enter")
            QTest::keyClick(grid(w), Qt::Key_Return);
        else
            QTest::keyClick(grid(w), Qt::Key_Enter, Qt::KeypadModifier);
    }
    QVERIFY(!w.isVisible());
    // The exit button gives Rejected, yet the row clicked before it remains the opener's current
    // one.
    QCOMPARE(w.result(), choice == "exit" ? QDialog::Rejected : QDialog::Accepted);
    QCOMPARE(opener.recordCount(), 4);
    QCOMPARE(opener.valor("CodiCompanyia").toString(), choice == "exit" ? "O'B1" : "00003");
    // The opener had a row to move, so no condition is handed back.
    QVERIFY(w.ValorRetorn.isEmpty());
    QVERIFY(p.dialegs.missatges.isEmpty());
}

void LlistaTest::keyHandedBackWhenOpenerHasNoRow()
{
    ProvaLlistes p;
    QVERIFY(p.companyies());
    // Where 1=1 gives the filter below, which starts with And, a clause to continue.
    QVERIFY(p.llista("Prova", Companyies + " Where 1=1", {"Nom", "CodiCompanyia", "TipusCia"}));
    // No company has this code, so the opener is open but empty and the choice can only return
    // through ValorRetorn.
    RowSet none(p.c(), "SELECT * FROM Companyies WHERE CodiCompanyia = 'ZZ'");
    QVERIFY(none.obre());

    frmLlista w(p.sessio);
    w.NomLlista = "Prova";
    w.Filtre = " And TipusCia = ?";
    // Bound to the question mark in Filtre; it leaves three of the four companies.
    w.ValorsFiltre = {"R"};
    w.NomCamp1Clau = "CodiCompanyia";
    w.NomCamp2Clau = "TipusCia";
    w.TaulaDades = &none;
    QVERIFY(w.obre());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.llista()->recordCount(), 3); // sorted by name: Ana O'Neill, Mariana, Omega
    clickRow(w, 2);
    w.close();
    // The clause finds the chosen row, a quote in its key and all.
    QVERIFY(w.ValorRetorn.contains(" And "));
    // ValorRetorn carries no WHERE of its own, so it is placed after one here. Both key fields are
    // in it, joined by And.
    QCOMPARE(ValorProva(p.c(), "SELECT Nom FROM Companyies WHERE " + w.ValorRetorn).toString(),
             "Omega");
}

// No column is flagged, so the first one sorts at opening. The title names the current order and
// the button the next one: Código leads to Nombre and back, passing over Notas in between.
void LlistaTest::sortButtonCyclesSkippingLongText()
{
    ProvaLlistes p;
    QVERIFY(p.companyies());
    QVERIFY(p.llista("Prova", Companyies,
                     {"CodiCompanyia|Código", "Observacions|Notas", "Nom|Nombre"}));
    frmLlista w(p.sessio);
    w.NomLlista = "Prova";
    w.NomCamp1Clau = "CodiCompanyia";
    QVERIFY(w.obre());
    auto* sort = w.findChild<QPushButton*>("cmdOrdenar");
    QCOMPARE(w.windowTitle(), "LISTA (Ordenado por Código)");
    QCOMPARE(sort->text(), "Ordenar por Nombre");
    QTest::mouseClick(sort, Qt::LeftButton);
    QCOMPARE(w.windowTitle(), "LISTA (Ordenado por Nombre)");
    QCOMPARE(sort->text(), "Ordenar por Código");
    auto first = [&w](int column) { return grid(w)->model()->index(0, column).data().toString(); };
    QCOMPARE(first(2), "Ana O'Neill");
    QTest::mouseClick(sort, Qt::LeftButton);
    QCOMPARE(first(0), "00001");
    w.close();
}

// A heading longer than its column's stored width widens the column, after
// a new sort too, and the window with it.
void LlistaTest::headingsWiderThanTheirColumnsShowWhole()
{
    ProvaLlistes p;
    QVERIFY(p.companyies());
    QVERIFY(
        p.llista("Prova", Companyies,
                 {"CodiCompanyia|Código de la compañía cedente|1", "TipusCia|Tipo de compañía"}));
    frmLlista w(p.sessio);
    w.NomLlista = "Prova";
    w.NomCamp1Clau = "CodiCompanyia";
    QVERIFY(w.obre());
    w.show();
    // The first pass measures the headings in the opening order, the second after a click has
    // sorted by the other column. Events are processed first so that the layout is settled when
    // the texts are measured.
    for (int ordre = 0; ordre < 2; ++ordre) {
        QApplication::processEvents();
        const QStringList retallats = TextosRetallats(w);
        QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
        QTest::mouseClick(w.findChild<QPushButton*>("cmdOrdenar"), Qt::LeftButton);
    }
    // A maximum of 0 means that the columns fit in the window with nothing left to scroll to.
    QCOMPARE(grid(w)->horizontalScrollBar()->maximum(), 0);
    w.close();
}

void LlistaTest::missingOrWritingListRefused()
{
    ProvaLlistes p;
    QVERIFY(p.llista("Escriu", "Select * From Monedes; Delete From Monedes", {"CodiMoneda"}));
    // PostgreSQL nests comments: the COMMIT and DELETE would be statements of their own.
    QVERIFY(p.llista("Amaga",
                     "Select * From Monedes /* /* */ ' */; Commit; Delete From Monedes; --'",
                     {"CodiMoneda"}));
    for (const char* nom : {"NoHiEs", "Escriu", "Amaga"}) {
        RowSet monedes(p.c(), "SELECT * FROM Monedes");
        QVERIFY(monedes.obre());
        frmLlista w(p.sessio);
        w.NomLlista = nom;
        w.NomCamp1Clau = "CodiMoneda";
        w.TaulaDades = &monedes;
        QVERIFY(!w.obre());
        QVERIFY(monedes.teFila()); // still on its row, unfiltered
    }
    // One message per pass of the loop, in its order: the absent list has a text of its own, while
    // the two refused statements share theirs.
    QCOMPARE(p.dialegs.texts(), QStringList({"No se encontró ninguna lista disponible",
                                             "Error en la instrucción SQL de la lista",
                                             "Error en la instrucción SQL de la lista"}));
    // The one currency is still there, so neither Delete was executed.
    QCOMPARE(ValorProva(p.c(), "SELECT COUNT(*) FROM Monedes").toInt(), 1);
}

void LlistaTest::unreadableDefinitionTold_data()
{
    QTest::addColumn<QString>("taula");
    QTest::newRow("its statement") << "SeleccioLlistes";
    QTest::newRow("its columns") << "Llistes";
}

// A definition that cannot be read is told with the engine's word, never as
// a list that does not exist or a statement in error; the window stays shut.
void LlistaTest::unreadableDefinitionTold()
{
    QFETCH(QString, taula);
    ProvaLlistes p;
    QVERIFY(p.llista("Prova", "Select * From Monedes", {"CodiMoneda"}));
    // SQLite empties a dropped table first, which the columns' rows forbid.
    if (p.c().motor() == Motor::SQLite) ExecutaSQL(p.c(), "PRAGMA foreign_keys = OFF");
    // The definition is stored before reading is broken, so that obre() meets a failed read and
    // not an absent list.
    TallaLectura(p.c(), taula);
    frmLlista w(p.sessio);
    w.NomLlista = "Prova";
    w.NomCamp1Clau = "CodiMoneda";
    QVERIFY(!w.obre());
    comprovaFallidaTaula(p.dialegs, taula);
}

void LlistaTest::toolbarListStandsOnChosenRow()
{
    ProvaLlistes p;
    // A second currency, so that the chosen row differs from the one the window starts on.
    ExecutaSQL(p.c(), "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'DOLAR')");
    FinestraMonedes f(p.sessio);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    bool shown = false;
    // Queued before the button is clicked, because that click does not return until the modal list
    // closes. The timer fires inside the list's own event loop, picks row 1 and leaves; if no list
    // is open, shown stays false and the test fails.
    QTimer::singleShot(0, [&shown] {
        auto* w = qobject_cast<frmLlista*>(QApplication::activeModalWidget());
        if (!w) return;
        shown = true;
        clickRow(*w, 1);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdSortir"), Qt::LeftButton);
    });
    QTest::mouseClick(f.findChild<QWidget*>("cmbLlista"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(f.codi->text(), "US");
    // Both currencies are back, so the window's record set is not left narrowed to the chosen row.
    QCOMPARE(f.rs->recordCount(), 2);
}
