/*
 * Tests the list of sub-agents and its editor, for the two kinds of parent they serve: a contract
 * and a line of it. Each test creates its own ProvaColocacio, puts rows straight into the tables,
 * works the windows through their controls, and then checks the dialogs' texts and what the tables
 * hold. Two small fixtures open the editor alone or the list. TipusTreball carries the mode
 * between them: 1 adds, 2 modifies and 3 consults.
 */
#include "frmSubAgentsTest.h"

#include "ProvaColocacio.h"
#include "ProvaFinestres.h"
#include "ProvaMides.h"
#include "app/Finestres.h"
#include "db/RowSet.h"
#include "placement/FinestresColocacio.h"
#include "placement/SubAgentsComu.h"
#include "placement/frmSubAgentUn.h"
#include "placement/frmSubAgents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// A parent named by a short word: "contract", or "line R" / "line B" for the
// contract's lines of reinsurer 00003 and of intermediary 00004.
PareSubAgents pareDe(const QString& nom)
{
    // The first member tells a line from a contract, and a line has just one of its two codes
    // filled. A name other than the first two gives the intermediary's line.
    if (nom == "contract") return {false, Contracte, {}, {}};
    if (nom == "line R") return {true, Contracte, "00003", ""};
    return {true, Contracte, "", "00004"};
}

// Both lines of the contract, so that either can take sub-agents.
void creaLinies(ProvaColocacio& p)
{
    p.creaLinia(Contracte, "00003", "", 50);
    p.creaLinia(Contracte, "", "00004", 20);
}

// Writes the row by SQL, past the editor and its checks, so a test can store what the editor would
// refuse. The name 'X' marks such a row: a save by the editor would put the sub-agent's own name
// there. The key columns and their values come from the parent in matching order, followed by
// three bound values.
void insereix(ProvaColocacio& p, const PareSubAgents& pare, int subAgent, int tipus, double pct)
{
    p.executa("INSERT INTO " + pare.taula() + " (" + pare.columnesClau().join(", ") +
                  ", CodiSubAgent, NomSubAgent, TipusComisio, PercentComisio) VALUES (" +
                  QString("?, ").repeated(pare.columnesClau().size()) + "?, 'X', ?, ?)",
              pare.valorsClau() + QVariantList{subAgent, tipus, pct});
}

// The editor on the parent's rows, as its list opens it.
struct EditorSubAgents {
    // Stands in for the list: it opens the parent's row set, goes to its first row, and hands the
    // window its mode, parent and rows before showing it.
    EditorSubAgents(ProvaColocacio& p, const PareSubAgents& pare, int mode)
        : files(SubAgentsDe(p.sessio.connexio(), pare))
        , w(p.sessio, pare.colocacio)
    {
        QVERIFY2(files->obre(), qPrintable(files->error()));
        files->moveFirst();
        w.TipusTreball = mode;
        w.pare = pare;
        w.tDades = files.get();
        w.show();
    }
    // Takes a code, not a position: the combo lists the sub-agents from code 1 up, so code 2
    // (BERTO) is at index 1.
    void tria(int subAgent)
    {
        w.findChild<QComboBox*>("dcomboFields_0")->setCurrentIndex(subAgent - 1);
    }
    void desa(const QString& percent)
    {
        escriuA(w, "txtFields_0", percent);
        prem(w, "cmbGravar");
    }

    // Declared before the window because members are destroyed in reverse order: w holds a plain
    // pointer to these rows and must go first.
    std::unique_ptr<RowSet> files;
    frmSubAgentUn w;
};

// The list window of the parent, shown.
struct LlistaSubAgents {
    // The list window takes the parent as three separate codes, and for a contract both line codes
    // are empty. They are set before the window is shown.
    LlistaSubAgents(ProvaColocacio& p, const PareSubAgents& pare, int mode)
        : w(p.sessio, pare.colocacio)
    {
        w.TipusTreball = mode;
        w.CodiContracte = pare.Codi;
        w.CodiReas = pare.CodiReasseguradora;
        w.CodiDovrel = pare.CodiDovrel;
        w.show();
    }
    QTableView* grid() { return w.findChild<QTableView*>("grdSubAgents"); }
    bool actiu(const char* boto) { return w.findChild<QAbstractButton*>(boto)->isEnabled(); }

    frmSubAgents w;
};

} // namespace

// Runs once before the other tests, so the need for a database engine is settled before the first
// of them builds its data.
void frmSubAgentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Columns: the parent that already has sub-agent 1, the parent it is then added to, and whether
// that is refused. Only the rows with the same parent twice are.
void frmSubAgentsTest::duplicatesByParent_data()
{
    QTest::addColumn<QString>("te");
    QTest::addColumn<QString>("afegit");
    QTest::addColumn<bool>("refusat");
    QTest::newRow("twice on the contract") << "contract"
                                           << "contract" << true;
    QTest::newRow("twice on a line") << "line R"
                                     << "line R" << true;
    QTest::newRow("contract, then a line") << "contract"
                                           << "line R" << false;
    QTest::newRow("a line, then the contract") << "line B"
                                               << "contract" << false;
    QTest::newRow("two lines of one contract") << "line R"
                                               << "line B" << false;
}

// A sub-agent is once at most among the sub-agents of one parent; the two
// levels, and two lines, are not compared.
void frmSubAgentsTest::duplicatesByParent()
{
    QFETCH(QString, te);
    QFETCH(QString, afegit);
    QFETCH(bool, refusat);
    ProvaColocacio p;
    creaLinies(p);
    insereix(p, pareDe(te), 1, 0, 5);
    const PareSubAgents pare = pareDe(afegit);
    EditorSubAgents e(p, pare, 1);
    e.tria(1);
    e.desa("2,5");
    QCOMPARE(p.dialegs.texts(), refusat
                                    ? QStringList{"Este subagente ya está asignado a este contrato"}
                                    : QStringList());
    // A refused save leaves the editor adding; an accepted one turns it to modifying, so that
    // pressing save again does not add a second row.
    QCOMPARE(e.w.TipusTreball, refusat ? 1 : 2);
    // One row either way: the old one when refused, or the new one, the first of its parent, when
    // accepted.
    QCOMPARE(ComptaSubAgents(p.c(), pare).value(), 1);
    if (refusat) return;
    QSqlQuery q = ConsultaProva(p.c(),
                                "SELECT CodiSubAgent, NomSubAgent, TipusComisio, txtTipusComisio,"
                                " PercentComisio, ImportComisio FROM " +
                                    pare.taula() + " WHERE " + pare.condicio(),
                                pare.valorsClau());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), "ANA");
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toString(), "s/corretaje");
    QCOMPARE(q.value(4).toDouble(), 2.5);
    // The editor leaves the amount null; it stores only the kind and the percentage the amount
    // depends on.
    QVERIFY(q.value(5).isNull());
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = ?"
                      " AND NomCampModificat = 'PercentComisio'",
                      {pare.taula()}),
             1);
}

// Both limits, 0 and 100, are accepted, and 100,0001 is already out. An empty message means that
// the save goes through. The last row has two mistakes and expects the sub-agent's message alone,
// which fixes the order of the checks.
void frmSubAgentsTest::percentageAndSubAgentChecked_data()
{
    QTest::addColumn<int>("subAgent");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("missatge");
    const QString incorrecte = "Porcentaje comisión incorrecto";
    QTest::newRow("0") << 1 << "0"
                       << "";
    QTest::newRow("100") << 1 << "100"
                         << "";
    QTest::newRow("100,0001") << 1 << "100,0001" << incorrecte;
    QTest::newRow("-1") << 1 << "-1" << incorrecte;
    QTest::newRow("text") << 1 << "diez" << incorrecte;
    QTest::newRow("blank") << 1 << "" << incorrecte;
    QTest::newRow("no sub-agent") << 0 << "5"
                                  << "Es obligatorio indicar un subagente";
    QTest::newRow("no sub-agent, bad percentage") << 0 << "-1"
                                                  << "Es obligatorio indicar un subagente";
}

void frmSubAgentsTest::percentageAndSubAgentChecked()
{
    QFETCH(int, subAgent);
    QFETCH(QString, percent);
    QFETCH(QString, missatge);
    ProvaColocacio p;
    EditorSubAgents e(p, pareDe("contract"), 1);
    if (subAgent)
        e.tria(subAgent);
    else
        e.w.findChild<QComboBox*>("dcomboFields_0")->setEditText("AN");
    e.desa(percent);
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsComu"), missatge.isEmpty() ? 1 : 0);
    if (missatge.isEmpty())
        QCOMPARE(p.valor("SELECT PercentComisio FROM SubAgentsComu").toDouble(),
                 percent.toDouble());
}

// A write the database refuses leaves the editor adding, and the next save
// adds the row then; the list's other rows are never written.
void frmSubAgentsTest::failedWriteTouchesNoOtherRow()
{
    ProvaColocacio p;
    creaLinies(p);
    const PareSubAgents pare = pareDe("line R");
    // The editor's row set starts on this row, so a failed add that wrote to the current row would
    // show up here.
    insereix(p, pare, 2, 1, 7);
    EditorSubAgents e(p, pare, 1);
    e.tria(1);
    // Deleted after it was picked, so the editor passes its own checks and the refusal comes from
    // the database.
    p.executa("DELETE FROM SubAgents WHERE CodiSubAgent = 1");
    e.desa("3");
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(e.w.TipusTreball, 1);
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsColocacio"), 1);
    // The failed save leaves no trace in the history either.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions"), 0);
    p.executa("INSERT INTO SubAgents (CodiSubAgent, NomBreu) VALUES (1, 'ANA')");
    e.desa("4");
    // Still the one message from the first attempt: the second save raised none.
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(e.w.TipusTreball, 2);
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsColocacio"), 2);
    QCOMPARE(
        p.valor("SELECT PercentComisio FROM SubAgentsColocacio WHERE CodiSubAgent = 1").toDouble(),
        4.0);
    // Kind 1, 7 % and the name X are as inserted; had the editor written this row, X would have
    // become BERTO.
    QSqlQuery q = ConsultaProva(
        p.c(), "SELECT TipusComisio, PercentComisio, NomSubAgent FROM SubAgentsColocacio"
               " WHERE CodiSubAgent = 2");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDouble(), 7.0);
    QCOMPARE(q.value(2).toString(), "X");
}

// After the first save the sub-agent is fixed: changing the list changes
// nothing stored, and the kind and percentage are written again.
void frmSubAgentsTest::laterSavesWriteKindAndPercentage()
{
    ProvaColocacio p;
    EditorSubAgents e(p, pareDe("contract"), 1);
    e.tria(2);
    e.desa("1");
    auto* subAgent = e.w.findChild<QComboBox*>("dcomboFields_0");
    QVERIFY(!subAgent->isEnabled());
    // A disabled combo still changes its index from code. This simulates a selection that no
    // longer matches the stored row, and the save must keep sub-agent 2.
    subAgent->setCurrentIndex(0);
    e.w.findChild<QComboBox*>("comboFields_0")->setCurrentIndex(1);
    e.desa("12,5");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QSqlQuery q =
        ConsultaProva(p.c(), "SELECT CodiSubAgent, NomSubAgent, TipusComisio, txtTipusComisio,"
                             " PercentComisio FROM SubAgentsComu");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toString(), "BERTO");
    QCOMPARE(q.value(2).toInt(), 1);
    QCOMPARE(q.value(3).toString(), "s/prima");
    QCOMPARE(q.value(4).toDouble(), 12.5);
    QVERIFY(!q.next());
}

// A stored kind that is not in the list, here 7, selects nothing instead of falling back on the
// first entry. Saving is refused and the 7 stays until the user picks a kind, so opening and
// saving a row never changes its kind silently.
void frmSubAgentsTest::unknownKindMustBeChosen()
{
    ProvaColocacio p;
    insereix(p, pareDe("contract"), 1, 7, 3);
    EditorSubAgents e(p, pareDe("contract"), 2);
    QCOMPARE(e.w.findChild<QComboBox*>("comboFields_0")->currentIndex(), -1);
    QCOMPARE(textDe(e.w, "txtFields_0"), "3,0000");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Es obligatorio indicar el tipo de comisión"});
    QCOMPARE(p.valor("SELECT TipusComisio FROM SubAgentsComu").toInt(), 7);
    e.w.findChild<QComboBox*>("comboFields_0")->setCurrentIndex(0);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.valor("SELECT TipusComisio FROM SubAgentsComu").toInt(), 0);
}

// Consulting, the list shows its rows and the editor it opens saves nothing.
void frmSubAgentsTest::consultListOpensReadOnlyEditor()
{
    ProvaColocacio p;
    creaLinies(p);
    // One row on each line: the list must show only its own parent's, hence one row below.
    insereix(p, pareDe("line B"), 1, 0, 5);
    insereix(p, pareDe("line R"), 2, 0, 5);
    LlistaSubAgents l(p, pareDe("line B"), 3);
    QCOMPARE(l.w.windowTitle(), "SubAgentes de la colocación");
    QCOMPARE(l.grid()->model()->rowCount(), 1);
    QVERIFY(l.grid()->isColumnHidden(1));
    QVERIFY(!l.grid()->isColumnHidden(2));
    QCOMPARE(l.grid()->model()->index(0, 5).data().toString(), "5,0000");
    QVERIFY(!l.actiu("cmbAfegirAux_0"));
    QVERIFY(!l.actiu("cmbBorrarAux_0"));
    // Starts true so that the test fails if the editor never opens and the callback does not run.
    bool gravar = true;
    QString editor;
    // Set before the double click, because a modal window holds the test until something closes
    // it.
    alObrirModal([&](QWidget* m) {
        editor = m->objectName();
        gravar = m->findChild<QWidget*>("cmbGravar")->isEnabled();
        m->close();
    });
    emit l.grid()->doubleClicked(l.grid()->model()->index(0, 2));
    QCOMPARE(editor, "frmSubAgentsColocUn");
    QVERIFY(!gravar);
}

void frmSubAgentsTest::deleteAsksFirst()
{
    ProvaColocacio p;
    insereix(p, pareDe("contract"), 1, 0, 5);
    LlistaSubAgents l(p, pareDe("contract"), 2);
    // The answer is queued before the press, since the question is asked and answered while the
    // click is being handled.
    p.dialegs.respostes.enqueue(Dialegs::No);
    prem(l.w, "cmbBorrarAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Seguro que quiere eliminar este registro?"});
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsComu"), 1);
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(l.w, "cmbBorrarAux_0");
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsComu"), 0);
    // The deleted row leaves a record in HistoricBorrats under its table's name.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricBorrats WHERE NomTaula = 'SubAgentsComu'"), 1);
    QCOMPARE(l.grid()->model()->rowCount(), 0);
    // Clears the texts gathered so far, so the last check sees only the press on an empty list,
    // which must not even ask.
    p.dialegs.neteja();
    prem(l.w, "cmbBorrarAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// The list's add opens the editor adding, and the grid shows the row saved.
void frmSubAgentsTest::addedFromTheListShowsAtOnce()
{
    ProvaColocacio p;
    LlistaSubAgents l(p, pareDe("contract"), 2);
    QCOMPARE(l.w.windowTitle(), "SubAgentes del contrato");
    int mode = 0;
    alObrirModal([&](QWidget* m) {
        auto* editor = qobject_cast<frmSubAgentUn*>(m);
        // Read before saving, because a successful save turns the mode from 1 to 2.
        mode = editor->TipusTreball;
        editor->findChild<QComboBox*>("dcomboFields_0")->setCurrentIndex(1);
        escriuA(*editor, "txtFields_0", "10");
        prem(*editor, "cmbGravar");
        editor->close();
    });
    prem(l.w, "cmbAfegirAux_0");
    QCOMPARE(mode, 1);
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The list was never reopened: it refreshes by itself when the editor closes.
    QCOMPARE(l.grid()->model()->rowCount(), 1);
    QCOMPARE(l.grid()->model()->index(0, 2).data().toString(), "BERTO");
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsComu WHERE Codi = ?", {Contracte}), 1);
}

// The flag of a line, which the movements' breakdown reads, follows its list
// as each row is added or deleted, without the line being saved again; the
// contract's is stored by the contract's save.
void frmSubAgentsTest::lineFlagFollowsItsList()
{
    ProvaColocacio p;
    creaLinies(p);
    // Reads the flag as a number, -1 for true and 0 for false. The condition picks one line in
    // ColocacioComu; the contract has a single row in CapcaComu, so "1 = 1" is passed there.
    const auto teSubAgents = [&p](const QString& taula, const QString& condicio) {
        return p
            .valor("SELECT TeSubAgents FROM " + taula + " WHERE Codi = ? AND " + condicio,
                   {Contracte})
            .toInt();
    };
    const QString liniaR = "CodiReasseguradora = '00003'";
    const QString liniaB = "CodiDovrel = '00004'";
    // Adds one sub-agent as a user would, through a newly opened list and its editor, so the flag
    // is reached by the windows' own code and not by SQL.
    const auto afegeix = [&p](const PareSubAgents& pare, int subAgent) {
        LlistaSubAgents l(p, pare, 2);
        alObrirModal([subAgent](QWidget* m) {
            auto* editor = qobject_cast<frmSubAgentUn*>(m);
            editor->findChild<QComboBox*>("dcomboFields_0")->setCurrentIndex(subAgent - 1);
            escriuA(*editor, "txtFields_0", "10");
            prem(*editor, "cmbGravar");
            editor->close();
        });
        prem(l.w, "cmbAfegirAux_0");
    };
    afegeix(pareDe("line R"), 1);
    afegeix(pareDe("line R"), 2);
    afegeix(pareDe("contract"), 1);
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(teSubAgents("ColocacioComu", liniaR), -1);
    QCOMPARE(teSubAgents("ColocacioComu", liniaB), 0);
    // The contract has a sub-agent by now, yet its flag is still 0, because the contract itself
    // has not been saved.
    QCOMPARE(teSubAgents("CapcaComu", "1 = 1"), 0);
    // Two sub-agents were added to the line but the flag changed once: the second add found it
    // already at -1 and recorded nothing.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = 'ColocacioComu'"
                      " AND NomCampModificat = 'TeSubAgents'"),
             1);

    LlistaSubAgents l(p, pareDe("line R"), 2);
    p.dialegs.respostes << Dialegs::Si << Dialegs::Si;
    prem(l.w, "cmbBorrarAux_0");
    // One sub-agent is left after the first deletion, so the flag must hold; it drops to 0 only
    // with the last one.
    QCOMPARE(teSubAgents("ColocacioComu", liniaR), -1);
    prem(l.w, "cmbBorrarAux_0");
    QCOMPARE(teSubAgents("ColocacioComu", liniaR), 0);
    QCOMPARE(l.grid()->model()->rowCount(), 0);
}

void frmSubAgentsTest::writeRightNeeded()
{
    // Thirteen letters, all E but an L in the seventh place; with these permissions the user can
    // open the list but not change it.
    ProvaColocacio p(QString(6, 'E') + "L" + QString(6, 'E'));
    insereix(p, pareDe("contract"), 1, 0, 5);
    LlistaSubAgents l(p, pareDe("contract"), 2);
    // No answer is queued and no callback is set: the refusal has to come before the question of a
    // deletion and before the editor of an addition.
    prem(l.w, "cmbBorrarAux_0");
    prem(l.w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList(2, "No tiene permiso para modificar estos datos"));
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgentsComu"), 1);
}

// The contract window opens the contract's sub-agents by their opening, in
// its mode.
void frmSubAgentsTest::openedByItsOpening()
{
    ProvaColocacio p;
    // Registered first, so that obre can find the window for the opening, which does not name the
    // window's class.
    RegistraFinestresColocacio();
    QString nom, contracte;
    int mode = 0;
    alObrirModal([&](QWidget* w) {
        nom = w->objectName();
        // The cast keeps the test from failing badly on another kind of window: mode stays 0 and
        // the checks below report it.
        if (auto* llista = qobject_cast<frmSubAgents*>(w)) {
            mode = llista->TipusTreball;
            contracte = llista->CodiContracte;
        }
        w->close();
    });
    Finestres::obre(p.sessio, nullptr, OberturaSubAgents{2, Contracte});
    QCOMPARE(nom, "frmSubAgents");
    QCOMPARE(mode, 2);
    QCOMPARE(contracte, Contracte);
}

// "Importe" shows whole, its heading and the widest commission, in the list
// as it opens; a larger window gives the list the room, across and down.
void frmSubAgentsTest::amountShowsWholeAndTheListGrows()
{
    ProvaColocacio p;
    creaLinies(p);
    const PareSubAgents pare = pareDe("line R");
    insereix(p, pare, 1, 1, 12.5);
    // Put in by SQL because the editor leaves the amount null. A long negative figure is the wide
    // case that the column must hold.
    p.executa("UPDATE " + pare.taula() + " SET ImportComisio = -12345678.9");
    LlistaSubAgents l(p, pare, 2);
    // Lets the pending layout events run, as sizes measured before them would not be the final
    // ones.
    QApplication::processEvents();
    QStringList retallats = TextosRetallats(l.w) + ColumnesTallades(*l.grid());
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
    const QSize abans = l.grid()->size();
    const QSize creix(200, 150);
    l.w.resize(l.w.size() + creix);
    QApplication::processEvents();
    // The grid takes the whole 200 by 150 added to the window, so no other control or margin grows
    // with it.
    QCOMPARE(l.grid()->size(), abans + creix);
}
