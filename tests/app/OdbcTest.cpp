#include "OdbcTest.h"

#include "ProvaInici.h"
#include "app/Odbc.h"

#include <QTest>

namespace {

using Atributs = QList<QPair<QString, QString>>;

QString llista()
{
    return QDir(CarpetaODBC()).filePath("odbc.ini");
}

} // namespace

void OdbcTest::initTestCase()
{
    CarpetaODBC();
}

void OdbcTest::init()
{
    BuidaOrigensODBC();
}

void OdbcTest::attributes_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<Atributs>("expected");
    const Atributs head = {{"DSN", "dovrel"}, {"Description", "dovrel"}};
    QTest::newRow("with an account")
        << "db"
        << "pere"
        << head + Atributs{{"Servername", "db"}, {"Database", "oficina"}, {"Username", "pere"}};
    QTest::newRow("the process's own account")
        << "db"
        << "" << head + Atributs{{"Servername", "db"}, {"Database", "oficina"}};
    QTest::newRow("port apart") << "db:5433"
                                << ""
                                << head + Atributs{{"Servername", "db"},
                                                   {"Port", "5433"},
                                                   {"Database", "oficina"}};
}

void OdbcTest::attributes()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(Atributs, expected);
    QCOMPARE(AtributsOrigenODBC({"dovrel", server, "oficina", user}), expected);
}

void OdbcTest::addedThenReconfigured()
{
    QVERIFY(!ExisteixOrigenODBC(true, "afegida"));
    const Result<> afegida =
        CreaOrigenODBC(Motor::PostgreSQL, true, {"afegida", "db", "oficina", "pere"});
    QVERIFY2(afegida, qPrintable(afegida ? QString() : afegida.failure().text()));
    QVERIFY(ExisteixOrigenODBC(true, "afegida"));
    QVERIFY(CreaOrigenODBC(Motor::PostgreSQL, true, {"afegida", "db2", "altra", ""}));
    QSettings ini(llista(), QSettings::IniFormat);
    QCOMPARE(ini.childGroups(), QStringList{"afegida"});
    QCOMPARE(ini.value("afegida/Driver").toString(), DriverODBC);
    QCOMPARE(ini.value("afegida/Database").toString(), "altra");
    QVERIFY(!ini.contains("afegida/Username"));
    QVERIFY(!ini.contains("afegida/Password"));
}

void OdbcTest::emptyDriverIsNotRegistered()
{
    QFile f(llista());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[buida]\nDriver=\nDatabase=oficina\n");
    f.close();
    QVERIFY(!ExisteixOrigenODBC(true, "buida"));
}

// A list that cannot be written, as the system's is for most users.
void OdbcTest::unwritableListReported()
{
    QFile::remove(llista());
    QVERIFY(QDir().mkpath(llista()));
    const Result<> creat =
        CreaOrigenODBC(Motor::PostgreSQL, true, {"sense_llista", "db", "oficina", ""});
    QVERIFY(!creat);
    QVERIFY(!creat.failure().text().isEmpty());
}
