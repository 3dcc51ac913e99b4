/*
 * Tests the path between a row set and the widgets of a window: a Binder shows fields in its
 * controls and writes edits back to the current row, a DataCombo stores a code while showing a
 * name, and a RowSetModel puts the rows in a table view. The binder tests open a fresh database,
 * bind, call mostra(), edit and then call escriu(), which fills the row; rs.update() is the later
 * step that saves it. Failures come back as a Result whose text names the field or gives the
 * cause.
 */
#include "BinderTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ResultProva.h"
#include "ImportProva.h"
#include "ProvaFinestres.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "db/RowSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Later checks lean on these rates: 19.25 has to show as 19,25 or 19,2500, and 7.5 is the one
// below 10.
void seed(Connexio& c)
{
    ExecutaSQL(c, "INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu, IRPF) "
                  "VALUES (1, 'Ana Pérez', 'ANA', 15)");
    ExecutaSQL(c, "INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu, IRPF) "
                  "VALUES (2, 'Luis Gómez', 'LUIS', 7.5)");
    ExecutaSQL(c, "INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu, IRPF) "
                  "VALUES (3, 'Marta Ruiz', 'MARTA', 19.25)");
}

// Three sub-agents in a fresh database, open in code order.
struct SubAgentsOberts {
    // Declared before rs because members are built in this order and destroyed in reverse: the row
    // set takes its connection from db and must go first.
    BaseDadesProva db;
    RowSet rs{db.connexio(), "SELECT * FROM SubAgents ORDER BY CodiSubAgent"};
    // seed() returns nothing, so a failed insert is picked up from QTest's own state; the caller's
    // QVERIFY then stops the test before it uses a half-filled table.
    bool obre()
    {
        seed(db.connexio());
        return !QTest::currentTestFailed() && rs.obre();
    }
};

struct Form {
    QLineEdit nom;
    QLineEdit irpf;
    QPlainTextEdit notes;
};

} // namespace

void BinderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void BinderTest::showsTheCurrentRowOnEveryMove()
{
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSet& rs = s.rs;
    Form f;
    Binder b(rs);
    b.lliga(&f.nom, "NomSubAgent");
    b.lliga(&f.irpf, "IRPF");
    b.mostra();
    QCOMPARE(f.nom.text(), QString("Ana Pérez"));
    QCOMPARE(f.irpf.text(), "15");
    // No second mostra() here: the move alone has to refresh the bound boxes.
    rs.moveLast();
    QCOMPARE(f.nom.text(), "Marta Ruiz");
    QCOMPARE(f.irpf.text(), "19,25");
    // With following turned off the row set still moves, but the boxes keep the row they had: the
    // current row is Ana's while the box still says Marta.
    b.setSegueixMoviments(false);
    rs.moveFirst();
    QCOMPARE(f.nom.text(), "Marta Ruiz");
}

void BinderTest::writesOnlyWhatTheUserChanged()
{
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSet& rs = s.rs;
    Form f;
    Binder b(rs);
    b.lliga(&f.nom, "NomSubAgent");
    b.lliga(&f.irpf, "IRPF");
    b.lliga(&f.notes, "Observacions");
    b.mostra();
    // Filling the controls from the row must not count as an edit, or every form would look
    // changed as soon as it opened.
    QVERIFY(!b.hiHaCanvis());
    // Selecting all makes the typed text replace the 15 instead of joining it. The point groups
    // thousands and the comma marks decimals, so 1.000,5 is stored as 1000.5.
    f.irpf.selectAll();
    QTest::keyClicks(&f.irpf, "1.000,5");
    QVERIFY(b.canviat(&f.irpf));
    QVERIFY(!b.canviat(&f.nom));
    // Set by code and not by keys, yet the binder has to save this too, line break included; the
    // last query checks it.
    f.notes.setPlainText("línea 1\nlínea 2");
    QVERIFY(b.escriu());
    QVERIFY(!b.hiHaCanvis());
    // Only the edited field is marked in the row, so the untouched name stays out of the change.
    QVERIFY(rs.canviat("IRPF"));
    QVERIFY(!rs.canviat("NomSubAgent"));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    QCOMPARE(
        ValorProva(s.db.connexio(), "SELECT IRPF FROM SubAgents WHERE CodiSubAgent = 1").toDouble(),
        1000.5);
    QCOMPARE(
        ValorProva(s.db.connexio(), "SELECT Observacions FROM SubAgents WHERE CodiSubAgent = 1")
            .toString(),
        QString("línea 1\nlínea 2"));
}

void BinderTest::typedTextThatIsNoValueIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("comma decimal") << "12,5" << true;
    QTest::newRow("letters") << "doce" << false;
    QTest::newRow("two commas") << "1,2,3" << false;
    QTest::newRow("blank is Null") << "" << true;
}

void BinderTest::typedTextThatIsNoValueIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSet& rs = s.rs;
    QLineEdit irpf;
    Binder b(rs);
    b.lliga(&irpf, "IRPF");
    b.mostra();
    irpf.clear();
    QTest::keyClicks(&irpf, typed);
    // Typing an empty string sends no key and clear() emits no textEdited, so the blank case is
    // marked by hand; otherwise escriu() might find nothing to write and the row would prove
    // nothing.
    if (typed.isEmpty()) b.marcaCanviat(&irpf);
    const Result<> written = b.escriu();
    QCOMPARE(written.ok(), accepted);
    // A refusal carries the name of the field at fault as its text, here IRPF.
    QCOMPARE(written ? QString() : written.failure().text(),
             accepted ? QString() : QString("IRPF"));
}

void BinderTest::discardedChangesAreNotWritten()
{
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSet& rs = s.rs;
    QLineEdit nom;
    Binder b(rs);
    b.lliga(&nom, "NomSubAgent");
    b.mostra();
    QTest::keyClicks(&nom, "xx");
    b.DescartaCanvis();
    // With the edit dropped, escriu() has nothing to write: it still succeeds, and the row set's
    // mode stays Cap.
    QVERIFY(b.escriu());
    QCOMPARE(rs.mode(), RowSet::Mode::Cap);
}

void BinderTest::dataComboStoresOneColumnAndShowsAnother()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // Only US is added: the fresh database already has EU, shown as EURO, which the bank row below
    // uses.
    ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dólar')");
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom) VALUES ('00001', 'Una')");
    ExecutaSQL(c, "INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, NomBanc, CodiMoneda) "
                  "VALUES ('00001', 1, 'Banco', 'EU')");
    RowSet rs(c, "SELECT * FROM CompanyiesBancs");
    QVERIFY(rs.obre());
    DataCombo combo;
    // The first column of the query is the value stored and the second is the text shown, so the
    // order of the SELECT list matters.
    QVERIFY(combo.carrega(c, "SELECT CodiMoneda, NomMoneda FROM Monedes ORDER BY NomMoneda"));
    Binder b(rs);
    b.lliga(&combo, "CodiMoneda");
    b.mostra();
    QCOMPARE(combo.currentText(), "EURO");
    QVERIFY(combo.textCoincideix());
    combo.setCurrentIndex(combo.findText(QString("Dólar")));
    QVERIFY(b.escriu());
    QCOMPARE(rs.valor("CodiMoneda").toString(), "US");
    // Text that matches no item gives Null, not the US chosen just before, so a mistyped name
    // cannot pass for the last choice.
    combo.setEditText("Yen");
    QVERIFY(!combo.textCoincideix());
    QVERIFY(combo.valor().isNull());
}

void BinderTest::dataComboKeepsItsItemsWhenTheRowsAreCutShort()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dólar')");
    const QString sql = "SELECT CodiMoneda, NomMoneda FROM Monedes ORDER BY NomMoneda";
    DataCombo combo;
    DOVREL_VERIFY_OK(combo.carrega(c, sql));
    const int items = combo.count();
    // At least EURO and Dólar must be there, so that a list cut short would differ from the full
    // one.
    QVERIFY(items >= 2);
    // From here on, reading the US row fails with this text. The second carrega() must report it
    // and leave the earlier items in place, neither emptied nor partly replaced.
    TallaLecturaA(c, "Monedes", "CodiMoneda = 'US'", "lectura tallada");
    const Result<> carregada = combo.carrega(c, sql);
    QVERIFY(!carregada);
    QVERIFY(carregada.failure().text().contains("lectura tallada"));
    QCOMPARE(combo.count(), items);
}

void BinderTest::gridFollowsTheRowSetBothWays()
{
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSet& rs = s.rs;
    // The third entry is the number format: #0.0000 pads to four decimals, so 19.25 reads 19,2500.
    RowSetModel model(rs, {{"CodiSubAgent", "Código", {}}, {"IRPF", "IRPF", "#0.0000"}});
    QTableView view;
    model.enllaca(&view);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.text(2, 1), "19,2500");
    // First the view leads and the row set follows to row 1; then moveLast() leads and the view
    // follows to row 2.
    view.setCurrentIndex(model.index(1, 0));
    QCOMPARE(rs.posicio(), 1);
    rs.moveLast();
    QCOMPARE(view.currentIndex().row(), 2);
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(model.text(0, 0), "3");
    // The added row shows in the model before any update(), taking the count from 3 to 4.
    QVERIFY(rs.addNew());
    QCOMPARE(model.rowCount(), 4);
}

// A window gives single cells their colour or their own text, by the row of
// the view; every other role and cell stays the model's.
void BinderTest::gridCellsTakeTheWindowsRoles()
{
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSetModel model(s.rs, {{"CodiSubAgent", "Código", {}}, {"IRPF", "IRPF", "#0.0000"}});
    // The row number is the sorted one, and valorA() reads by that same number. Returning an empty
    // QVariant leaves the role to the model. Sorted upwards the rates are 7.5, 15 and 19.25, so
    // only row 0 turns red and shows a dash.
    model.setCellRoles([&rs = s.rs](int fila, int columna, int rol) -> QVariant {
        const bool baix = rs.valorA(fila, rs.indexCamp("IRPF")).toDouble() < 10;
        if (columna == 1 && baix && rol == Qt::ForegroundRole) return QColor(Qt::red);
        if (columna == 1 && baix && rol == Qt::DisplayRole) return "-";
        return {};
    });
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(model.text(0, 1), "-");
    QCOMPARE(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(model.index(1, 1).data().toString(), "15,0000");
    QVERIFY(!model.index(1, 1).data(Qt::ForegroundRole).isValid());
    // The callback gives nothing for alignment, so even the recoloured cell keeps the model's
    // right alignment for numbers.
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
}

void BinderTest::tabLeavesTheGridAtEitherEnd_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<bool>("endavant");
    QTest::addColumn<QString>("focus"); // the control that has it after the key
    QTest::addColumn<QPoint>("cella");  // the grid's current cell, (column, row)
    // The grid has 3 rows and 2 columns, so row 2, column 1 is its last cell. The inputs give the
    // row first, but the expected QPoint gives the column first.
    QTest::newRow("Tab past the last cell") << 2 << 1 << true << "despres" << QPoint(1, 2);
    QTest::newRow("Shift+Tab before the first") << 0 << 0 << false << "abans" << QPoint(0, 0);
    QTest::newRow("Tab to the next line") << 1 << 1 << true << "graella" << QPoint(0, 2);
    QTest::newRow("Shift+Tab to the line before") << 1 << 0 << false << "graella" << QPoint(1, 0);
    // Row and column -1 make an invalid index, which stands for a grid with no current cell.
    QTest::newRow("Tab from no cell") << -1 << -1 << true << "despres" << QPoint(-1, -1);
}

// A keyboard user goes through a grid's cells with Tab and leaves it past
// either end for the control beside it, instead of going round its cells.
void BinderTest::tabLeavesTheGridAtEitherEnd()
{
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(bool, endavant);
    QFETCH(QString, focus);
    QFETCH(QPoint, cella);
    SubAgentsOberts s;
    QVERIFY(s.obre());
    RowSetModel model(s.rs, {{"CodiSubAgent", "Código", {}}, {"IRPF", "IRPF", "#0.0000"}});
    QWidget finestra;
    auto* l = new QVBoxLayout(&finestra);
    // Qt's default tab order is the order of creation, so these three must be made in this
    // sequence for abans and despres to be the grid's neighbours.
    auto* abans = new QLineEdit(&finestra);
    auto* graella = new QTableView(&finestra);
    auto* despres = new QLineEdit(&finestra);
    abans->setObjectName("abans");
    graella->setObjectName("graella");
    despres->setObjectName("despres");
    for (QWidget* w : {static_cast<QWidget*>(abans), static_cast<QWidget*>(graella),
                       static_cast<QWidget*>(despres)})
        l->addWidget(w);
    model.enllaca(graella);
    // The window has to be active, since QApplication::focusWidget() reports the focus of the
    // active window only.
    QVERIFY(mostraActiva(finestra));
    // Focus comes before the current cell is set: a view that gains focus without one may pick a
    // cell itself, which would spoil the case that starts from none.
    graella->setFocus(Qt::TabFocusReason);
    graella->selectionModel()->setCurrentIndex(model.index(fila, columna),
                                               QItemSelectionModel::NoUpdate);
    // Qt delivers Shift+Tab as its own key, Key_Backtab.
    QTest::keyClick(graella, endavant ? Qt::Key_Tab : Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(graella->currentIndex().column(), cella.x());
    QCOMPARE(graella->currentIndex().row(), cella.y());
}

void BinderTest::amountsRoundTripThroughABox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cent"); // in the C form: the largest rounds beyond itself
    QTest::newRow("largest") << "99.999.999.999,9999"
                             << "99.999.999.999,9999"
                             << "100000000000";
    QTest::newRow("most negative") << "-99.999.999.999,9999"
                                   << "-99.999.999.999,9999"
                                   << "-100000000000";
    QTest::newRow("smallest step") << "0,0001"
                                   << "0,0001"
                                   << "0";
    QTest::newRow("smallest negative step") << "-0,0001"
                                            << "-0,0001"
                                            << "0";
    // Half a cent rounds towards the larger value, not away from zero: 1234.565 gives 1234.57,
    // while -1234.565 in the next case gives -1234.56.
    QTest::newRow("half a cent") << "1.234,565"
                                 << "1.234,565"
                                 << "1234.57";
    QTest::newRow("negative half a cent") << "-1.234,565"
                                          << "-1.234,565"
                                          << "-1234.56";
    // Typing without a thousands point is accepted, and the box shows the point and at least two
    // decimals: 1234,5 comes back as 1.234,50.
    QTest::newRow("keypad comma") << "1234,5"
                                  << "1.234,50"
                                  << "1234.5";
    // An empty shown text marks the amount as refused; the test then returns before it uses the
    // cent column.
    QTest::newRow("beyond the largest") << "100.000.000.000"
                                        << ""
                                        << "";
}

// Typed, saved and read again, an amount is the amount typed, to its last
// decimal and at both ends of the range; one beyond it is refused. Rounded to
// the cent it rounds once, from the amount as typed.
void BinderTest::amountsRoundTripThroughABox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, cent);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi) VALUES ('X')");
    ExecutaSQL(c, "INSERT INTO LimitSinistres (CodiContracte, NumLimit) VALUES ('X', 1)");
    const QString sql = "SELECT * FROM LimitSinistres";
    {
        // This scope ends the first box, binder and row set before the amount is read back, so the
        // later checks see what was saved and not what was typed.
        RowSet rs(c, sql);
        QVERIFY(rs.obre());
        QLineEdit box;
        Binder b(rs);
        b.lliga(&box, "Import");
        b.mostra();
        QTest::keyClicks(&box, typed);
        const Result<> written = b.escriu();
        QCOMPARE(written.ok(), !shown.isEmpty());
        if (shown.isEmpty()) {
            QCOMPARE(written.failure().text(), "Import");
            return;
        }
        QVERIFY2(rs.update(), qPrintable(rs.error()));
    }
    // The refused case has returned by now, so the text is known to be an amount and the result
    // can be dereferenced. llegeix() takes the comma form as typed, deTextC() below the form with
    // a decimal point.
    const Import amount = *Import::llegeix(typed);
    QCOMPARE(Import::deValor(ValorProva(c, "SELECT Import FROM LimitSinistres")), amount);
    // The amount is checked three ways: by a direct query, through a new row set, and as text in a
    // newly bound box.
    RowSet again(c, sql);
    QVERIFY(again.obre());
    QCOMPARE(again.valor("Import").value<Import>(), amount);
    QLineEdit box;
    Binder b(again);
    b.lliga(&box, "Import");
    b.mostra();
    QCOMPARE(box.text(), shown);
    QCOMPARE(again.valor("Import").value<Import>().arrodonit(Arrodoniment::Centim),
             *Import::deTextC(cent));
}
