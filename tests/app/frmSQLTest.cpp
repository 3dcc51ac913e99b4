/*
 * Runs small script files through frmSQL on a test database and checks the traces left behind:
 * rows, labels, the file and the window. Both tests set the session's connection and NomSQL before
 * show(), then poll for the end state instead of calling the run themselves.
 */
#include "frmSQLTest.h"

#include "ProvaInici.h"
#include "app/frmSQL.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The QFile leaves scope on return, which flushes and closes it before a window reads the path.
// The caller keeps the QTemporaryDir alive, since its destructor removes the script.
QString script(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString cami = dir.filePath("Canvis.SQL");
    QFile f(cami);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return cami;
}

} // namespace

void frmSQLTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmSQLTest::runsEachLineOnceThenDeletes()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.ConnexioBD = db.altra();
    QTemporaryDir dir;
    frmSQL w(s.sessio);
    QCOMPARE(w.windowTitle(), "Actualización");
    w.NomSQL = script(dir, "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dolar')\n"
                           "THIS IS NOT SQL\n"
                           "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('GB', 'Libra')\n");
    w.show();
    QTRY_VERIFY(!w.findChild<QPushButton*>("Salida")->isHidden());
    QCOMPARE(w.findChild<QLabel*>("lblMis")->text(), "Proceso finalizado");
    // The count covers lines tried, not lines that worked: the second one is not SQL, yet the
    // label reaches 3/3 while two rows go in and no dialog appears.
    QCOMPARE(w.findChild<QLabel*>("lblNumSQL")->text(), "3/3");
    QVERIFY(!QFile::exists(w.NomSQL));
    QCOMPARE(
        ValorProva(db.connexio(), "SELECT COUNT(*) FROM Monedes WHERE CodiMoneda IN ('US', 'GB')")
            .toInt(),
        2);
    QVERIFY(s.dialegs.missatges.isEmpty());
    QVERIFY(w.isVisible());
}

void frmSQLTest::emptyScriptClosesByItself()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.ConnexioBD = db.altra();
    QTemporaryDir dir;
    frmSQL w(s.sessio);
    w.NomSQL = script(dir, "");
    w.show();
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(!QFile::exists(w.NomSQL));
}
