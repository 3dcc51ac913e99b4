/*
 * Checks the command that prints a document and the system's list of printers. The command is
 * worked out from plain strings by OrdreImpressio, so the rows cover machines with and without
 * each program and nothing is printed. Only the last test asks the real system.
 */
#include "ImpressioTest.h"

#include "platform/ImpressoresSistema.h"
#include "platform/Llancador.h"

#include <QTest>

void ImpressioTest::printCommand_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("soffice");
    QTest::addColumn<QString>("lp");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    const QString doc = "/docs/Carta.docx";
    // Both programs are there, and soffice is the one used.
    QTest::newRow("office, printer named")
        << "Oficina"
        << "/usr/bin/soffice"
        << "/usr/bin/lp"
        << "/usr/bin/soffice" << QStringList{"--headless", "--pt", "Oficina", doc};
    // An empty printer name means the default one: "-p" takes no name, where "--pt" needs one.
    QTest::newRow("office, default printer") << ""
                                             << "/usr/bin/soffice"
                                             << ""
                                             << "/usr/bin/soffice"
                                             << QStringList{"--headless", "-p", doc};
    // "--" ends the options, so lp takes what follows as a file name even if it starts with a
    // dash.
    QTest::newRow("lp, printer named") << "Oficina"
                                       << ""
                                       << "/usr/bin/lp"
                                       << "/usr/bin/lp"
                                       << QStringList{"-d", "Oficina", "--", doc};
    QTest::newRow("lp, default printer") << ""
                                         << ""
                                         << "/usr/bin/lp"
                                         << "/usr/bin/lp" << QStringList{"--", doc};
    // With no program to print with, the command comes back with an empty program and no
    // arguments.
    QTest::newRow("neither") << "Oficina"
                             << ""
                             << "" << QString() << QStringList();
}

void ImpressioTest::printCommand()
{
    QFETCH(QString, printer);
    QFETCH(QString, soffice);
    QFETCH(QString, lp);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const Ordre ordre = OrdreImpressio("/docs/Carta.docx", printer, soffice, lp);
    QCOMPARE(ordre.programa, program);
    QCOMPARE(ordre.arguments, arguments);
}

// Whatever the machine has installed, none included.
void ImpressioTest::systemDefaultIsOneOfItsPrinters()
{
    const ImpressoresSistema impressores;
    const QString defecte = impressores.perDefecte();
    // An empty name is accepted because a system may have no default printer.
    QVERIFY(defecte.isEmpty() || impressores.noms().contains(defecte));
}
