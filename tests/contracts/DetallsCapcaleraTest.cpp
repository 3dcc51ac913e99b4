/*
 * Drives the detail tabs of the contract window through their buttons and grids, then checks the
 * database rows, the messages and the window's state. Most tests build a Finestra, which creates
 * the contract, writes its rows, opens the window and clicks a tab. Most tab editors are replaced
 * by EditorFals, which records what it was opened with and runs an optional step as the user
 * would. The dictionary, clause and sub-agent windows are handled as modals, by a step armed
 * before the click that opens them. Answers to questions are likewise queued before the click that
 * asks them.
 */
#include "DetallsCapcaleraTest.h"

#include "EditorFals.h"
#include "FallesProva.h"
#include "ProvaContractes.h"
#include "contracts/FinestresSubRegistres.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "masters/FinestresMestres.h"
#include "masters/frmDiccionariUn.h"
#include "placement/FinestresColocacio.h"
#include "placement/frmSubAgents.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The code of the contract that creaContracte is asked for with number 1 of 2024: "FQS" gives
// "MAD-01/0000001/24/01-FQS". Tests use it to write and find the contract's detail rows, so it
// must stay in step with those arguments.
QString codiDe(const QString& tipus)
{
    return "MAD-01/0000001/24/01-" + tipus;
}

// The row each editor adds to its tab's rows.
Camps filaNova(const QString& editor, const QString& codi)
{
    // The key column differs by table, "Codi" in some and "CodiContracte" in others; the `clau`
    // column of eachTabAddsAndDeletes_data must agree with it.
    const QHash<QString, Camps> files{
        {"frmColocacio",
         {{"Codi", codi}, {"CodiReasseguradora", "00001"}, {"CodiDovrel", ""}, {"Percentatge", 10}}},
        {"frmMoviments", {{"Codi", codi}, {"NumMoviment", 1}, {"idMEC", 1}}},
        {"frmCapital", {{"Codi", codi}, {"NumCapital", 1}}},
        {"frmLimitSinistres", {{"CodiContracte", codi}, {"NumLimit", 1}}},
        {"frmHistSinis", {{"CodiContracte", codi}, {"Data", QDate(2024, 1, 1)}}},
        {"frmHistFact", {{"CodiContracte", codi}, {"CodiAny", 2023}}},
        {"frmDiccionariUn", {{"Codi", codi}, {"Comptador", 1}}},
        {"frmFitxers", {{"Codi", codi}, {"Comptador", 1}, {"URLFitxer", "/no/existe.pdf"}}},
    };
    // An editor not listed gives an empty Camps, so a row added from it would carry no values at
    // all.
    return files.value(editor);
}

// Adds one row through an open row set, as an editor does when it saves. A failed QVERIFY marks
// the test as failed but returns only from this helper; the caller carries on.
void afegeixFila(RowSet& files, const Camps& camps)
{
    QVERIFY(files.addNew());
    for (const auto& [camp, valor] : camps)
        QVERIFY2(files.setValor(camp, valor), qPrintable(camp));
    QVERIFY2(files.update(), qPrintable(files.error()));
}

// A double click on a line of a grid, standing on it first as the user does.
void dobleClic(QWidget& w, const QString& graella, int fila, int columna = 0)
{
    // QTableWidget derives from QTableView, so this finds both kinds of grid by object name.
    auto* g = w.findChild<QTableView*>(graella);
    QVERIFY2(g, qPrintable(graella));
    const QModelIndex i = g->model()->index(fila, columna);
    // Emitting the signal does not move the current line as a real click would, so it is set
    // first; otherwise the window could act on another row.
    g->setCurrentIndex(i);
    emit g->doubleClicked(i);
}

// The contract window on a contract of the type, the tab of that button shown.
struct Finestra {
    // Owns the window. The ProvaContractes passed in must outlive it, which holds in these tests
    // because `p` is declared before the Finestra and so destroyed after it.
    std::unique_ptr<frmCapcalera> w;
    // `files` writes the contract's rows before the window reads them.
    Finestra(ProvaContractes& p, const QString& tipus, int pestanya, const Camps& altres = {},
             const std::function<void(const QString&)>& files = {})
    {
        // The order matters: the contract comes first, then its detail rows, then the window that
        // reads them, and last the click that shows the tab.
        creaContracte(p.c(), {codiDe(tipus), tipus, 2024, 1, altres});
        if (files) files(codiDe(tipus));
        w = obreContractes(p.sessio, tipus);
        clica(*w, QString("optFields_%1").arg(pestanya));
    }
    frmCapcalera* operator->() const { return w.get(); }
    frmCapcalera& operator*() const { return *w; }
    QTableWidget* moviments() const { return w->controls().grdMovimentsBis; }
    // The text of column 0 for each row from top to bottom, "X" for a marked movement. A cell
    // without an item counts as an empty string, so the list is as long as the grid.
    QStringList marques() const
    {
        QStringList m;
        for (int r = 0; r < moviments()->rowCount(); ++r)
            m << (moviments()->item(r, 0) ? moviments()->item(r, 0)->text() : QString());
        return m;
    }
};

// The values of the editor's latest opening. If it was never opened the index is -1, for which
// QList::value returns an empty map, so the caller's comparisons fail instead of the test
// crashing.
QVariantMap darreraObertura(const QString& editor)
{
    return EditorFals::obertures.value(editor).value(EditorFals::obertures.value(editor).size() - 1);
}

// A movement with two breakdown rows, numbered from its own.
void creaMoviment(ProvaContractes& p, const QString& codi, int num, int modificable = 1)
{
    insereix(p, "MovimentsEconomics",
             {{"Codi", codi}, {"NumMoviment", num}, {"idMEC", num}, {"Modificable", modificable}});
    // idMED is the movement's number times ten plus the reinsurer's: movement 3 gets rows 31 and
    // 32, for reinsurers 00001 and 00002. A test can therefore name one breakdown row without a
    // query.
    for (const int reas : {1, 2})
        insereix(p, "MovimentsEconomicsDesglos",
                 {{"idMED", num * 10 + reas},
                  {"Codi", codi},
                  {"NumMoviment", num},
                  {"CodiReasseguradora", QString("0000%1").arg(reas)}});
}

} // namespace

void DetallsCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void DetallsCapcaleraTest::init()
{
    RegistraFinestresMestres();
    EditorFals::registra();
    // The openings and the step are static and outlive a test. Kept openings would spoil the
    // checks that no editor was opened, and a kept step would add rows in tests that expect none.
    EditorFals::obertures.clear();
    EditorFals::pas = nullptr;
}

// Later suites open the real editors.
void DetallsCapcaleraTest::cleanupTestCase()
{
    RegistraFinestresSubRegistres();
    RegistraFinestresColocacio();
}

// `index` is the number in the names of the add and delete buttons and also the Detall value of
// the tab's rows; `pestanya` is the number of the tab's own button. They differ because a tab can
// hold two grids: tab 5 has capitals (2) and claim limits (4). `preguntes` lists the exact texts
// expected while deleting, in order.
void DetallsCapcaleraTest::eachTabAddsAndDeletes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<int>("pestanya");
    QTest::addColumn<QString>("taula");
    QTest::addColumn<QString>("clau");
    QTest::addColumn<QStringList>("preguntes");
    const QStringList esborrar{PreguntaEsborrar};
    QTest::newRow("0 placement") << 0 << "FQS" << 3 << "ColocacioComu"
                                 << "Codi" << esborrar;
    QTest::newRow("1 movements")
        << 1 << "FQS" << 6 << "MovimentsEconomics"
        << "Codi"
        << QStringList{"¿Seguro que quiere eliminar todos los movimientos modificables marcados?"};
    QTest::newRow("2 capitals") << 2 << "FQS" << 5 << "Capitals"
                                << "Codi" << esborrar;
    QTest::newRow("3 clauses") << 3 << "FQS" << 7 << "ClausulesComu"
                               << "CodiContracte"
                               << QStringList{"¿Seguro que quiere borrar este registro?"};
    QTest::newRow("4 claim limits") << 4 << "FQS" << 5 << "LimitSinistres"
                                    << "CodiContracte" << esborrar;
    QTest::newRow("5 claims history") << 5 << "FQS" << 8 << "HistoricSiniestralitat"
                                      << "CodiContracte" << esborrar;
    // Tab 8 is tried with two contract types: claims history on FQS and billing history on FXL.
    QTest::newRow("6 billing history") << 6 << "FXL" << 8 << "HistoricFacturacio"
                                       << "CodiContracte" << esborrar;
    QTest::newRow("7 dictionary") << 7 << "FQS" << 9 << "DiccionariComu"
                                  << "Codi" << esborrar;
    QTest::newRow("8 files") << 8 << "FQS" << 10 << "LlistaFitxers"
                             << "Codi"
                             << QStringList{PreguntaEsborrar,
                                            "¿Quiere eliminar también el fichero de disco?"};
}

// Each tab's add button opens its editor on the tab's rows, and what it
// saved is in the grid; its delete button takes the row away again.
void DetallsCapcaleraTest::eachTabAddsAndDeletes()
{
    QFETCH(int, index);
    QFETCH(QString, tipus);
    QFETCH(int, pestanya);
    QFETCH(QString, taula);
    QFETCH(QString, clau);
    QFETCH(QStringList, preguntes);
    ProvaContractes p;
    const QString codi = codiDe(tipus);
    // The clause must exist in the master table before the clause tab can link it to the contract.
    p.executa("INSERT INTO Clausules (CodiClausula, Descripcio) VALUES (7, 'Guerra')");
    EditorFals::pas = [codi](EditorFals& e) {
        afegeixFila(*e.tDades, filaNova(e.objectName(), codi));
    };
    Finestra w(p, tipus, pestanya);
    prem(*w, "cmbModificar");
    // The dictionary editor is the real one and blocks until closed, so the step that fills and
    // closes it must be armed before the button is clicked.
    if (index == 7)
        alObrirModal([codi](QWidget* m) {
            afegeixFila(*qobject_cast<frmDiccionariUn*>(m)->tDades,
                        filaNova("frmDiccionariUn", codi));
            m->close();
        });
    // Nothing is chosen here: closing the clause window is enough, and the count below still
    // expects one linked clause.
    if (index == 3) alObrirModal([](QWidget* m) { m->close(); });
    clica(*w, QString("cmbAfegirAux_%1").arg(index));
    const QString compta = QString("SELECT count(*) FROM %1 WHERE %2 = ?").arg(taula, clau);
    // The row is counted twice over, in the database by a query and then in the window's own row
    // set, so that a save the window did not notice would fail.
    QCOMPARE(p.compta(compta, {codi}), 1);
    RowSet& files = w->fitxa().detall(Detall(index));
    QCOMPARE(files.recordCount(), 1);
    // Deleting movements works on the marked ones rather than on the current line, so they are all
    // marked here before the delete button is clicked.
    if (index == 1) {
        QCOMPARE(textDe(*w, "lblFields_16"), "1");
        QCOMPARE(w.moviments()->item(0, 1)->text(), "1");
        clica(*w, "cmbSelTots_0");
    }
    QVERIFY2(p.dialegs.missatges.isEmpty(), qPrintable(p.dialegs.texts().join("\n")));

    // Yes confirms the deletion. No is used only by the files tab, which goes on to ask about the
    // file on disk; in the other rows it stays in the queue unused.
    p.dialegs.respostes << Dialegs::Si << Dialegs::No;
    clica(*w, QString("cmbBorrarAux_%1").arg(index));
    QCOMPARE(p.compta(compta, {codi}), 0);
    QCOMPARE(files.recordCount(), 0);
    // The messages were empty before the delete, so this list holds the questions of the delete
    // alone, and an error told on the way would make it differ.
    QCOMPARE(p.dialegs.texts(), preguntes);
    if (index == 1) QCOMPARE(textDe(*w, "lblFields_16"), "0");
    // The window must still be in modify mode: neither adding nor deleting a detail ends the edit.
    QVERIFY(!w->navegant());
}

void DetallsCapcaleraTest::eachTabTellsAnUnreadableDetail_data()
{
    // Shares the rows of the add and delete test, so a tab added there is covered here too. The
    // columns this test does not fetch are ignored.
    eachTabAddsAndDeletes_data();
}

// A tab whose rows cannot be read says why, once, instead of showing none.
void DetallsCapcaleraTest::eachTabTellsAnUnreadableDetail()
{
    QFETCH(QString, tipus);
    QFETCH(int, pestanya);
    QFETCH(QString, taula);
    ProvaContractes p;
    creaContracte(p.c(), {codiDe(tipus), tipus, 2024, 1, {}});
    // Built by hand instead of with Finestra, because the table has to be made unreadable after
    // the window opens without a message and before the tab is clicked.
    const std::unique_ptr<frmCapcalera> w = obreContractes(p.sessio, tipus);
    QVERIFY2(p.dialegs.missatges.isEmpty(), qPrintable(p.dialegs.texts().join("\n")));
    TallaLectura(p.c(), taula);
    clica(*w, QString("optFields_%1").arg(pestanya));
    comprovaFallidaTaula(p.dialegs, taula);
}

// `linia` is the share of a line that already exists, or -1 when the test adds a new one.
// `colocat` is a QVariant so that it can be blank.
void DetallsCapcaleraTest::placementShareOffered_data()
{
    QTest::addColumn<double>("ordre");
    QTest::addColumn<QVariant>("colocat");
    QTest::addColumn<double>("linia");
    QTest::addColumn<double>("maxima");
    // The expected maximum is the order less what is placed, plus the opened line's own share: 60
    // - 45 = 15, then 60 with a blank counted as nothing placed, then 50 - 45 + 20 = 25.
    QTest::newRow("added, 45 of 60 placed") << 60.0 << QVariant(45.0) << -1.0 << 15.0;
    QTest::newRow("added, placed blank") << 60.0 << QVariant() << -1.0 << 60.0;
    QTest::newRow("a line of 20, 45 of 50 placed") << 50.0 << QVariant(45.0) << 20.0 << 25.0;
}

// The share the placement editor may give a line: what the order leaves
// free, with an opened line's own share given back; the amounts and flags
// go with it.
void DetallsCapcaleraTest::placementShareOffered()
{
    QFETCH(double, ordre);
    QFETCH(QVariant, colocat);
    QFETCH(double, linia);
    QFETCH(double, maxima);
    ProvaContractes p;
    Finestra w(p, "FQS", 3,
               {{"Ordre", ordre},
                {"Colocat", colocat},
                {"TeMoviments", 1},
                {"PrimaTotal", Import::llegeix("1000")->variant()},
                {"CapitalTotal", Import::llegeix("5000")->variant()}},
               [&](const QString& codi) {
                   if (linia >= 0)
                       insereix(p, "ColocacioComu",
                                {{"Codi", codi}, {"CodiReasseguradora", "00001"},
                                 {"Percentatge", linia}});
               });
    prem(*w, "cmbModificar");
    // A new line is reached by the add button and an existing one by a double click, which gives
    // the two modes checked below: 1 for adding and 2 for modifying.
    if (linia < 0)
        clica(*w, "cmbAfegirAux_0");
    else
        dobleClic(*w, "grdColoc", 0);
    const QVariantMap m = darreraObertura("frmColocacio");
    QCOMPARE(m.value("TipusTreball").toInt(), linia < 0 ? 1 : 2);
    QCOMPARE(m.value("CodiContracte").toString(), codiDe("FQS"));
    QCOMPARE(m.value("ColocacioMaxima").toDouble(), maxima);
    QVERIFY(m.value("TeMoviments").toBool());
    QCOMPARE(m.value("PrimaTotal").value<Import>(), *Import::llegeix("1000"));
    QCOMPARE(m.value("SumaAssegurada").value<Import>(), *Import::llegeix("5000"));
    // Compares addresses: the editor must work on the window's own row set, not on a second one
    // over the same table, or its changes would not show in the grid.
    QCOMPARE(m.value("tDades").value<RowSet*>(), &w->fitxa().detall(Detall::Colocacio));
}

// The placement cannot change while the contract has movements, even a line
// that no movement shares.
void DetallsCapcaleraTest::placementKeptWhileTheContractHasMovements()
{
    ProvaContractes p;
    // Only the contract's TeMoviments flag is set and no movement row is written, so the refusal
    // has to come from the flag.
    Finestra w(p, "FQS", 3, {{"TeMoviments", 1}}, [&](const QString& codi) {
        insereix(p, "ColocacioComu",
                 {{"Codi", codi}, {"CodiReasseguradora", "00001"}, {"Percentatge", 10}});
    });
    prem(*w, "cmbModificar");
    clica(*w, "cmbBorrarAux_0");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"No se puede modificar la colocación si hay movimientos"});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(p.compta("SELECT count(*) FROM ColocacioComu"), 1);
}

// A total of the contract that cannot be read is told, and the placement
// editor is not opened with a zero in its place.
void DetallsCapcaleraTest::placementNotOfferedOnAnUnreadableTotal()
{
    ProvaContractes p;
    // The capital total fits the column as a double but is beyond what an amount can hold, so
    // reading it as one overflows.
    Finestra w(p, "FQS", 3, {{"Ordre", 60}, {"CapitalTotal", 999999999999999.0}});
    prem(*w, "cmbModificar");
    // Drops what was told while the window opened and entered modify mode, so that only the
    // message of the add button is compared.
    p.dialegs.missatges.clear();
    clica(*w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(),
             QStringList{QString::fromUtf8("Desbordamiento: el importe está fuera de límites")});
    QVERIFY(EditorFals::obertures.value("frmColocacio").isEmpty());
}

// Of the marked movements, one no longer modifiable stays silently and one
// whose breakdown a bordereau holds stays whole, told; the others go with
// their breakdown rows and history, and an unmarked one stays.
void DetallsCapcaleraTest::markedMovementsGoWholeOrStay()
{
    ProvaContractes p;
    // Movement 2 is written with Modificable 0, and the bordereau holds idMED 32, the second
    // breakdown row of movement 3. Movements 1, 4 and 5 have nothing that stops their deletion.
    Finestra w(p, "FQS", 6, {}, [&](const QString& codi) {
        creaMoviment(p, codi, 1);
        creaMoviment(p, codi, 2, 0);
        creaMoviment(p, codi, 3);
        creaMoviment(p, codi, 4);
        creaMoviment(p, codi, 5);
        insereix(p, "Borders", {{"idBorder", 1}});
        insereix(p, "BordersMoviments", {{"idBorder", 1}, {"idMED", 32}});
    });
    prem(*w, "cmbModificar");
    // Newest first: rows 0 to 4 hold movements 5 to 1.
    for (const int fila : {4, 3, 2, 0})
        dobleClic(*w, "grdMovimentsBis", fila, 0);
    QCOMPARE(w.marques(), QStringList({"X", "", "X", "X", "X"}));
    // A double click on column 0 sets the mark and must not open the movement's editor; other
    // tests use column 1 for that.
    QCOMPARE(EditorFals::obertures.value("frmMoviments").size(), 0);
    p.dialegs.respostes << Dialegs::Si;
    clica(*w, "cmbBorrarAux_1");
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE NumMoviment IN (1, 5)"), 0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE NumMoviment IN (1, 5)"),
             0);
    // Movement 3 keeps both breakdown rows although only 32 is held: row 31 must not go on its
    // own.
    for (const int queda : {2, 3, 4}) {
        QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE NumMoviment = ?", {queda}),
                 1);
        QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE NumMoviment = ?",
                          {queda}),
                 2);
    }
    // One history row for each deleted movement, 1 and 5; the ones that stayed leave none.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricBorrats WHERE NomTaula = 'MovimentsEconomics'"),
             2);
    // The question and the refusal for movement 3. Movement 2 adds no message, though it was
    // marked too.
    QCOMPARE(p.dialegs.missatges.size(), 2);
    // Built with an empty detail and trimmed, the message gives the fixed opening words, so the
    // reason that follows them is not compared.
    QVERIFY(p.dialegs.missatges[1].text.startsWith(MissatgeNoEsborrat({}).trimmed()));
    QCOMPARE(w.marques(), QStringList({"", "", ""}));
    QCOMPARE(w->fitxa().detall(Detall::Moviments).recordCount(), 3);
    // The label is not a count: it reads "1" here with three movements left, as it does with a
    // single one, and "0" when there are none.
    QCOMPARE(textDe(*w, "lblFields_16"), "1");
}

// Marks are the grid's only while the contract is modified; filling the
// grid again clears them.
void DetallsCapcaleraTest::marksFollowTheModeAndARefillClearsThem()
{
    ProvaContractes p;
    Finestra w(p, "FQS", 6, {}, [&](const QString& codi) {
        for (const int num : {1, 2, 3})
            creaMoviment(p, codi, num);
    });
    // While the window only browses, the button that marks every movement is disabled; it is
    // enabled by entering modify mode.
    QVERIFY(!w->findChild<QAbstractButton*>("cmbSelTots_0")->isEnabled());
    prem(*w, "cmbModificar");
    QVERIFY(w->findChild<QAbstractButton*>("cmbSelTots_0")->isEnabled());
    clica(*w, "cmbSelTots_0");
    QCOMPARE(w.marques(), QStringList({"X", "X", "X"}));
    clica(*w, "cmbSelCap_0");
    QCOMPARE(w.marques(), QStringList({"", "", ""}));
    // Marks everything again first, so that the empty marks after the combo changes can only come
    // from the refill.
    clica(*w, "cmbSelTots_0");
    w->controls().comboFields[2]->setCurrentIndex(1);
    QCOMPARE(w.marques(), QStringList({"", "", ""}));
    // The row set stands on the movement of the grid's current line.
    w.moviments()->setCurrentCell(2, 1);
    // The expected number is read from the grid's cell, so the check holds whatever order the rows
    // are in.
    QCOMPARE(w->fitxa().detall(Detall::Moviments).valor("NumMoviment").toString(),
             w.moviments()->item(2, 1)->text());
}

// `columna` is the cell to double click. Movements need column 1, since column 0 is where their
// marks are set.
void DetallsCapcaleraTest::editorsOpenInTheWindowsMode_data()
{
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<int>("pestanya");
    QTest::addColumn<QString>("graella");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("taula");
    QTest::newRow("placement") << "FQS" << 3 << "grdColoc" << 0 << "frmColocacio"
                               << "ColocacioComu";
    QTest::newRow("movement") << "FQS" << 6 << "grdMovimentsBis" << 1 << "frmMoviments"
                              << "MovimentsEconomics";
    QTest::newRow("capital") << "FQS" << 5 << "grdCapitals" << 0 << "frmCapital"
                             << "Capitals";
    QTest::newRow("claim limit") << "FQS" << 5 << "grdLimits" << 0 << "frmLimitSinistres"
                                 << "LimitSinistres";
    QTest::newRow("claims history") << "FQS" << 8 << "grdHistSinistres" << 0 << "frmHistSinis"
                                    << "HistoricSiniestralitat";
    QTest::newRow("billing history") << "FXL" << 8 << "grdHistFacturacio" << 0 << "frmHistFact"
                                     << "HistoricFacturacio";
    QTest::newRow("dictionary") << "FQS" << 9 << "grdDiccionari" << 0 << "frmDiccionariUn"
                                << "DiccionariComu";
    QTest::newRow("file") << "FQS" << 10 << "grdFitxers" << 0 << "frmFitxers"
                          << "LlistaFitxers";
}

// A double click opens the row in consult mode while the window browses and
// in modify mode while it edits, on the tab's rows standing on that row.
void DetallsCapcaleraTest::editorsOpenInTheWindowsMode()
{
    QFETCH(QString, tipus);
    QFETCH(int, pestanya);
    QFETCH(QString, graella);
    QFETCH(int, columna);
    QFETCH(QString, editor);
    QFETCH(QString, taula);
    ProvaContractes p;
    Finestra w(p, tipus, pestanya, {}, [&](const QString& codi) {
        insereix(p, taula, filaNova(editor, codi));
    });
    QList<int> modes;
    // Browsing comes first and the same window then enters modify mode, so the two openings differ
    // in nothing but the mode.
    for (const bool editant : {false, true}) {
        if (editant) prem(*w, "cmbModificar");
        if (editor == "frmDiccionariUn")
            alObrirModal([&modes](QWidget* m) {
                modes << qobject_cast<frmDiccionariUn*>(m)->TipusTreball;
                m->close();
            });
        dobleClic(*w, graella, 0, columna);
        if (editor != "frmDiccionariUn")
            modes << darreraObertura(editor).value("TipusTreball").toInt();
    }
    // 3 is consult, from the browsing pass, and 2 is modify, from the editing one.
    QCOMPARE(modes, QList<int>({3, 2}));
    // The dictionary leaves nothing in `obertures`, so there are no recorded values to check.
    if (editor == "frmDiccionariUn") return;
    const QVariantMap m = darreraObertura(editor);
    QCOMPARE(m.value("CodiContracte").toString(), codiDe(tipus));
    QVERIFY(m.value("tDades").value<RowSet*>()->teFila());
    if (editor == "frmFitxers") QCOMPARE(m.value("Negociacions").toBool(), false);
}

// A clause is linked once: a second link is refused with the office's
// words, both engines alike. A double click opens an annex that exists and
// does nothing for one that is missing.
void DetallsCapcaleraTest::clauseLinkedOnceAndItsAnnexOpened()
{
    QTemporaryDir dir;
    // An empty file will do, since the launcher of the test session only records the paths it is
    // asked to open.
    const QString annex = dir.filePath("guerra.pdf");
    QFile f(annex);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ProvaContractes p;
    insereix(p, "Clausules",
             {{"CodiClausula", 7}, {"Descripcio", "Guerra"}, {"FitxerAnnex", annex}});
    insereix(p, "Clausules",
             {{"CodiClausula", 8}, {"Descripcio", "Terrorismo"},
              {"FitxerAnnex", dir.filePath("no.pdf")}});
    Finestra w(p, "FQS", 7);
    prem(*w, "cmbModificar");
    // The first pass links the clause and the second tries the same again. The closing step is
    // armed on each pass, before the click that opens the modal.
    for (int i = 0; i < 2; ++i) {
        alObrirModal([](QWidget* m) { m->close(); });
        clica(*w, "cmbAfegirAux_3");
    }
    QCOMPARE(p.dialegs.texts(), QStringList{"Cláusula ya incorporada en este contrato"});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Informacio);
    QCOMPARE(p.compta("SELECT count(*) FROM ClausulesComu"), 1);
    QCOMPARE(w->fitxa().detall(Detall::Clausules).recordCount(), 1);

    // Clause 8 is linked behind the window's back, so the row set does not have it until the
    // window leaves modify mode and the tab is shown again.
    insereix(p, "ClausulesComu", {{"CodiContracte", codiDe("FQS")}, {"CodiClausula", 8}});
    prem(*w, "cmbSortir");
    clica(*w, "optFields_7");
    RowSet& clausules = w->fitxa().detall(Detall::Clausules);
    QCOMPARE(clausules.recordCount(), 2);
    for (int fila = 0; fila < 2; ++fila)
        dobleClic(*w, "grdClausules", fila);
    // Both lines were double clicked, but "no.pdf" was never created, so only the first annex
    // reaches the launcher. The order of the lines does not matter.
    QCOMPARE(p.llancador.oberts, QStringList{annex});
}

// `disc` is the answer to the second question, the one about the file on disk; it is held as an
// int and cast back to a button in the test.
void DetallsCapcaleraTest::linkedFileOnDisk_data()
{
    QTest::addColumn<int>("disc");
    QTest::addColumn<bool>("existeix");
    QTest::newRow("No keeps the file") << int(Dialegs::No) << true;
    QTest::newRow("Yes deletes it") << int(Dialegs::Si) << true;
    QTest::newRow("Yes to a missing file") << int(Dialegs::Si) << false;
}

// The row goes in every case; its file only on Yes, a missing one unsaid.
void DetallsCapcaleraTest::linkedFileOnDisk()
{
    QFETCH(int, disc);
    QFETCH(bool, existeix);
    QTemporaryDir dir;
    const QString cami = dir.filePath("poliza.pdf");
    if (existeix) {
        // The QFile is local to this block so that it is closed before the window tries to delete
        // the file; some platforms refuse to delete an open one.
        QFile f(cami);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    ProvaContractes p;
    Finestra w(p, "FQS", 10, {}, [&](const QString& codi) {
        insereix(p, "LlistaFitxers", {{"Codi", codi}, {"Comptador", 1}, {"URLFitxer", cami}});
    });
    prem(*w, "cmbModificar");
    p.dialegs.respostes << Dialegs::Si << Dialegs::Boto(disc);
    clica(*w, "cmbBorrarAux_8");
    QCOMPARE(p.compta("SELECT count(*) FROM LlistaFitxers"), 0);
    // The file is left only if it was there and the answer was No. With Yes it is gone, and a
    // missing one is not created.
    QCOMPARE(QFile::exists(cami), existeix && disc == Dialegs::No);
    // Exactly the two questions: a missing file is still asked about, and failing to find it adds
    // no message.
    QCOMPARE(p.dialegs.missatges.size(), 2);
}

// The "S" button opens the contract's sub-agents in the window's mode;
// while editing, the marker follows what they were left with.
void DetallsCapcaleraTest::subAgentsButtonAndMarker()
{
    RegistraFinestresColocacio();
    ProvaContractes p;
    p.executa("INSERT INTO SubAgents (CodiSubAgent, NomBreu) VALUES (1, 'SUBA')");
    Finestra w(p, "FQS", 3);
    const QString codi = codiDe("FQS");
    QList<int> modes;
    // Each opening leaves the contract with the sub-agent or without it.
    const auto obre = [&](bool amb) {
        alObrirModal([&, amb](QWidget* m) {
            auto* llista = qobject_cast<frmSubAgents*>(m);
            // Another kind of window gives mode 0 and an empty code, so the test fails on its
            // comparisons instead of on a null pointer.
            modes << (llista ? llista->TipusTreball : 0);
            const QString contracte = llista ? llista->CodiContracte : QString();
            // Emptying the table first lets each opening start from any state and leaves at most
            // one row in it.
            p.executa("DELETE FROM SubAgentsComu");
            if (amb)
                p.executa("INSERT INTO SubAgentsComu (Codi, CodiSubAgent) VALUES (?, 1)", {codi});
            m->close();
            // Compared after the window is closed, because a failing QCOMPARE returns from the
            // step at once and would leave the modal open and the click waiting.
            QCOMPARE(contracte, codi);
        });
        clica(*w, "cmbSubAgents");
    };
    QLabel* marca = w->controls().lblFields[24];
    obre(true);
    // The contract now has a sub-agent, yet the marker stays hidden because the window was only
    // browsing. isHidden reads the label's own flag, whether or not its parents are on screen.
    QVERIFY(marca->isHidden());
    prem(*w, "cmbModificar");
    obre(true);
    QVERIFY(!marca->isHidden());
    obre(false);
    QVERIFY(marca->isHidden());
    QCOMPARE(modes, QList<int>({3, 2, 2}));
}
