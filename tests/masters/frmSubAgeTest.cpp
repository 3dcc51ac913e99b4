/*
 * Tests the sub-agent window through its buttons and boxes: the checks made on saving, the
 * numbering of new codes, the deletes refused while other tables name the sub-agent, and a save
 * the database rejects. The helpers type a complete sub-agent, so that a test changes just the box
 * it is about. Each test has its own ProvaMestres, which provides the session, the database and
 * the recorded dialogs. An edit begins with cmbAfegir and ends with cmbGravar, and navegant()
 * tells whether the window has gone back to browsing.
 */
#include "frmSubAgeTest.h"

#include "ProvaMestres.h"
#include "db/RowSet.h"
#include "masters/frmSubAge.h"

#include <QTest>

namespace {

// A complete sub-agent typed into the new row, with its withholding.
void escriuSubAgent(frmSubAge& w, const QString& irpf = "15")
{
    // Fills what the save asks for, but not the code: a new row gets a proposed one.
    escriuA(w, "txtFields_2", "Juan Garcia");
    escriuA(w, "txtFields_3", "GARCIA");
    escriuA(w, "txtFields_8", "Spain");
    escriuA(w, "txtFields_13", "43000001");
    escriuA(w, "txtFields_14", irpf);
}

// Adds one sub-agent and saves it. An empty code keeps the number that the window proposes.
void afegeix(frmSubAge& w, const QString& codi = {})
{
    prem(w, "cmbAfegir");
    // Typed after cmbAfegir, which starts the new row, so that it replaces the proposed code.
    if (!codi.isEmpty()) escriuA(w, "txtFields_0", codi);
    escriuSubAgent(w);
    prem(w, "cmbGravar");
}

} // namespace

void frmSubAgeTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmSubAgeTest::withholding_data()
{
    QTest::addColumn<QString>("irpf");
    QTest::addColumn<QString>("mostrat");
    QTest::addColumn<QString>("missatge"); // empty when it is saved
    const QString fora = "Valor de retención IRPF incorrecto";
    // Both ends of the range, 0 and 100, are accepted, while -1 and 100,01 are refused.
    QTest::newRow("0") << "0"
                       << "0,0000" << QString();
    QTest::newRow("100") << "100"
                         << "100,0000" << QString();
    // Blank is not taken as 0: it stays blank on leaving the box and is refused at the save.
    QTest::newRow("blank") << ""
                           << "" << fora;
    QTest::newRow("-1") << "-1"
                        << "-1,0000" << fora;
    QTest::newRow("100,01") << "100,01"
                            << "100,0100" << fora;
    // Not a number at all: its field refuses it before the window's rules run.
    QTest::newRow("text") << "abc"
                          << "abc"
                          << "Valor incorrecto";
}

void frmSubAgeTest::withholding()
{
    QFETCH(QString, irpf);
    QFETCH(QString, mostrat);
    QFETCH(QString, missatge);
    const bool desat = missatge.isEmpty();
    ProvaMestres p;
    frmSubAge w(p.sessio);
    prem(w, "cmbAfegir");
    escriuSubAgent(w, irpf);
    // Leaving the box formats the number to four decimals, which must happen even for a value that
    // the save will refuse.
    surtDe(w, "txtFields_14");
    QCOMPARE(textDe(w, "txtFields_14"), mostrat);
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), desat ? QStringList() : QStringList{missatge});
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgents"), desat ? 1 : 0);
    // Compared as numbers, because the box shows 100,0000 while the entry is 100.
    if (desat)
        QCOMPARE(ValorProva(p.c(), "SELECT IRPF FROM SubAgents").toDouble(), irpf.toDouble());
}

void frmSubAgeTest::twelveDigitLedgerAccount()
{
    ProvaMestres p;
    // The length of the account is a setting, stored before the window is built so that the window
    // can find it whenever it reads it.
    ExecutaSQL(p.c(), "INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaDigits', '12')");
    frmSubAge w(p.sessio);
    prem(w, "cmbAfegir");
    escriuSubAgent(w);
    // Replaces the eight-digit account typed by the helper, which fits the default length but not
    // this one.
    escriuA(w, "txtFields_13", "430000000012");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgents WHERE CompteComptable = '430000000012'"), 1);
}

void frmSubAgeTest::fiveMessagesInOrder()
{
    ProvaMestres p;
    frmSubAge w(p.sessio);
    prem(w, "cmbAfegir");
    // Four digits are not a complete account, so its message must appear although the box is not
    // empty.
    escriuA(w, "txtFields_13", "4300");
    prem(w, "cmbGravar");
    // The save goes through all its checks and does not stop at the first. The order is fixed: the
    // country (txtFields_8) comes before the short name (txtFields_3).
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Es obligatorio indicar un nombre de subagente",
                          "Es obligatorio indicar el pais del subagente",
                          "Es obligatorio indicar un nombre abreviado para el subagente",
                          "Es obligatorio indicar la cuenta contable asignada al subagente",
                          "Valor de retención IRPF incorrecto"}));
    for (const auto& m : p.dialegs.missatges)
        QCOMPARE(m.icona, Dialegs::Icona::Error);
    // After a refusal the window is still editing and keeps the text typed.
    QVERIFY(!w.navegant());
    QCOMPARE(textDe(w, "txtFields_13"), "4300");
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgents"), 0);
}

// Codes are whole numbers: 10 follows 9, and a typed code is kept.
void frmSubAgeTest::codesFollowTheHighest()
{
    ProvaMestres p;
    frmSubAge w(p.sessio);
    // Two proposed codes give 1 and 2. After the typed 9 the proposal is 10, since it follows the
    // highest code and does not fill the gap from 3 to 8.
    afegeix(w);
    afegeix(w);
    afegeix(w, "9");
    afegeix(w);
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(w, "txtFields_0"), "10");
    QVERIFY(w.navegant());
    RowSet codis(p.c(), "SELECT CodiSubAgent FROM SubAgents ORDER BY CodiSubAgent");
    QVERIFY(codis.obre());
    QStringList llista;
    for (codis.moveFirst(); !codis.eof(); codis.moveNext())
        llista << codis.valor(0).toString();
    // This order also proves that the column is numeric: as text, "10" would sort before "2".
    QCOMPARE(llista, QStringList({"1", "2", "9", "10"}));
    // One record of the withholding for each of the four sub-agents added.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = 'SubAgents'"
                      " AND NomCampModificat = 'IRPF'"),
             4);
}

// After 99999 the next code does not fit the box of five: it is not cut.
void frmSubAgeTest::noCodeBeyondTheBox()
{
    ProvaMestres p;
    // The next code would be 100000, six digits for a box of five. Cutting it would give 10000, a
    // wrong code.
    p.executa({"INSERT INTO SubAgents (CodiSubAgent, NomSubAgent) VALUES (99999, 'Ultimo')"});
    frmSubAge w(p.sessio);
    afegeix(w);
    QCOMPARE(p.dialegs.texts(), QStringList{"No quedan códigos por asignar"});
    QVERIFY(!w.navegant());
    QCOMPARE(p.compta("SELECT count(*) FROM SubAgents"), 1);
}

void frmSubAgeTest::deleteRefusedWhileNamed_data()
{
    QTest::addColumn<QStringList>("files");
    // The table that the refusal must name; empty when nothing uses the sub-agent.
    QTest::addColumn<QString>("taula");
    QTest::newRow("unused") << QStringList() << "";
    QTest::newRow("contract") << QStringList{"INSERT INTO SubAgentsComu (Codi, CodiSubAgent)"
                                             " VALUES (' GENERICO-ACCIONES', 1)"}
                              << "SubAgentsComu";
    // The placement itself goes in first, then the row that names sub-agent 1 in it.
    QTest::newRow("placement")
        << QStringList{"INSERT INTO ColocacioComu (Codi, CodiReasseguradora)"
                       " VALUES (' GENERICO-ACCIONES', '00001')",
                       "INSERT INTO SubAgentsColocacio (Codi, CodiReasseguradora, CodiSubAgent)"
                       " VALUES (' GENERICO-ACCIONES', '00001', 1)"}
        << "SubAgentsColocacio";
    // Here the sub-agent is not named by a column of its own: type 'S' with code '1', kept as
    // text, points to it.
    QTest::newRow("settlement")
        << QStringList{"INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')",
                       "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, TipusCia, CodiCia)"
                       " VALUES (1, 1, 'S', '1')"}
        << "MovimentsFinancers";
}

void frmSubAgeTest::deleteRefusedWhileNamed()
{
    QFETCH(QStringList, files);
    QFETCH(QString, taula);
    ProvaMestres p;
    p.executa({"INSERT INTO SubAgents (CodiSubAgent, NomSubAgent) VALUES (1, 'Uno')"});
    p.executa(files);
    frmSubAge w(p.sessio);
    comprovaEsborrat(p, w, "SubAgents", "1", taula);
}

// A save refused by the database leaves the edit as typed, and the next save
// adds the new row instead of writing into the row shown before.
void frmSubAgeTest::failedSaveKeepsTheEdit()
{
    ProvaMestres p;
    p.executa({"INSERT INTO SubAgents (CodiSubAgent, NomSubAgent) VALUES (1, 'Uno')"});
    frmSubAge w(p.sessio);
    // Code 1 is taken, so the database rejects the insert.
    afegeix(w, "1");
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QVERIFY(!w.navegant());
    QCOMPARE(textDe(w, "txtFields_2"), "Juan Garcia");
    // Just the code is changed before saving again, so the name found in row 2 must be the one
    // kept from the failed attempt.
    escriuA(w, "txtFields_0", "2");
    prem(w, "cmbGravar");
    QVERIFY(w.navegant());
    // Row 1 was on show before the add. Its name proves that the second save did not write into
    // it.
    QCOMPARE(
        ValorProva(p.c(), "SELECT NomSubAgent FROM SubAgents WHERE CodiSubAgent = 1").toString(),
        "Uno");
    QCOMPARE(
        ValorProva(p.c(), "SELECT NomSubAgent FROM SubAgents WHERE CodiSubAgent = 2").toString(),
        "Juan Garcia");
}
