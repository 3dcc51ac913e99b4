/*
 * Drives the contract window through its buttons to check how a contract is created and deleted.
 * Each test builds its own ProvaContractes, inserts contracts through its connection, opens the
 * window on one contract type and presses buttons by name. Results are read from the widgets, from
 * the messages kept in p.dialegs and from the database. Answers to a question have to be queued
 * before the press that asks it.
 */
#include "AltaCapcaleraTest.h"

#include "ProvaContractes.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// nom must be the name of a button that exists in the window: findChild gives null otherwise, and
// the pointer is used at once.
bool triat(QWidget& w, const char* nom)
{
    return w.findChild<QAbstractButton*>(nom)->isChecked();
}

// Counts straight from the table, so the result does not depend on what the window has loaded.
qint64 contractes(ProvaContractes& p)
{
    return p.valor("SELECT COUNT(*) FROM CapcaComu").toLongLong();
}

} // namespace

void AltaCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// "Todos" or another type: the message names the window's own type.
void AltaCapcaleraTest::newRefusedUnderAnotherTypeFilter()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    auto w = obreContractes(p.sessio, "FQS");
    w->findChild<QComboBox*>("comboFields_0")->setCurrentText("Todos");
    prem(*w, "cmbAfegir");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Para añadir un registro el filtro de tipo de contrato ha de ser el "
                         "mismo con el que se abrió la pantalla: FQS"});
    QVERIFY(w->navegant());
    QVERIFY(!w->ContracteNou());
}

// The defaults of every type, whatever the contract shown before; the exit
// writes nothing and browses again.
void AltaCapcaleraTest::newContractDefaults()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-CSL",
                          "CSL",
                          2024,
                          1,
                          {{"TipusXL", 1}, {"TipusFranquiciaCSL", 1}, {"TipusLiquidacio", 2}}});
    const qint64 abans = contractes(p);
    auto w = obreContractes(p.sessio, "CSL");
    // Shows that the existing contract's own choice is on screen before the press, so the defaults
    // checked below cannot pass merely because the window was blank.
    QVERIFY(triat(*w, "optFields_110"));
    prem(*w, "cmbAfegir");
    QVERIFY(w->ContracteNou());
    QVERIFY(!w->navegant());
    // Compared as displayed text, so the decimal comma, the number of decimals and the euro sign
    // count too. The empty txtFields_3 is the contract code, which a new contract does not have
    // yet.
    const QList<QPair<const char*, QString>> caixes{
        {"txtFields_4", "2024"},    {"txtFields_12", "EU"},     {"txtFields_16", "0"},
        {"mtxtFields_2", "00:00"},  {"mtxtFields_3", "24:00"},  {"txtFields_13", "0,0000"},
        {"txtFields_18", "0,00 €"}, {"txtFields_21", "0,00 €"}, {"txtFields_3", ""},
        {"lblFields_11", "CSL"},    {"lblFields_16", "0"},      {"lblFields_17", "0"},
        {"lblFields_18", "0"},      {"lblFields_19", "0"},      {"lblFields_20", "0"},
    };
    for (const auto& [caixa, text] : caixes)
        QCOMPARE(textDe(*w, caixa), text);
    for (const char* opcio :
         {"optFields_101", "optFields_103", "optFields_106", "optFields_109", "optLiq_0"})
        QVERIFY2(triat(*w, opcio), opcio);
    QVERIFY(!w->controls().marc("frameFranquiciaCSLFixa")->isHidden());
    QVERIFY(w->controls().marc("frameFranquiciaCSLVariable")->isHidden());
    QVERIFY(w->findChild<QLineEdit*>("txtFields_3")->isReadOnly());
    QVERIFY(activat(*w, "cmbOutlook_0"));
    // comboFields_0 is the type filter; it is locked with the other combos while the new contract
    // is open.
    for (const char* tancat :
         {"cmbOutlook_1", "cmbEspFit_0", "cmbEspFit_3", "cmbClausules", "cmbImportarExcel",
          "cmbNegociacio", "comboFields_0", "comboFields_1", "comboFields_2"})
        QVERIFY2(!activat(*w, tancat), tancat);
    QVERIFY(!w->controls().marc("frameDovrelDades")->isHidden());

    prem(*w, "cmbSortir");
    QVERIFY(w->navegant());
    QVERIFY(!w->ContracteNou());
    QCOMPARE(contractes(p), abans);
    QCOMPARE(textDe(*w, "txtFields_3"), "MAD-01/0000001/24/01-CSL");
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// Every kind that still holds rows is listed, in order, and nothing is deleted.
void AltaCapcaleraTest::deleteRefusedWhileRowsHang()
{
    ProvaContractes p;
    // The quote checks that the code travels as a bound value: pasted into the SQL text it would
    // end the string early.
    const QString codi = "O'B-01/0000001/24/01-FQS";
    creaContracte(p.c(), {codi, "FQS", 2024, 1});
    // Files go in first here but come last in the expected message, so the list cannot simply
    // follow the order of insertion.
    for (const QString sql :
         {"INSERT INTO LlistaFitxers (Codi, Comptador) VALUES (?, 1)",
          "INSERT INTO Capitals (Codi, NumCapital) VALUES (?, 1)",
          "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES (?, 1, 1)",
          "INSERT INTO HistoricSiniestralitat (CodiContracte, Data) VALUES (?, '2024-01-01')"})
        ExecutaSQL(p.c(), sql, {codi});
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Antes de poder borrar el contrato ha de borrar los registros "
                         "relacionados en:\n   - Capitales\n   - Movimientos\n"
                         "   - Histórico de siniestros\n   - Ficheros"});
    QCOMPARE(p.valor("SELECT COUNT(*) FROM CapcaComu WHERE Codi = ?", {codi}).toInt(), 1);
}

// Asked first; the contract goes with its history and the window shows another.
void AltaCapcaleraTest::deleteAskedAndDone()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    creaContracte(p.c(), {"MAD-01/0000002/24/01-FQS", "FQS", 2024, 2});
    auto w = obreContractes(p.sessio, "FQS");
    // No comes first: both contracts must still be in the window's rowset before the second press,
    // answered Si, deletes one.
    p.dialegs.respostes.enqueue(Dialegs::No);
    prem(*w, "cmbBorrar");
    QCOMPARE(w->datCapcaRS()->recordCount(), 2);
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(*w, "cmbBorrar");
    QCOMPARE(
        p.valor("SELECT COUNT(*) FROM CapcaComu WHERE Codi = 'MAD-01/0000001/24/01-FQS'").toInt(),
        0);
    QCOMPARE(w->datCapcaRS()->recordCount(), 1);
    QCOMPARE(textDe(*w, "txtFields_3"), "MAD-01/0000002/24/01-FQS");
}
