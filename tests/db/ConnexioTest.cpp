#include "ConnexioTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ResultProva.h"
#include "ServidorProva.h"
#include "db/Dialecte.h"
#include "db/Estadistiques.h"
#include "db/RowSet.h"

#include <QSqlRecord>
#include <QTest>

void ConnexioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ConnexioTest::typedTextRunsAsOneStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("sqlite");
    QTest::addColumn<bool>("postgres");
    QTest::newRow("one") << "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda <> ?" << true << true;
    QTest::newRow("closing semicolon and comment")
        << "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda <> ?; -- the end\n;" << true << true;
    QTest::newRow("second statement")
        << "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda <> ?; DELETE FROM Monedes" << false
        << false;
    // PostgreSQL nests block comments, SQLite does not: to SQLite this is one
    // SELECT of a text, to PostgreSQL three statements.
    QTest::newRow("nested comment") << "SELECT CodiMoneda FROM Monedes "
                                       "/* /* */ ' */; COMMIT; DELETE FROM Monedes --'\n"
                                       "WHERE CodiMoneda <> ?"
                                    << true << false;
    QTest::newRow("text after a NUL")
        << QString("SELECT CodiMoneda FROM Monedes WHERE CodiMoneda <> ?") + QChar(0) +
               "; DELETE FROM Monedes"
        << false << false;
    QTest::newRow("nothing") << " -- nothing\n" << false << false;
    // A statement that fails only as it runs still leaves nothing behind.
    QTest::newRow("fails as it runs") << "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda <> ? "
                                         "AND 1 / (length(CodiMoneda) - 2) IS NULL"
                                      << true << false;
}

// However the text is made, the engine runs at most its first statement.
void ConnexioTest::typedTextRunsAsOneStatement()
{
    QFETCH(QString, sql);
    QFETCH(bool, sqlite);
    QFETCH(bool, postgres);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda) VALUES ('US')");
    const bool admesa = c.motor() == Motor::SQLite ? sqlite : postgres;
    {
        Transaccio t(c);
        Result<Cursor> files = c.cursorUna(sql, {"US"});
        QCOMPARE(files.ok(), admesa);
        if (admesa) {
            const Result<bool> hiHa = files.value().seguent();
            QVERIFY(hiHa && *hiHa);
            QCOMPARE(files.value().fila().value(0).toString(), "EU");
        }
    }
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Monedes").toInt(), 2);
    // Nothing of the typed text is left behind on the connection: a
    // transaction, a statement.
    QVERIFY(!c.enTransaccio());
    if (c.motor() == Motor::PostgreSQL)
        QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE "
                               "'%Monedes%CodiMoneda <> $1%'")
                     .toInt(),
                 0);
    ExecutaSQL(c, "DELETE FROM Monedes WHERE CodiMoneda = 'US'");
    DOVREL_VERIFY_OK(c.cursorUna("SELECT COUNT(*) FROM Monedes"));
}

// A database that sets standard_conforming_strings off reads a backslash in a
// quoted text as an escape: a saved value would change the statement. The
// connection keeps its session's own settings.
void ConnexioTest::sessionHoldsItsSettingsWhateverTheServerSays()
{
    BaseDadesProva db;
    if (db.connexio().motor() != Motor::PostgreSQL) QSKIP("the settings are PostgreSQL's");
    const QString nom = db.parametres().nomDades;
    for (const char* ajust : {"standard_conforming_strings = off", "client_encoding = 'LATIN1'",
                              "DateStyle = 'SQL, MDY'"})
        ExecutaSQL(db.connexio(), QString("ALTER DATABASE %1 SET %2").arg(nom, ajust));
    auto oberta = Connexio::obre(db.parametres());
    QVERIFY2(oberta, qPrintable(oberta ? QString() : oberta.failure().message()));
    const std::unique_ptr<Connexio>& c = oberta.value();
    QCOMPARE(ValorProva(*c, "SHOW standard_conforming_strings").toString(), "on");

    const QString nasty = QString::fromUtf8("C:\\dades\\' || (SELECT 1) || '\\\\€ \\x41 l'a");
    ExecutaSQL(*c, "INSERT INTO Configuracio (Parametre, Valor) VALUES (?, ?)", {"p", nasty});
    QCOMPARE(ValorProva(*c, "SELECT Valor FROM Configuracio WHERE Parametre = ?", {"p"}).toString(),
             nasty);
    QCOMPARE(
        ValorProva(*c, "SELECT " + c->dialecte().ValorSQL(Dialecte::TipusText, nasty)).toString(),
        nasty);
    QCOMPARE(ValorProva(*c, "SELECT " + c->dialecte().DataSQL(QDate(2024, 2, 29))).toDate(),
             QDate(2024, 2, 29));
}

void ConnexioTest::reopeningAfterTheServerWentAwaySaysWhy()
{
    BaseDadesProva db;
    if (db.connexio().motor() != Motor::PostgreSQL) QSKIP("a SQLite file does not go away");
    auto c = db.altra();
    QVERIFY(c);
    RowSet rs(*c, "SELECT * FROM Monedes");
    QVERIFY(rs.obre());
    const int pid = ValorProva(*c, "SELECT pg_backend_pid()").toInt();
    QVERIFY(ValorProva(db.connexio(), "SELECT pg_terminate_backend(?)", {pid}).toBool());
    // Every try after the server went away says why it failed.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!rs.requery());
        QVERIFY2(!rs.error().trimmed().isEmpty(), "no message");
    }
    const Result<> sensServidor = c->escriu("SELECT 1");
    QVERIFY(!sensServidor);
    QVERIFY(!sensServidor.failure().message().trimmed().isEmpty());
}

// On PostgreSQL a statement with values is prepared once by its text and run
// with each run's values; the connection keeps a bounded number of them, and
// prepares one again when its table changed under it or a failure ended the
// transaction it was used in.
void ConnexioTest::statementsWithValuesArePreparedOnce()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    if (c.motor() != Motor::PostgreSQL) QSKIP("SQLite prepares each statement itself");
    const auto preparades = [&c](const QString& text) {
        return ValorProva(c, "SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?",
                          {"%" + text + "%"})
            .toInt();
    };
    const QString insert = "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES (?, ?)";
    for (const char* codi : {"US", "GB", "CH"})
        ExecutaSQL(c, insert, {codi, QString("'%1' \\ €").arg(codi)});
    QCOMPARE(preparades("INSERT INTO Monedes"), 1);
    QCOMPARE(ValorProva(c, "SELECT NomMoneda FROM Monedes WHERE CodiMoneda = ?", {"GB"}).toString(),
             QString("'GB' \\ €"));

    // A failure inside a transaction, then the same statements after it.
    {
        Transaccio t(c);
        QVERIFY(!c.escriu(insert, {"US", "otra"}));
        QVERIFY(!c.escriu("SELECT * FROM Monedes WHERE CodiMoneda = ?", {"US"}));
    }
    ExecutaSQL(c, insert, {"JP", "Yen"});

    // A table that gains a column: the query reading all of it sees it.
    const QString totes = "SELECT * FROM Monedes WHERE CodiMoneda = ?";
    QCOMPARE(ConsultaProva(c, totes, {"JP"}).record().count(),
             ConsultaProva(c, totes, {"US"}).record().count());
    const int columnes = ConsultaProva(c, totes, {"JP"}).record().count();
    ExecutaSQL(c, "ALTER TABLE Monedes ADD COLUMN Nota text");
    QSqlQuery q = ConsultaProva(c, totes, {"JP"});
    QVERIFY(q.isActive());
    QCOMPARE(q.record().count(), columnes + 1);

    // Many texts: no more than a few dozen stay prepared.
    for (int i = 0; i < 200; ++i)
        QVERIFY(
            ValorProva(c, QString("SELECT %1 + COUNT(*) FROM Monedes WHERE CodiMoneda <> ?").arg(i),
                       {"XX"})
                .isValid());
    QVERIFY(ValorProva(c, "SELECT COUNT(*) FROM pg_prepared_statements").toInt() <= 64);
}

// A row that is not there is nullopt; a table that cannot be read, even by a
// statement the connection had prepared, or a server that went away is a
// failure that says why, never an empty answer.
void ConnexioTest::aLookUpTellsAMissingRowFromAFailedRead()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const QString nom = "SELECT NomMoneda FROM Monedes WHERE CodiMoneda = ?";
    ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda) VALUES ('XX')");
    const auto troba = [&](const QString& codi) -> QString {
        const Result<std::optional<QVariant>> r = c.cerca(nom, {codi});
        if (!r) return "failure: " + r.failure().message();
        if (!*r) return "no row";
        return (*r)->isNull() ? "Null" : (*r)->toString();
    };
    QCOMPARE(troba("EU"), "EURO");
    QCOMPARE(troba("ZZ"), "no row");
    QCOMPARE(troba("XX"), "Null");

    auto altra = db.altra();
    QVERIFY(altra);
    TallaLectura(*altra, "Monedes");
    const Result<std::optional<QVariant>> tallada = c.cerca(nom, {"EU"});
    QVERIFY(!tallada);
    QVERIFY2(!tallada.failure().text().trimmed().isEmpty(), "no reason");
    const Result<QSqlQuery> consulta = c.consulta("SELECT * FROM Monedes");
    QVERIFY(!consulta);
    QVERIFY(!consulta.failure().text().trimmed().isEmpty());

    if (c.motor() != Motor::PostgreSQL) return;
    const int pid = ValorProva(c, "SELECT pg_backend_pid()").toInt();
    QVERIFY(ValorProva(*altra, "SELECT pg_terminate_backend(?)", {pid}).toBool());
    const Result<std::optional<QVariant>> sensServidor = c.cerca("SELECT 1");
    QVERIFY(!sensServidor);
    QVERIFY2(!sensServidor.failure().text().trimmed().isEmpty(), "no reason");
}

// Rows walked to their end were all read; rows that stop coming half-way,
// walked forward or fetched whole, and a statement that did not run are a
// failure with the engine's word, never fewer rows.
void ConnexioTest::rowsCutShortAreAFailure()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    for (const char* codi : {"A1", "A2", "A3"})
        ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda) VALUES (?)", {codi});
    const QString sql =
        "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda LIKE ? ORDER BY CodiMoneda";
    // Walked forward, the rows stream from the server; fetched whole, they
    // come as one query.
    const auto llegeix = [&sql](Connexio& en, bool endavant) -> QString {
        QStringList codis;
        Result<> llegides;
        if (endavant) {
            llegides = en.recorreEnFlux(
                sql, {"A%"}, [&codis](const QSqlQuery& q) { codis << q.value(0).toString(); });
        } else if (Result<QSqlQuery> q = en.consulta(sql, {"A%"}); !q) {
            llegides = q.failure();
        } else {
            while (q.value().next())
                codis << q.value().value(0).toString();
            llegides = LecturaCompleta(en, q.value());
        }
        return llegides ? codis.join(',') : "failure: " + llegides.failure().text();
    };
    auto altra = db.altra();
    QVERIFY(altra);
    for (const bool endavant : {false, true})
        QCOMPARE(llegeix(*altra, endavant), "A1,A2,A3");
    TallaLecturaA(c, "Monedes", "CodiMoneda = 'A3'", "Lectura tallada");
    for (const bool endavant : {false, true}) {
        const QString llegit = llegeix(c, endavant);
        QVERIFY2(llegit.startsWith("failure: ") && llegit.contains("Lectura tallada"),
                 qPrintable(llegit));
    }
    const Result<QSqlQuery> sense = c.consulta("SELECT * FROM NoHiEs");
    QVERIFY(!sense);
    QVERIFY(!sense.failure().text().trimmed().isEmpty());
}

void ConnexioTest::aWalkHandsEveryRowOrWhyTheyStopped_data()
{
    QTest::addColumn<bool>("enFlux");
    QTest::addColumn<QString>("tallada");  // the row a failing read stops at
    QTest::addColumn<QString>("refusada"); // the row the walk's own work refuses
    QTest::addColumn<QString>("llegides");
    QTest::addColumn<QString>("motiu");
    for (const bool enFlux : {false, true}) {
        const char* forma = enFlux ? "streamed, " : "fetched whole, ";
        QTest::addRow("%severy row", forma) << enFlux << "" << "" << "A1,A2,A3" << "";
        QTest::addRow("%scut at the last row", forma)
            << enFlux << "A3" << "" << "A1,A2" << "Lectura tallada";
        QTest::addRow("%scut at the first row", forma)
            << enFlux << "A1" << "" << "" << "Lectura tallada";
        QTest::addRow("%sthe work refuses a row", forma)
            << enFlux << "" << "A2" << "A1,A2" << "A2 no";
    }
}

// A walk hands over the rows as they come and ends with whether every one of
// them arrived: a read cut short is the engine's failure, a refusal of the
// walk's own work stops it and comes back, never fewer rows for all of them.
void ConnexioTest::aWalkHandsEveryRowOrWhyTheyStopped()
{
    QFETCH(bool, enFlux);
    QFETCH(QString, tallada);
    QFETCH(QString, refusada);
    QFETCH(QString, llegides);
    QFETCH(QString, motiu);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    for (const char* codi : {"A1", "A2", "A3"})
        ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES (?, ?)",
                   {codi, QString("Moneda ") + codi});
    if (!tallada.isEmpty())
        TallaLecturaA(c, "Monedes", "CodiMoneda = '" + tallada + "'", "Lectura tallada");
    const QString sql = "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda LIKE ? ORDER BY CodiMoneda";
    QStringList codis;
    const auto fila = [&](const QSqlQuery& q) -> Result<> {
        codis << q.value("CodiMoneda").toString();
        if (codis.last() == refusada) return Failure(refusada + " no");
        return {};
    };
    const Result<> walk =
        enFlux ? c.recorreEnFlux(sql, {"A%"}, fila) : c.recorre(Sentencia{sql, {"A%"}}, fila);
    // The rows before a cut may come first or not: PostgreSQL sorts them all
    // before it sends one.
    if (tallada.isEmpty())
        QCOMPARE(codis.join(','), llegides);
    else
        QVERIFY2(llegides.startsWith(codis.join(',')), qPrintable(codis.join(',')));
    QCOMPARE(walk.ok(), motiu.isEmpty());
    if (!walk) QVERIFY2(walk.failure().text().contains(motiu), qPrintable(walk.failure().text()));

    // The first row alone, by name: a row cut short is no missing row.
    const Result<std::optional<QSqlRecord>> primera =
        c.primera("SELECT CodiMoneda, NomMoneda FROM Monedes WHERE CodiMoneda = ?", {"A1"});
    QCOMPARE(primera.ok(), tallada != "A1");
    if (primera) QCOMPARE((*primera)->value("NomMoneda").toString(), "Moneda A1");
    const Result<std::optional<QSqlRecord>> cap =
        c.primera("SELECT CodiMoneda FROM Monedes WHERE CodiMoneda = ?", {"ZZ"});
    QVERIFY(cap && !*cap);
}

// While a streamed walk reads its rows, a statement on the same connection
// would cut them short on the server: it is refused, and the connection
// serves again once the walk ended, or its cursor was dropped. A walk
// fetched whole lets its work write as it goes.
void ConnexioTest::aStreamedWalkRunsNothingElseOnItsConnection()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    for (const char* codi : {"A1", "A2", "A3"})
        ExecutaSQL(c, "INSERT INTO Monedes (CodiMoneda) VALUES (?)", {codi});
    const QString sql = "SELECT CodiMoneda FROM Monedes WHERE CodiMoneda LIKE 'A%' ORDER BY 1";
    const QString escriu = "UPDATE Monedes SET NomMoneda = 'vista' WHERE CodiMoneda = ?";
    QStringList codis;
    const Result<> enFlux = c.recorreEnFlux(sql, {}, [&](const QSqlQuery& q) {
        codis << q.value(0).toString();
        return c.escriu(escriu, {q.value(0)});
    });
    QVERIFY(!enFlux);
    QCOMPARE(codis, QStringList{"A1"});
    QCOMPARE(c.cerca("SELECT COUNT(*) FROM Monedes WHERE NomMoneda = 'vista'")->value().toInt(), 0);

    {
        Result<Cursor> deixat = c.cursorEnFlux(sql);
        QVERIFY(deixat && *deixat.value().seguent());
        QVERIFY(!c.escriu(escriu, {"A1"}));
    }
    codis.clear();
    const Result<> sencer = c.recorre(sql, {}, [&](const QSqlQuery& q) {
        codis << q.value(0).toString();
        return c.escriu(escriu, {q.value(0)});
    });
    QVERIFY2(sencer, qPrintable(sencer ? QString() : sencer.failure().text()));
    QCOMPARE(codis.join(','), "A1,A2,A3");
    QCOMPARE(c.cerca("SELECT COUNT(*) FROM Monedes WHERE NomMoneda = 'vista'")->value().toInt(), 3);
}

// A write the engine refuses, by a statement or through a row set, hands
// back the engine's code and its text.
void ConnexioTest::aRefusedWriteHandsBackTheEnginesWords()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    RefusaEscriptura(c, "Monedes", "UPDATE", "NEW.NomMoneda = 'refused'", "no l'accepto");
    RefusaEscriptura(c, "Monedes", "DELETE", {}, "no s'esborra");
    // SQLite's SQLITE_CONSTRAINT_TRIGGER, PostgreSQL's raise_exception.
    const QString codi = c.motor() == Motor::SQLite ? "1811" : "P0001";

    const Result<> escrit = c.escriu("UPDATE Monedes SET NomMoneda = ? WHERE CodiMoneda = 'EU'",
                                     {"refused"});
    QVERIFY(!escrit);
    QCOMPARE(escrit.failure().code(), codi);
    QVERIFY2(escrit.failure().text().contains("no l'accepto"), qPrintable(escrit.failure().text()));
    QVERIFY(c.escriu("UPDATE Monedes SET NomMoneda = ? WHERE CodiMoneda = 'EU'", {"ok"}));
    const Result<> esborrat = c.escriu("DELETE FROM Monedes");
    QVERIFY(!esborrat);
    QVERIFY(esborrat.failure().text().contains("no s'esborra"));

    RowSet rs(c, "SELECT * FROM Monedes WHERE CodiMoneda = 'EU'");
    QVERIFY(rs.obre());
    const Result<> sensCamp = rs.setValors({{"NomMoneda", "x"}, {"NoHiEs", 1}});
    QVERIFY(!sensCamp);
    QCOMPARE(sensCamp.failure().text(), "El campo NoHiEs no existe");
    QCOMPARE(rs.valor("NomMoneda").toString(), "x");
    QVERIFY(rs.setValors({{"NomMoneda", "refused"}, {"Modificado", 1}}));
    QVERIFY(!rs.update());
    QCOMPARE(rs.failure().code(), codi);
    QVERIFY(rs.failure().text().contains("no l'accepto"));
    QCOMPARE(ValorProva(c, "SELECT NomMoneda FROM Monedes WHERE CodiMoneda = 'EU'").toString(),
             "ok");
}

// A SQLite office without planner statistics has them gathered once; after
// that they are only brought up to date. PostgreSQL gathers its own.
void ConnexioTest::plannerStatisticsGatheredOnceThenKeptUp()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    RecullEstadistiques(c);
    ActualitzaEstadistiques(c);
    if (c.motor() != Motor::SQLite) return;
    const QString monedes = "SELECT stat FROM sqlite_stat1 WHERE tbl = 'Monedes'";
    QVERIFY(!ValorProva(c, monedes).toString().isEmpty());
    ExecutaSQL(c, "UPDATE sqlite_stat1 SET stat = '7 1' WHERE tbl = 'Monedes'");
    RecullEstadistiques(c);
    QCOMPARE(ValorProva(c, monedes).toString(), "7 1");
}
