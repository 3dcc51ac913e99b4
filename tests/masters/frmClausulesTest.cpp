/*
 * Checks the clause window: how a clause gets its number, when it can be deleted, and how its
 * annex file is chosen and opened. The tests press the window's buttons and then compare its boxes
 * with the Clausules table, the scripted dialogs and the launcher's list of opened files. Rows put
 * in by SQL before the window is built are the ones it opens on.
 */
#include "frmClausulesTest.h"

#include "ProvaMestres.h"
#include "db/RowSet.h"
#include "masters/frmClausules.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds a clause as a user would, so that it gets its number and its history from the window.
void afegeix(frmClausules& w, const QString& descripcio)
{
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_1", descripcio);
    prem(w, "cmbGravar");
}

} // namespace

void frmClausulesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Gaps are not filled: with 1, 2 and 7 the next is 8. The number box is
// never typed into.
void frmClausulesTest::numberTakenAtTheSave()
{
    ProvaMestres p;
    frmClausules w(p.sessio);
    afegeix(w, "Primera");
    afegeix(w, "Segunda");
    // This row is added behind the open window, so the window can only learn of number 7 by asking
    // the database again.
    p.executa({"INSERT INTO Clausules (CodiClausula, Descripcio) VALUES (7, 'Septima')"});
    prem(w, "cmbAfegir");
    QVERIFY(w.findChild<QLineEdit*>("txtFields_0")->isReadOnly());
    QVERIFY(w.findChild<QWidget*>("cmbCanviaDir_0")->isEnabled());
    escriuA(w, "txtFields_1", "   ");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"La descripción es obligatoria"});
    escriuA(w, "txtFields_1", "Octava");
    prem(w, "cmbGravar");
    // Still the one message from the blank description: the second save went through without
    // another.
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(textDe(w, "txtFields_0"), "8");
    // The chooser is enabled only while the clause is being added or modified, so it is off again
    // after the save.
    QVERIFY(!w.findChild<QWidget*>("cmbCanviaDir_0")->isEnabled());
    QCOMPARE(
        ValorProva(p.c(), "SELECT Descripcio FROM Clausules WHERE CodiClausula = 8").toString(),
        "Octava");
    QCOMPARE(p.compta("SELECT count(*) FROM Clausules"), 4);
    // Three of the four clauses have history: 1, 2 and 8 were saved by the window, while 7 came in
    // by SQL.
    QCOMPARE(p.compta("SELECT count(DISTINCT ValorClau1) FROM HistoricModificacions"
                      " WHERE NomTaula = 'Clausules'"),
             3);
}

void frmClausulesTest::deleteRefusedWhileLinked_data()
{
    QTest::addColumn<bool>("enllacada");
    QTest::newRow("unused") << false;
    QTest::newRow("linked") << true;
}

void frmClausulesTest::deleteRefusedWhileLinked()
{
    QFETCH(bool, enllacada);
    ProvaMestres p;
    p.executa({"INSERT INTO Clausules (CodiClausula, Descripcio) VALUES (1, 'Una')"});
    if (enllacada)
        p.executa({"INSERT INTO ClausulesComu (CodiContracte, CodiClausula)"
                   " VALUES (' GENERICO-ACCIONES', 1)"});
    frmClausules w(p.sessio);
    comprovaEsborrat(p, w, "Clausules", "1", enllacada ? "ClausulesComu" : "");
}

// A cancelled chooser leaves the box as it was; a chosen file is saved with
// the clause.
void frmClausulesTest::annexChooser()
{
    ProvaMestres p;
    p.executa({"INSERT INTO Clausules (CodiClausula, Descripcio, FitxerAnnex)"
               " VALUES (1, 'Una', '/annexos/una.pdf')"});
    frmClausules w(p.sessio);
    QVERIFY(!w.findChild<QWidget*>("cmbCanviaDir_0")->isEnabled());
    prem(w, "cmbModificar");
    // An empty path stands for a cancelled chooser.
    p.dialegs.fitxers.enqueue("");
    prem(w, "cmbCanviaDir_0");
    QCOMPARE(textDe(w, "txtFields_3"), "/annexos/una.pdf");
    p.dialegs.fitxers.enqueue("/annexos/nova.pdf");
    prem(w, "cmbCanviaDir_0");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.preguntesFitxer.size(), 2);
    QCOMPARE(ValorProva(p.c(), "SELECT FitxerAnnex FROM Clausules").toString(),
             "/annexos/nova.pdf");
}

void frmClausulesTest::annexViewer_data()
{
    QTest::addColumn<QString>("cami");
    QTest::addColumn<bool>("obert");
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("missing") << "falta.pdf" << false;
    QTest::newRow("folder") << "." << false;
    QTest::newRow("present") << "annex.pdf" << true;
}

void frmClausulesTest::annexViewer()
{
    QFETCH(QString, cami);
    QFETCH(bool, obert);
    QTemporaryDir dir;
    QFile annex(dir.filePath("annex.pdf"));
    // Opening for writing creates the file. It stays empty, since it only has to exist.
    QVERIFY(annex.open(QIODevice::WriteOnly));
    annex.close();
    // A blank path is kept as it is; joined to the folder it would no longer be blank.
    const QString fitxer = cami.trimmed().isEmpty() ? cami : dir.filePath(cami);
    ProvaMestres p;
    p.executa({"INSERT INTO Clausules (CodiClausula, Descripcio) VALUES (1, 'Una')"});
    ExecutaSQL(p.c(), "UPDATE Clausules SET FitxerAnnex = ?", {fitxer});
    frmClausules w(p.sessio);
    prem(w, "cmbVeurePDF");
    QCOMPARE(p.llancador.oberts, obert ? QStringList{fitxer} : QStringList());
    // A path that cannot be opened is passed over in silence, with no message.
    QCOMPARE(p.dialegs.missatges.size(), 0);
}
