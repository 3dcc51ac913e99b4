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

void OdbcTest::systemListElseTheUsers_data()
{
    QTest::addColumn<bool>("sistemaEscrivible");
    QTest::addColumn<bool>("usuariEscrivible");
    QTest::newRow("the system's list") << true << true;
    QTest::newRow("the user's, the system's refused") << false << true;
    QTest::newRow("neither") << false << false;
}

// An ordinary user may not write the system's list: the data source goes
// into his own, and the outcome says which list took it and where it is;
// when neither can be written, both reasons.
void OdbcTest::systemListElseTheUsers()
{
    QFETCH(bool, sistemaEscrivible);
    QFETCH(bool, usuariEscrivible);
    // A list that cannot be written, as a folder in its place.
    if (!sistemaEscrivible) {
        QFile::remove(llista());
        QVERIFY(QDir().mkpath(llista()));
    }
    if (!usuariEscrivible) QVERIFY(QDir().mkpath(LlistaOrigensUsuari()));
    const QString nom = QString("triada_%1_%2").arg(sistemaEscrivible).arg(usuariEscrivible);
    const Result<OrigenODBCEscrit> creat =
        CreaOrigenODBCSistemaOUsuari(Motor::PostgreSQL, {nom, "db", "oficina", "pere"});
    if (!usuariEscrivible) {
        QVERIFY(!creat);
        QVERIFY(creat.failure().text().count('\n') >= 1);
        QVERIFY(!ExisteixOrigenODBC(true, nom) && !ExisteixOrigenODBC(false, nom));
        return;
    }
    QVERIFY2(creat, qPrintable(creat ? QString() : creat.failure().text()));
    QCOMPARE(creat->sistema, sistemaEscrivible);
    QCOMPARE(creat->fitxer, sistemaEscrivible ? QString() : LlistaOrigensUsuari());
    QCOMPARE(LlistaOrigensUsuari(), QDir(CarpetaODBC()).filePath("usuari/odbc.ini"));
    QCOMPARE(ExisteixOrigenODBC(true, nom), sistemaEscrivible);
    QCOMPARE(ExisteixOrigenODBC(false, nom), !sistemaEscrivible);
    if (sistemaEscrivible) return;
    QSettings ini(LlistaOrigensUsuari(), QSettings::IniFormat);
    QCOMPARE(ini.value(nom + "/Driver").toString(), DriverODBC);
    QCOMPARE(ini.value(nom + "/Database").toString(), "oficina");
}
