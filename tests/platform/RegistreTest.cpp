/*
 * Checks how settings are read and written across two stores, one for the machine and one for the
 * user. A test plants values directly with store() or through the functions under test, then reads
 * them back with LlegeixConfiguracio, which takes a default, or LlegeixValorRegistre, which looks
 * at one scope. init() redirects both stores to a temporary folder before each test, so no test
 * sees another's values or the real settings.
 */
#include "RegistreTest.h"

#include "platform/Registre.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

using namespace Registre;

namespace {
const QString App = "dovrel";
const QString Sec = "Dades";

// Used as a temporary: the QSettings is destroyed at the end of the calling statement, which
// writes its changes out before the next statement reads them.
QSettings store(QSettings::Scope scope)
{
    return QSettings(QSettings::NativeFormat, scope, "Kelto", App);
}
} // namespace

// Both scopes point at a fresh folder for each test.
void RegistreTest::init()
{
    // The new folder is made before the assignment deletes the previous test's one.
    dir_ = std::make_unique<QTemporaryDir>();
    QDir().mkpath(dir_->filePath("system"));
    QDir().mkpath(dir_->filePath("user"));
    // setPath only affects QSettings objects created after it, so both scopes are redirected
    // before a test opens a store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir_->filePath("system"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_->filePath("user"));
}

void RegistreTest::machineValueWins()
{
    QVERIFY(EscriuValorRegistre(Abast::Maquina, App, Sec, "NomMDB", "/dades/dovrel.db"));
    // Differs from the machine's value, so a read from the wrong store shows.
    store(QSettings::UserScope).setValue("Dades/NomMDB", "/altre.db");
    QCOMPARE(LlegeixConfiguracio(true, App, Sec, "NomMDB", "def").toString(), "/dades/dovrel.db");
}

// A value someone chose is copied up; a default is not, so that the first user
// to start the program does not set every other user's paths.
void RegistreTest::blankMachineValueFallsBack_data()
{
    QTest::addColumn<QString>("machine"); // "<none>" when missing
    QTest::addColumn<QString>("user");    // "<none>" when missing
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("machineAfter");
    QTest::newRow("missing, user value") << "<none>"
                                         << "/u.db"
                                         << "/u.db"
                                         << "/u.db";
    // A value of blanks counts as missing: "/u.db" is returned and replaces the blanks in the
    // machine store.
    QTest::newRow("blanks only, user value") << "   "
                                             << "/u.db"
                                             << "/u.db"
                                             << "/u.db";
    QTest::newRow("missing, no user value") << "<none>"
                                            << "<none>"
                                            << "default"
                                            << "";
    QTest::newRow("blanks only, no user value") << "   "
                                                << "<none>"
                                                << "default"
                                                << "";
}

void RegistreTest::blankMachineValueFallsBack()
{
    QFETCH(QString, machine);
    QFETCH(QString, user);
    QFETCH(QString, expected);
    QFETCH(QString, machineAfter);
    if (machine != "<none>") store(QSettings::SystemScope).setValue("Dades/NomMDB", machine);
    if (user != "<none>") store(QSettings::UserScope).setValue("Dades/NomMDB", user);
    QCOMPARE(LlegeixConfiguracio(true, App, Sec, "NomMDB", "default").toString(), expected);
    // Reads the machine store alone, to see what the call above left there. Trimming lets blanks
    // left in place match the empty string expected.
    QCOMPARE(LlegeixValorRegistre(Abast::Maquina, App, Sec, "NomMDB").toString().trimmed(),
             machineAfter);
}

void RegistreTest::writtenValuesAreTrimmed()
{
    GravaConfiguracio(true, App, Sec, "Usuari", " x ");
    // Read straight from the store, so the blanks must have gone when " x " was written.
    QCOMPARE(LlegeixValorRegistre(Abast::Maquina, App, Sec, "Usuari").toString(), "x");
}

void RegistreTest::wholeNumberZeroIsAValue()
{
    // The user's value and the default are both 1, so falling back to either would give 1 and
    // fail.
    store(QSettings::SystemScope).setValue("Dades/AutenticacioWindows", 0);
    store(QSettings::UserScope).setValue("Dades/AutenticacioWindows", 1);
    const QVariant v = LlegeixConfiguracio(true, App, Sec, "AutenticacioWindows", 1);
    QCOMPARE(v.toInt(), 0);
}

void RegistreTest::otherValueTypesReadAsEmpty()
{
    // A list is neither text nor a number: the direct read gives an empty string, and the read
    // with a default gives "srv".
    store(QSettings::SystemScope).setValue("Dades/Servidor", QStringList{"a", "b"});
    QCOMPARE(LlegeixValorRegistre(Abast::Maquina, App, Sec, "Servidor").toString(), QString());
    QCOMPARE(LlegeixConfiguracio(true, App, Sec, "Servidor", "srv").toString(), "srv");
}

void RegistreTest::perUserScopeReadsItsOwnStore()
{
    GravaConfiguracio(false, "Dovrel", Sec, "CamiDefecteFitxers", "/home/u/docs");
    QCOMPARE(LlegeixConfiguracio(false, "Dovrel", Sec, "CamiDefecteFitxers", "").toString(),
             "/home/u/docs");
    // A key that was not written gives the caller's default.
    QCOMPARE(LlegeixConfiguracio(false, "Dovrel", Sec, "Other", "d").toString(), "d");
}

void RegistreTest::machineWriteWithoutRightsKeepsValueForUser()
{
    // A folder where the machine-wide file should be: no one, root included,
    // can write it.
    QVERIFY(QDir().mkpath(dir_->filePath("system/Kelto/dovrel.conf")));
    GravaConfiguracio(true, App, Sec, "NomDades", "dovrel");
    // The value is asked for as a machine setting. With no machine file to hold it, the read has
    // to fall back to the user's store, and the empty default would fail the comparison.
    QCOMPARE(LlegeixConfiguracio(true, App, Sec, "NomDades", "").toString(), "dovrel");
}
