#include "InsercioMassivaTest.h"

#include "BaseDadesProva.h"
#include "ResultProva.h"
#include "db/Import.h"
#include "db/InsercioMassiva.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Texts that break a statement built carelessly, and both empty forms.
QVariant awkward(int i)
{
    static const QList<QVariant> texts{
        "O'Brien", "a\\b",      "line\nbreak\ttab\r", "? -- ; DROP TABLE Rams; '", "€ ñ Ç 日本",
        QString(), QString(""), "\"quoted\"",         "trailing blank ",           "'"};
    return texts[i % texts.size()];
}

QVariantList row(Connexio& c, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = ConsultaProva(c, sql, values);
    QVariantList out;
    if (!q.next()) return out;
    for (int i = 0; i < q.record().count(); ++i)
        out << q.value(i);
    return out;
}

// Each case written twice into `taula`: in bulk under the odd keys, then by
// a plain INSERT under the even ones. The rows read back, `columnes` after
// the key, a pair for each case.
QList<QPair<QVariantList, QVariantList>> escritesDosCops(Connexio& c, const QString& taula,
                                                        const QString& clau,
                                                        const QStringList& columnes,
                                                        const QList<QVariantList>& cases)
{
    InsercioMassiva ins(c, taula, QStringList{clau} + columnes);
    for (qsizetype i = 0; i < cases.size(); ++i)
        if (const Result<> afegida = ins.afegeix(QVariantList{int(2 * i + 1)} + cases[i]);
            !afegida)
            QTest::qFail(qPrintable(afegida.failure().message()), __FILE__, __LINE__);
    if (const Result<> escrit = ins.buida(); !escrit)
        QTest::qFail(qPrintable(escrit.failure().message()), __FILE__, __LINE__);
    const QString marques = QStringList(columnes.size() + 1, "?").join(',');
    for (qsizetype i = 0; i < cases.size(); ++i)
        ExecutaSQL(c,
                   "INSERT INTO " + taula + " (" + clau + ',' + columnes.join(',') + ") VALUES (" +
                       marques + ')',
                   QVariantList{int(2 * i + 2)} + cases[i]);
    const QString select = "SELECT " + columnes.join(',') + " FROM " + taula + " WHERE " + clau + " = ?";
    QList<QPair<QVariantList, QVariantList>> out;
    for (qsizetype i = 0; i < cases.size(); ++i)
        out.append({row(c, select, {int(2 * i + 1)}), row(c, select, {int(2 * i + 2)})});
    return out;
}

} // namespace

void InsercioMassivaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// More rows than one statement of either engine takes, and a last short batch.
void InsercioMassivaTest::writesEveryRowInBatches()
{
    constexpr int Rows = 2345;
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const int before = ValorProva(c, "SELECT COUNT(*) FROM Configuracio").toInt();
    InsercioMassiva ins(c, "Configuracio", {"Parametre", "Valor"});
    Transaccio t(c);
    for (int i = 0; i < Rows; ++i)
        DOVREL_VERIFY_OK(ins.afegeix({QString("bulk%1").arg(i), awkward(i)}));
    DOVREL_VERIFY_OK(ins.buida());
    QVERIFY(t.confirma());
    QCOMPARE(ins.files(), qint64(Rows));
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Configuracio").toInt(), before + Rows);
    for (int i = 0; i < 10; ++i) {
        const QVariant stored = ValorProva(c, "SELECT Valor FROM Configuracio WHERE Parametre = ?",
                                           {QString("bulk%1").arg(i)});
        QCOMPARE(stored.isNull(), awkward(i).toString().isNull());
        QCOMPARE(stored.toString(), awkward(i).toString());
    }
}

// A row written in bulk reads back as the same row written by a statement.
void InsercioMassivaTest::storesWhatTheSinglePathStores()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const QStringList columns{"NomCedent",    "DataBorder", "ClausulaPagament",
                              "ImportBorder", "Finalitzat", "Traspassat"};
    // Texts that need escaping or none, amounts with and without decimals,
    // flags and Nulls of each kind.
    const QList<QVariantList> cases{
        {"Cía. \"L'Àncora\"", QDate(2024, 2, 29), 30, Import::deDeumilesimes(-12345678).variant(),
         true, QVariant()},
        {"tab\tlínea\nvuelta\r barra\\ fin", QDate(1999, 12, 31), qlonglong(7),
         Import::deDeumilesimes(5000).variant(), false, 1},
        {QString(""), QVariant(QMetaType::fromType<QDate>()), QVariant(),
         Import::deDeumilesimes(-1).variant(), QVariant(), 0},
        {QString(), QDate(2000, 1, 1), 0, Import::deDeumilesimes(1230000).variant(), true, true}};
    const auto escrites = escritesDosCops(c, "Borders", "idBorder", columns, cases);
    if (QTest::currentTestFailed()) return;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QVariantList& stored = escrites[i].first;
        QCOMPARE(stored.size(), columns.size());
        QCOMPARE(stored, escrites[i].second);
        QCOMPARE(Import::deValor(stored[3]), Import::deValor(cases[i][3]));
    }
    const QVariantList& first = escrites[0].first;
    QCOMPARE(first[1].toDate(), QDate(2024, 2, 29));
    QVERIFY(first[5].isNull());
    QCOMPARE(escrites[1].first[0].toString(), cases[1][0].toString());
}

// A batch the database refuses is told, and what it held never lands. The
// refusal stays told by the last buida(), even when the batches after it
// would go in: a duplicate key in the first batch, in the last one, or none.
void InsercioMassivaTest::failedBatchIsReported()
{
    constexpr int Rows = 2345;
    for (const int duplicate : {1, Rows - 1}) {
        BaseDadesProva db;
        Connexio& c = db.connexio();
        InsercioMassiva ins(c, "Borders", {"idBorder", "NomCedent"});
        {
            Transaccio t(c);
            for (int i = 0; i < Rows; ++i)
                if (!ins.afegeix({i == duplicate ? 0 : i, QString("Cedente %1").arg(i)})) break;
            const Result<> rest = ins.buida();
            QVERIFY2(!rest, qPrintable(QString("duplicate at %1").arg(duplicate)));
            QVERIFY(rest.failure().message().startsWith("Borders: "));
        }
        QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Borders").toInt(), 0);
    }
    BaseDadesProva db;
    InsercioMassiva unknown(db.connexio(), "Borders", {"idBorder", "NoSuchColumn"});
    // SQLite refuses the statement as it is prepared, PostgreSQL as it runs.
    Result<> escrit = unknown.afegeix({1, 2});
    if (escrit) escrit = unknown.buida();
    QVERIFY(!escrit);
    QVERIFY(escrit.failure().message().startsWith("Borders: "));
    QCOMPARE(unknown.buida().failure(), escrit.failure());
}

void InsercioMassivaTest::failedBatchSentWithoutWaitingStopsTheCommit_data()
{
    QTest::addColumn<bool>("statementBetween");
    QTest::newRow("commit at once") << false;
    QTest::newRow("a statement first") << true;
}

// A batch sent without waiting that the database refuses is told by the
// next statement or by the commit, which it stops: nothing of the
// transaction lands, and the connection serves again after the rollback.
void InsercioMassivaTest::failedBatchSentWithoutWaitingStopsTheCommit()
{
    QFETCH(bool, statementBetween);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO Borders (idBorder, NomCedent) VALUES (7, 'Ya estaba')");
    {
        Transaccio t(c);
        ExecutaSQL(c, "INSERT INTO Borders (idBorder, NomCedent) VALUES (1, 'Antes')");
        InsercioMassiva ins(c, "Borders", {"idBorder", "NomCedent"});
        for (int i = 2; i <= 9; ++i)
            DOVREL_VERIFY_OK(ins.afegeix({i, QString("Cedente %1").arg(i)}));
        // SQLite refuses the batch as it is sent, PostgreSQL after.
        Result<> fet = ins.envia();
        if (fet) {
            for (int i = 0; statementBetween && i < 2; ++i)
                QVERIFY(!c.escriu("UPDATE Borders SET NomCedent = 'Después' WHERE idBorder = 1"));
            fet = t.confirma();
        }
        QVERIFY(!fet);
        QVERIFY2(fet.failure().message().startsWith("Borders: "),
                 qPrintable(fet.failure().message()));
    }
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Borders").toInt(), 1);
    ExecutaSQL(c, "INSERT INTO Borders (idBorder, NomCedent) VALUES (2, 'Después')");
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Borders").toInt(), 2);
}

// Rows of a table and of the tables that refer to it made in turns, as a
// load of movements, their breakdown and its bordereau lines does: each row
// reaches the database after the row it refers to, whatever the batches.
void InsercioMassivaTest::interleavedParentAndChildLoadsKeepTheirOrder()
{
    constexpr int Rows = 4500;
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const QString contract = "MAD-01/0000001/24/01-FQS";
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, Tipus) VALUES (?, 'FQS')", {contract});
    ExecutaSQL(c, "INSERT INTO Borders (idBorder, CodiCedent) VALUES (1, '00001')");
    InsercioMassiva moviments(c, "MovimentsEconomics",
                              {"Codi", "NumMoviment", "idMEC", "Referencia", "Concepte"});
    InsercioMassiva desglos(c, "MovimentsEconomicsDesglos",
                            {"idMED", "Codi", "NumMoviment", "CodiReasseguradora", "ImportMov"});
    InsercioMassiva linies(c, "BordersMoviments", {"idBorder", "idMED", "ImportBorder"});
    Transaccio t(c);
    for (int i = 1; i <= Rows; ++i) {
        DOVREL_VERIFY_OK(moviments.afegeix({contract, i, i, QString(40, QChar('r')), "Prima"}));
        DOVREL_VERIFY_OK(desglos.afegeix({i, contract, i, "00003", 100.25}));
        DOVREL_VERIFY_OK(linies.afegeix({1, i, 25.5}));
    }
    DOVREL_VERIFY_OK(moviments.buida());
    DOVREL_VERIFY_OK(desglos.buida());
    DOVREL_VERIFY_OK(linies.buida());
    QVERIFY(t.confirma());
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM BordersMoviments").toInt(), Rows);
}

// Bytes (a column of a table the program does not know, in a copy) are
// stored as they are, as the single path stores them.
void InsercioMassivaTest::bytesStoredAsTheSinglePathStoresThem()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, QString("CREATE TABLE Octets (id integer, dades %1)")
                      .arg(c.motor() == Motor::SQLite ? "BLOB" : "bytea"));
    const QByteArray octets("\x00\x01\xff'\\x", 6);
    InsercioMassiva ins(c, "Octets", {"id", "dades"});
    QVERIFY(ins.afegeix({1, octets}) && ins.buida());
    ExecutaSQL(c, "INSERT INTO Octets (id, dades) VALUES (?, ?)", {2, octets});
    for (const int id : {1, 2})
        QCOMPARE(c.cerca("SELECT dades FROM Octets WHERE id = ?", {id})->value().toByteArray(),
                 octets);
}

// Every column type of the schema, each given values of its own type and of
// others (texts, whole and fractional numbers, moments): a row written in
// bulk reads back as the row a statement writes with the same values.
void InsercioMassivaTest::valuesOfEveryFormStoredAsTheSinglePathStores()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const bool postgres = c.motor() == Motor::PostgreSQL;
    ExecutaSQL(c, QString("CREATE TABLE Formes (id integer, petit %1, enter integer, gran %2, "
                          "import %3, doble %4, data date, moment %5, text %6)")
                      .arg(postgres ? "smallint" : "SMALLINT", postgres ? "bigint" : "INTEGER",
                           postgres ? "numeric(19,4)" : "REAL",
                           postgres ? "double precision" : "REAL",
                           postgres ? "timestamp(0)" : "TEXT", postgres ? "citext" : "TEXT"));
    const QStringList columns{"petit", "enter", "gran",   "import",
                              "doble", "data",  "moment", "text"};
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58));
    const QList<QVariantList> cases{
        {true, qlonglong(-2147483648LL), qlonglong(1) << 40, 0.1, 12345.6789, moment, moment,
         QString("a\0b")},
        {QString(" 7 "), QString("-12"), 3.0, QString("1e3"), Import::deDeumilesimes(123456).variant(),
         QString("2023-01-05"), QString("2023-01-05 10:20:30"), 42},
        {false, 0, QString("9000000000"), -0.00005, QString("-2.5e-1"), QDate(1900, 3, 1),
         QDate(2000, 1, 1), QDate(2024, 12, 31)},
        {QVariant(), QString(), QVariant(), 1234567890.12345, 3, QVariant(), QVariant(),
         QString()},
        {1, 2, 3, QString("0000.00012"), QString("1.5"), moment.date(),
         QString("2023-06-30T08:00:00.6"), QString("€ ñ\ttab")}};
    const auto escrites = escritesDosCops(c, "Formes", "id", columns, cases);
    if (QTest::currentTestFailed()) return;
    for (const auto& [bulk, single] : escrites)
        QCOMPARE(bulk, single);
}
