/*
 * Runs ActualitzaVersio whole and checks what it returns, the messages it shows and the lines it
 * logs. Each case builds its own environment, sets the version of the database and passes a
 * FasesLogica; where the backup question is expected, its answer is queued before the call. The
 * cases cover runs with and without a template, a database newer than the program, a log that
 * cannot be created and a phase that fails.
 */
#include "ActualitzaVersioTest.h"

#include "ProvaActualitzacio.h"
#include "app/Actualitzacio.h"
#include "app/ActualitzacioDialegs.h"
#include "db/CreaBaseDades.h"

#include <QDir>
#include <QFile>
#include <QTest>

void ActualitzaVersioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Lines end in CR LF and carry the date alone at midnight.
void ActualitzaVersioTest::logOfARunWithoutTemplate()
{
    EntornActualitzacio e;
    e.serveis.rellotge.fixa(QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
    e.s.VersioBD = "4.8";
    e.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    FasesLogica fases;
    QVERIFY(ActualitzaVersio(e.s, false, fases));
    QFile log(CamiLogActualitzacio(e.s));
    QVERIFY(log.fileName().endsWith("/ConversioA4.9.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Comparing the whole file also proves that phases 2 and 4 wrote nothing, as no template was
    // put in place.
    QCOMPARE(log.readAll(), "01/06/2024: Inici actualitzacio\r\n"
                            "01/06/2024: Inici fase 1\r\n"
                            "01/06/2024: Final fase 1\r\n"
                            "01/06/2024: Inici fase 3\r\n"
                            "01/06/2024: Final fase 3\r\n"
                            "01/06/2024: Final actualitzacio\r\n");
    const auto& pregunta = e.serveis.dialegs.missatges.first();
    QCOMPARE(pregunta.text, "Es recomendable realizar una copia de seguridad de la información "
                            "antes de proceder a su actualización.\nHa realizado ya esta copia de "
                            "seguridad?");
    // With No as the default, a bare Enter does not claim that a backup exists.
    QCOMPARE(pregunta.perDefecte, Dialegs::No);
}

void ActualitzaVersioTest::templateFound_data()
{
    QTest::addColumn<QString>("carpeta"); // of the session's data folder, or the program's
    QTest::addColumn<QString>("nom");
    QTest::newRow("beside the program, in another case") << ""
                                                         << "BUIDA.DB";
    QTest::newRow("delivered into the resources") << "Recursos"
                                                  << "Buida.db";
}

// Phases 2 and 4 run with the template, whatever the case of its name, and
// one that a delivery left among the resources serves as well.
void ActualitzaVersioTest::templateFound()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, nom);
    EntornActualitzacio e;
    // An empty folder stands for the program's own; otherwise the template is created under the
    // session's data folder.
    if (carpeta.isEmpty()) {
        e.posaPlantilla(nom);
    } else {
        QVERIFY(QDir(e.dades.path()).mkpath(carpeta));
        const Result<> creada = CreaPlantilla(e.dades.filePath(carpeta + '/' + nom));
        QVERIFY2(creada, creada ? "" : qPrintable(creada.failure().message()));
    }
    e.s.VersioBD = "4.8";
    e.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    FasesLogica fases;
    QVERIFY(ActualitzaVersio(e.s, false, fases));
    const QStringList log = e.liniesLog();
    QVERIFY2(log.contains("Inici actualitzacio llista de taules"), qPrintable(log.join('\n')));
    // The phases must follow each other with no line between: if "Final fase 1" is at index 2,
    // phase 2 has to start at 3. A missing line gives -1 and fails too.
    QCOMPARE(log.indexOf("Inici fase 2 - Pas 1 - Eliminar Foreign Keys"),
             log.indexOf("Final fase 1") + 1);
    QCOMPARE(log.indexOf("Inici fase 3"), log.indexOf("Final fase 2") + 1);
    QCOMPARE(log.indexOf("Inici actualitzacio informes"), log.indexOf("Final fase 3") + 1);
    QCOMPARE(log.last(), "Final actualitzacio");
}

void ActualitzaVersioTest::newerDatabaseRefused_data()
{
    QTest::addColumn<QString>("versio");
    // Newer than 4.9 only when the minor part is compared as a whole number; as a decimal, 4.10
    // would come out older.
    QTest::newRow("4.10") << "4.10";
    QTest::newRow("5.0") << "5.0";
}

// Nothing is asked or written for a database newer than the program.
void ActualitzaVersioTest::newerDatabaseRefused()
{
    QFETCH(QString, versio);
    EntornActualitzacio e;
    e.s.VersioBD = versio;
    FasesLogica fases;
    QVERIFY(!ActualitzaVersio(e.s, false, fases));
    // No answer is queued, so a question would fail the test; comparing the full list also rules
    // out a second message.
    QCOMPARE(e.serveis.dialegs.texts(),
             QStringList{"La base de datos es de una versión más reciente que el programa. "
                         "Actualice el programa."});
    QVERIFY(!QFile::exists(CamiLogActualitzacio(e.s)));
}

void ActualitzaVersioTest::logThatCannotBeCreatedStops()
{
    EntornActualitzacio e;
    // The folder does not exist, so no file can be opened in it.
    e.s.CamiDades = e.dades.filePath("no/existeix");
    e.s.VersioBD = "4.8";
    e.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    FasesLogica fases;
    QVERIFY(!ActualitzaVersio(e.s, false, fases));
    QCOMPARE(e.serveis.dialegs.texts().last(),
             "No se puede crear el fichero de registro de la actualización: " +
                 CamiLogActualitzacio(e.s));
}

// The run ends at the failed phase, without its last line.
void ActualitzaVersioTest::failedPhaseEndsTheRun()
{
    EntornActualitzacio e;
    // Needed to reach the failure: without a template phase 4 does not run.
    e.posaPlantilla();
    e.s.VersioBD = "4.8";
    e.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    FasesLogica fases;
    fases.falla4 = true;
    QVERIFY(!ActualitzaVersio(e.s, false, fases));
    QCOMPARE(e.liniesLog().last(), "Final fase 3");
}
