/*
 * Checks that a newly built database agrees with Esquema::programa(), the program's own
 * description of its tables. The first tests walk that description, comparing columns and writing
 * a full row into each table; others check case-blind comparison, the rows a new database starts
 * with and the list queries stored in it. Each of these works in its own BaseDadesProva. The last
 * two call CreaBaseDades on a path in a temporary folder, to check what happens when a database or
 * a lock is already there.
 */
#include "EsquemaTest.h"

#include "BaseDadesProva.h"
#include "db/CreaBaseDades.h"
#include "db/Esquema.h"
#include "platform/Contrasenya.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

void EsquemaTest::initTestCase()
{
    // Asked once for the whole class: Qt Test runs this slot first, and a skip or failure here
    // keeps the other tests from running.
    DOVREL_REQUIRE_ENGINE();
}

void EsquemaTest::everyTableAndColumnExists()
{
    BaseDadesProva db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // The lookup lowers each described name, so taules() has to list its names in lower case.
    const QStringList present = db.connexio().taules();
    for (const Taula& t : Esquema::programa().taules()) {
        QVERIFY2(present.contains(t.nom.toLower()), qPrintable(t.nom));
        // The false condition returns no rows, yet the result still describes its columns. They
        // are compared by position, so their order counts as well as their names.
        QSqlQuery q = ConsultaProva(db.connexio(), "SELECT * FROM " + t.nom + " WHERE 1 = 0");
        QVERIFY(q.isActive());
        const QSqlRecord rec = q.record();
        QCOMPARE(rec.count(), t.columnes.size());
        for (int i = 0; i < t.columnes.size(); ++i)
            QCOMPARE(rec.fieldName(i).toLower(), t.columnes[i].nom.toLower());
    }
}

// Fills one row of every table whose key is all text with the longest text each
// column takes and the largest amount it keeps to the cent, and reads it back.
void EsquemaTest::longestTextAndBoundaryAmountRoundTrip()
{
    BaseDadesProva db;
    QVERIFY(db.ok());
    Connexio& c = db.connexio();
    QVERIFY(c.escriu("PRAGMA foreign_keys=OFF") || c.motor() == Motor::PostgreSQL);
    for (const Taula& t : Esquema::programa().taules()) {
        if (c.motor() == Motor::PostgreSQL)
            ExecutaSQL(c, "ALTER TABLE " + t.nom + " DISABLE TRIGGER ALL");
        QStringList cols, marks;
        QVariantList values;
        for (const Columna& col : t.columnes) {
            QVariant v;
            switch (col.tipus) {
            case TipusCamp::Text:
                // The length counts characters. This letter takes two bytes in UTF-8, so a column
                // measured in bytes would be too short for it.
                v = QString(col.mida, QChar(u'ñ'));
                break;
            case TipusCamp::Memo:
                v = QString(5000, 'x');
                break;
            case TipusCamp::Import:
                v = 999999999999.99;
                break;
            case TipusCamp::Doble:
                v = 12.3456;
                break;
            case TipusCamp::Data:
                v = QDate(2024, 2, 29);
                break;
            case TipusCamp::DataHora:
                v = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
                break;
            case TipusCamp::Identitat:
                // Inside the switch, continue moves on to the next column, so this one never
                // enters the INSERT and the engine numbers it. Blob columns are left out the same
                // way and must accept that.
                continue;
            case TipusCamp::Blob:
                continue;
            default:
                // The largest value of the width: 16 bits for the two smaller kinds, 32 bits for
                // the types not named above.
                v = col.tipus == TipusCamp::Int16 || col.tipus == TipusCamp::Flag ? 32767
                                                                                  : 2147483647;
            }
            // The three lists grow together, so index i means the same column in the statement,
            // the values and the rows read back.
            cols << col.nom;
            marks << "?";
            values << v;
        }
        const QString sql =
            "INSERT INTO " + t.nom + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        ExecutaSQL(c, sql, values);
        QSqlQuery q = ConsultaProva(c, "SELECT " + cols.join(", ") + " FROM " + t.nom);
        bool found = false;
        // The table may already hold other rows, so the search goes on until one row matches in
        // every column. A mismatch clears found, and the next row starts again from true.
        while (q.next() && !found) {
            found = true;
            for (int i = 0; i < cols.size(); ++i) {
                const QVariant v = q.value(i);
                const QVariant& want = values[i];
                // Doubles near 999999999999.99 lie about 0.0001 apart, so at that size the
                // tolerance accepts only the very same double. A date is compared by the first ten
                // characters of its text, which leaves out any time after it.
                if (want.typeId() == QMetaType::Double)
                    found = found && qAbs(v.toDouble() - want.toDouble()) < 0.00001;
                else if (want.typeId() == QMetaType::QDate)
                    found = found && v.toString().left(10) == "2024-02-29";
                else if (want.typeId() == QMetaType::QDateTime)
                    found = found && v.toDateTime() == want.toDateTime();
                else
                    found = found && v.toString() == want.toString();
            }
        }
        QVERIFY2(found, qPrintable(t.nom));
    }
}

void EsquemaTest::codesCompareWithoutCase()
{
    BaseDadesProva db;
    QVERIFY(db.ok());
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Rams (CodiRam, NomRam) VALUES ('Ab', 'Incendios')");
    ExecutaSQL(c, "INSERT INTO Rams (CodiRam, NomRam) VALUES ('ac', 'Robo')");
    // The case differs from the stored 'Ab' both in a passed value and in a literal, as the two
    // may reach the engine in different ways.
    QCOMPARE(ValorProva(c, "SELECT NomRam FROM Rams WHERE CodiRam = ?", {"AB"}).toString(),
             "Incendios");
    QCOMPARE(ValorProva(c, "SELECT NomRam FROM Rams WHERE CodiRam = 'aB'").toString(), "Incendios");
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Rams WHERE NomRam LIKE 'inc%'").toInt(), 1);
    QCOMPARE(ValorProva(c, "SELECT CodiRam FROM Rams ORDER BY CodiRam DESC").toString(), "ac");
    // The key refuses a second row that differs only in case.
    QVERIFY(!c.escriu("INSERT INTO Rams (CodiRam, NomRam) VALUES ('AB', 'Otro')"));
}

void EsquemaTest::templateRowsArePresent()
{
    BaseDadesProva db;
    QVERIFY(db.ok());
    Connexio& c = db.connexio();
    QCOMPARE(ValorProva(c, "SELECT Accessos FROM Perfils WHERE CodiPerfil = 'ADMIN'").toString(),
             "EEEEEEEEEEEEE");
    QCOMPARE(ValorProva(c, "SELECT Perfil FROM Usuaris WHERE CodiUsuari = 'ADMIN'").toString(),
             "ADMIN");
    const QString stored =
        ValorProva(c, "SELECT PasswordUsuari FROM Usuaris WHERE CodiUsuari = 'ADMIN'").toString();
    // The stored text is a hash, so it is verified and not compared. Passwords keep their case,
    // unlike the codes: "Admin" is refused.
    QVERIFY(Contrasenya::esHash(stored));
    QVERIFY(Contrasenya::verifica("admin", stored));
    QVERIFY(!Contrasenya::verifica("Admin", stored));
    QCOMPARE(
        ValorProva(c, "SELECT Valor FROM Configuracio WHERE Parametre = 'VersioDovrel'").toString(),
        "4.9");
    // The space before the name is part of the code.
    QCOMPARE(
        ValorProva(c, "SELECT COUNT(*) FROM CapcaComu WHERE Codi = ' GENERICO-ACCIONES'").toInt(),
        1);
    QVERIFY(ValorProva(c, "SELECT COUNT(*) FROM HistoricTaules").toInt() >= 30);
    // Every audited table names key positions that hold its key columns.
    QSqlQuery q =
        ConsultaProva(c, "SELECT NomTaula, NumClaus, NumCampClau1, NumCampClau2, NumCampClau3, "
                         "NumCampClau4, NumCampClau5 FROM HistoricTaules");
    while (q.next()) {
        const Taula* t = Esquema::programa().taula(q.value(0).toString());
        // taula() gives a null pointer for a name not in the description. QVERIFY2 returns from
        // the test before it is used below.
        QVERIFY2(t, qPrintable(q.value(0).toString()));
        const int n = q.value(1).toInt();
        QCOMPARE(n, t->clau.size());
        // Positions count from 0 in the table's column list, and slots past the last key column
        // repeat it. With n = 2, slots 0 and 1 name the two key columns and slots 2 to 4 name the
        // second again. This relies on n being at least 1.
        for (int k = 0; k < 5; ++k) {
            // The first two fields are the table name and the key count, so the positions start at
            // field 2. A position out of range gives an empty column below, which fails the
            // comparison.
            const int pos = q.value(2 + k).toInt();
            const QString want = t->clau[std::min(k, n - 1)];
            QCOMPARE(t->columnes.value(pos).nom.toLower(), want.toLower());
        }
    }
}

void EsquemaTest::listStatementsRun()
{
    BaseDadesProva db;
    QVERIFY(db.ok());
    Connexio& c = db.connexio();
    QSqlQuery q = ConsultaProva(c, "SELECT Llista, SQL FROM SeleccioLlistes");
    int lists = 0;
    while (q.next()) {
        ++lists;
        // Each stored statement is run exactly as kept, with no values supplied, so it must be
        // complete in itself. The failure is read only when there is one.
        const Result<QSqlQuery> llista = c.consulta(q.value(1).toString());
        QVERIFY2(llista.ok(), qPrintable(q.value(0).toString() + ": " +
                                         (llista ? QString() : llista.failure().message())));
        const int columns =
            ValorProva(c, "SELECT COUNT(*) FROM Llistes WHERE Llista = ?", {q.value(0)}).toInt();
        QVERIFY(columns >= 1 && columns <= 10);
    }
    QVERIFY(lists >= 19);
}

void EsquemaTest::newSqliteDatabaseRefusesExistingFile()
{
    QTemporaryDir dir;
    ParametresConnexio p;
    p.fitxer = dir.filePath("nova.db");
    const Result<> primera = CreaBaseDades(p, "x");
    QVERIFY2(primera, qPrintable(primera ? QString() : primera.failure().message()));
    // The same path again: the second creation must be refused because the first one's file is
    // there. The check looks for the Spanish words, so rewording the message breaks it.
    const Result<> segona = CreaBaseDades(p, "x");
    QVERIFY(!segona);
    QVERIFY(segona.failure().message().contains("ya existe"));
    // A missing file is a failed open, never a new empty database.
    p.fitxer = dir.filePath("no-hi-es.db");
    QVERIFY(!Connexio::obre(p));
    // SQLite by default creates a file that is not there, so a refused open is not enough: the
    // path must still be empty.
    QVERIFY(!QFile::exists(p.fitxer));
}

// A creation on a shared folder that died on another workstation left its
// lock there, long ago: the file is made, and the lock is gone.
void EsquemaTest::lockLeftOnAnotherWorkstationTakenOver()
{
    QTemporaryDir dir;
    ParametresConnexio p;
    p.fitxer = dir.filePath("nova.db");
    // The lock's name is the database path plus ".nova.lock". It must match the one CreaBaseDades
    // uses, or the test would pass without meeting a lock.
    QFile bloqueig(p.fitxer + ".nova.lock");
    QVERIFY(bloqueig.open(QIODevice::WriteOnly));
    bloqueig.write("4242\ndovrel\naltra-estacio\n");
    // The bytes must reach the disk before the time is set back. Left in the buffer, they would be
    // written on close and make the file look new again.
    QVERIFY(bloqueig.flush());
    QVERIFY(bloqueig.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
    bloqueig.close();
    const Result<> creada = CreaBaseDades(p, "x");
    QVERIFY2(creada, qPrintable(creada ? QString() : creada.failure().message()));
    // Opening the file shows that a usable database was made, not merely that the call reported
    // success.
    QVERIFY(Connexio::obre(p));
    QVERIFY(!QFile::exists(bloqueig.fileName()));
}
