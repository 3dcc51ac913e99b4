/*
 * Tests the data corrections an upgrade owes to an older database, from version text to window.
 * LlegeixVersio turns the text into a number, and CorreccionsFase3 picks the fixes due for that
 * number. ExecutaFaseCorreccions then runs them through an ExecucioSQL, which reports progress and
 * counts errors, and frmSQL shows the same phase, or phase 1, in a window. The database cases
 * start from a new environment each, so rows may run in any order.
 */
#include "CorreccionsTest.h"

#include "ProvaActualitzacio.h"
#include "app/frmSQL.h"
#include "upgrade/CorreccionsDades.h"
#include "upgrade/NumeroVersio.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// One movement with a breakdown row, a placement line and a negotiation's
// placement line, as an old database would hold them.
void dadesAntigues(Connexio& c)
{
    // The values differ from what the fixes leave, so that each change shows: Tram goes from 3 to
    // 1, ComisioSubAgent from 0 to 1 and ImportSubAgent from 5 to 0. DataValidacio is not filled
    // in and must end up equal to DataInicial.
    const QStringList sql = {
        "INSERT INTO CapcaComu (Codi) VALUES ('C1')",
        "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, TeSubAgents) VALUES ('C1', 'R1', 1)",
        "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, Corretatge, ComisioSubAgent, "
        "DataInicial) VALUES ('C1', 1, 1, 1, 0, '2024-01-15')",
        "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, CodiReasseguradora, "
        "ImportSubAgent) VALUES (1, 'C1', 1, 'R1', 5)",
        "INSERT INTO Negociacions (Codi) VALUES ('N1')",
        "INSERT INTO NegociacionsColocacio (Codi, CodiCia, Tram) VALUES ('N1', 'R1', 3)",
    };
    for (const QString& s : sql)
        ExecutaSQL(c, s);
}

} // namespace

void CorreccionsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CorreccionsTest::versionNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codi");
    // The code is the major part times 100 plus the minor part read as a whole number: 4 * 100 + 5
    // = 405, and "05" gives the same 5.
    QTest::newRow("4.5") << "4.5" << 405;
    QTest::newRow("4.05") << "4.05" << 405;
    QTest::newRow("4.10") << "4.10" << 410;
    QTest::newRow("1.1") << "1.1" << 101;
    QTest::newRow("major only") << "4" << 400;
    QTest::newRow("leading digits") << "4.9b" << 409;
    // Text without leading digits counts as 0, below any real version, and raises no error.
    QTest::newRow("not a number") << "x.y" << 0;
    QTest::newRow("empty") << "" << 0;
}

void CorreccionsTest::versionNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, codi);
    QCOMPARE(LlegeixVersio(text).codi(), codi);
    QVERIFY(LlegeixVersio("4.10") > LlegeixVersio("4.9"));
    QVERIFY(LlegeixVersio("4.05") == LlegeixVersio("4.5"));
}

void CorreccionsTest::fixesDueByVersion_data()
{
    QTest::addColumn<QString>("versio");
    QTest::addColumn<int>("sentencies");
    QTest::addColumn<QString>("primera");
    QTest::newRow("4.05") << "4.05" << 5 << "InicialitzaTrams";
    QTest::newRow("4.5") << "4.5" << 5 << "InicialitzaTrams";
    QTest::newRow("4") << "4" << 5 << "InicialitzaTrams";
    // One step past 4.05 the single statement of InicialitzaTrams is no longer due, which leaves 4
    // of the 5.
    QTest::newRow("4.06") << "4.06" << 4 << "InicialitzaSubAgents";
    QTest::newRow("4.09") << "4.09" << 1 << "InicialitzaDataValidacio";
    QTest::newRow("4.10") << "4.10" << 0 << "";
    QTest::newRow("5.0") << "5.0" << 0 << "";
}

void CorreccionsTest::fixesDueByVersion()
{
    QFETCH(QString, versio);
    QFETCH(int, sentencies);
    QFETCH(QString, primera);
    const QList<Correccio> due = CorreccionsFase3(LlegeixVersio(versio).codi());
    int n = 0;
    for (const Correccio& c : due)
        n += int(c.sentencies.size());
    // Counts statements and not fixes, since one fix may hold several.
    QCOMPARE(n, sentencies);
    QCOMPARE(due.isEmpty() ? QString() : due.first().rutina, primera);
}

// A fix that fails is logged in its form and counted; the others still run.
void CorreccionsTest::phase3FixesTheDataAndLogsAFailure()
{
    EntornActualitzacio e;
    Connexio& c = e.db.connexio();
    dadesAntigues(c);
    // Makes exactly one statement fail, the update of this column. It has to follow dadesAntigues,
    // whose insert names the column.
    ExecutaSQL(c, "ALTER TABLE ColocacioComu DROP COLUMN TeSubAgents");
    QStringList avanc;
    ExecucioSQL x(e.s.connexio(), e.log(),
                  [&](int fetes, int total) { avanc << QString("%1/%2").arg(fetes).arg(total); });
    ExecutaFaseCorreccions(x, e.log(), "4.05", false);
    // The total covers the statements handed over so far, not the whole phase: fixes of 1, 2, 1
    // and 1 statements give totals of 1, 3, 4 and 5. The statement that fails still counts as
    // done.
    QCOMPARE(avanc, QStringList({"1/1", "2/3", "3/3", "4/4", "5/5"}));
    QCOMPARE(x.errors(), 1);
    QCOMPARE(ValorProva(c, "SELECT Tram FROM NegociacionsColocacio").toInt(), 1);
    QCOMPARE(ValorProva(c, "SELECT ComisioSubAgent FROM MovimentsEconomics").toInt(), 1);
    QCOMPARE(ValorProva(c, "SELECT ImportSubAgent FROM MovimentsEconomicsDesglos").toDouble(), 0.0);
    QCOMPARE(ValorProva(c, "SELECT DataValidacio FROM MovimentsEconomics").toDate(),
             QDate(2024, 1, 15));
    const QStringList log = e.liniesLog();
    // Only the failure adds a line between the first and the last; statements that succeed are not
    // logged.
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.first(), "Inici fase 3");
    QVERIFY2(log[1].startsWith("        Error: ") &&
                 log[1].endsWith(" Comanda: Update ColocacioComu Set TeSubAgents=0"),
             qPrintable(log[1]));
    QCOMPARE(log.last(), "Final fase 3");
}

void CorreccionsTest::phaseWindows_data()
{
    QTest::addColumn<QString>("versio");
    QTest::addColumn<bool>("preBuida");
    QTest::addColumn<QString>("comptador"); // empty: the window closes by itself
    QTest::addColumn<QStringList>("log");
    QTest::newRow("phase 1") << "4.8" << true << "" << QStringList{"Inici fase 1", "Final fase 1"};
    QTest::newRow("phase 1 at 0") << "0.0" << true << "" << QStringList{"Inici fase 1"};
    QTest::newRow("phase 3, nothing due")
        << "4.10" << false << "" << QStringList{"Inici fase 3", "Final fase 3"};
    // With statements run, the window stays open on its counter until the exit button is pressed.
    QTest::newRow("phase 3, all due")
        << "4.05" << false << "5/5" << QStringList{"Inici fase 3", "Final fase 3"};
}

void CorreccionsTest::phaseWindows()
{
    QFETCH(QString, versio);
    QFETCH(bool, preBuida);
    QFETCH(QString, comptador);
    QFETCH(QStringList, log);
    EntornActualitzacio e;
    e.s.VersioBD = versio;
    frmSQL w(e.s);
    // Set before the window is shown, as the title and the log checked below depend on them:
    // PreBuida selects phase 1 over phase 3.
    w.CanviVersions = true;
    w.PreBuida = preBuida;
    w.Log = &e.log();
    w.show();
    QCOMPARE(w.windowTitle(), QString("Actualización a 4.9 Fase %1").arg(preBuida ? 1 : 3));
    if (comptador.isEmpty()) {
        // Polls while events are handled, since the window closes by itself at a moment the test
        // does not control.
        QTRY_VERIFY(!w.isVisible());
    } else {
        auto* sortir = w.findChild<QPushButton*>("Salida");
        // The exit button appears once the work is over, so the counter and the bar are read only
        // after it.
        QTRY_VERIFY(!sortir->isHidden());
        QCOMPARE(w.findChild<QLabel*>("lblNumSQL")->text(), comptador);
        QCOMPARE(w.findChild<QProgressBar*>("pbSQL")->value(), 5);
        QVERIFY(w.isVisible());
        QTest::mouseClick(sortir, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(e.liniesLog(), log);
}
