/*
 * Checks the SQL text that Dialecte and its helpers build for SQLite and PostgreSQL. The first
 * tests compare strings alone, many from tables whose _data function supplies the rows that QFETCH
 * reads. The tests that need an engine first ask BaseDadesProva::disponible() and skip if there is
 * none. Each then builds its own BaseDadesProva, runs the generated SQL on that connection and
 * compares what comes back, so one expected value has to hold on whichever engine is in use.
 */
#include "DialecteTest.h"

#include "BaseDadesProva.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/Literals.h"

#include <QTest>

void DialecteTest::textHelpers()
{
    // Every single quote is doubled, wherever it stands, and the enclosing quotes are left to the
    // caller. ComaAPunt likewise changes every comma without asking whether the text is a number:
    // "1,2,3" gives "1.2.3".
    QCOMPARE(DoblaCometes("sense"), "sense");
    QCOMPARE(DoblaCometes("'"), "''");
    QCOMPARE(DoblaCometes("l'a'b"), "l''a''b");
    QCOMPARE(ComaAPunt("1,5"), "1.5");
    QCOMPARE(ComaAPunt("1,2,3"), "1.2.3");
}

void DialecteTest::dates()
{
    const Dialecte d(Motor::PostgreSQL);
    QCOMPARE(d.DataSQL(QDate(2007, 3, 5)), "'2007-03-05'");
    // A date-time at exactly midnight is written as a bare date, the same text as a QDate gives;
    // one at 14:30 keeps its time, with seconds.
    QCOMPARE(d.DataSQL(QDateTime(QDate(2007, 3, 5), QTime(0, 0))), "'2007-03-05'");
    QCOMPARE(d.DataSQL(QDateTime(QDate(2007, 3, 5), QTime(14, 30))), "'2007-03-05 14:30:00'");
    QCOMPARE(Dialecte(Motor::SQLite).DataSQL(QDate(2007, 3, 5)), "'2007-03-05'");
}

void DialecteTest::conditions()
{
    const Dialecte d;
    // The space after End is part of the expected text. An empty third argument leaves out the
    // Else branch, so a row that fails the condition gives NULL.
    QCOMPARE(d.CondicioSQL("MEC.CanviSigne=0", "A", "B"),
             "Case When MEC.CanviSigne=0 Then A Else B End ");
    QCOMPARE(d.CondicioSQL("X=1", "A", ""), "Case When X=1 Then A End ");
}

void DialecteTest::quotedNames_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("propietari");
    QTest::addColumn<QString>("sql");
    // The motor column is cast to Motor in quotedNames(). The rows take 0 for SQLite and 1 for
    // PostgreSQL, so renumbering that enum would make them test the wrong engine.
    QTest::newRow("sqlite") << 0 << "Codi"
                            << ""
                            << "[Codi]";
    QTest::newRow("sqlite owner") << 0 << "Codi"
                                  << "dbo"
                                  << "[dbo].[Codi]";
    // PostgreSQL folds an unquoted name to lower case but keeps a quoted one as written. The
    // helper therefore lowers the name itself, or "Codi" would miss a column created without
    // quotes.
    QTest::newRow("postgres folds as the engine did") << 1 << "Codi"
                                                      << ""
                                                      << "\"codi\"";
    // Brackets cannot hold a "]": such a name takes the standard quotes.
    QTest::newRow("closing bracket") << 0 << "a]b"
                                     << ""
                                     << "\"a]b\"";
    // Once the name falls back to the standard quotes, a double quote inside it has to be doubled,
    // or it would end the name early.
    QTest::newRow("closing bracket and quote") << 0 << "a]\"b"
                                               << ""
                                               << "\"a]\"\"b\"";
    // The NUL is joined on as a QChar because a plain C string literal would end there. The name
    // keeps the characters on both sides of it.
    QTest::newRow("nul dropped") << 1 << QString("a") + QChar(0) + "b"
                                 << ""
                                 << "\"ab\"";
    QTest::newRow("postgres quote doubled") << 1 << "a\"b"
                                            << ""
                                            << "\"a\"\"b\"";
}

void DialecteTest::quotedNames()
{
    QFETCH(int, motor);
    QFETCH(QString, nom);
    QFETCH(QString, propietari);
    QFETCH(QString, sql);
    QCOMPARE(Dialecte(Motor(motor)).NomCampSQL(nom, propietari), sql);
}

void DialecteTest::valuesByColumnType_data()
{
    // The number in tipus decides how the same kind of text is written: under 202 it is quoted,
    // under 5 it goes bare. The cast to short in valuesByColumnType() matches the parameter of
    // ValorSQL.
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("sql");
    QTest::newRow("text with quote") << 202 << "l'import"
                                     << "'l''import'";
    QTest::newRow("number comma") << 5 << "12,5"
                                  << "12.5";
    // Blank input depends on the type: a number of spaces only becomes 0, text keeps its space,
    // and an empty date becomes an empty literal, not NULL.
    QTest::newRow("number blank") << 5 << "  "
                                  << "0";
    QTest::newRow("text blank") << 200 << " "
                                << "' '";
    QTest::newRow("date blank") << 7 << ""
                                << "''";
    // Typed dates are read day first, so 05/03/2007 is 5 March, and are written year first.
    QTest::newRow("date typed") << 7 << "05/03/2007"
                                << "'2007-03-05'";
    QTest::newRow("stamp typed") << 135 << "05/03/2007 14:30:00"
                                 << "'2007-03-05 14:30:00'";
    QTest::newRow("logic true") << 11 << "-1"
                                << "-1";
    QTest::newRow("logic false") << 11 << "0"
                                 << "0";
    // Anything that is not a number never reaches the SQL bare.
    QTest::newRow("number injection") << 5 << "1; DROP TABLE Rams"
                                      << "NULL";
    // 31 February is not rolled over into March: a date that does not exist becomes NULL.
    QTest::newRow("date unreadable") << 7 << "31/02/2020"
                                     << "NULL";
    // The C interfaces of both engines would end the statement there.
    QTest::newRow("text with nul") << 202 << QString("a") + QChar(0) + "'b"
                                   << "'a''b'";
}

void DialecteTest::valuesByColumnType()
{
    QFETCH(int, tipus);
    QFETCH(QString, valor);
    QFETCH(QString, sql);
    QCOMPARE(Dialecte().ValorSQL(short(tipus), valor), sql);
}

void DialecteTest::logicValues_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("cert");
    // Null and zero are false and any other number is true, whatever its sign. Text is read as a
    // number too, so "2" is true.
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("minus one") << QVariant(-1) << true;
    QTest::newRow("one") << QVariant(1) << true;
    QTest::newRow("text number") << QVariant("2") << true;
    QTest::newRow("bool") << QVariant(true) << true;
}

void DialecteTest::logicValues()
{
    QFETCH(QVariant, valor);
    QFETCH(bool, cert);
    QCOMPARE(ValorLogic(valor), cert);
}

// The engine-specific pieces give the same results on both engines.
void DialecteTest::engineFunctionsRun()
{
    QString why;
    // QSKIP returns from the test function, so no test database is built when there is no engine
    // to hold it.
    if (!BaseDadesProva::disponible(&why)) QSKIP(qPrintable(why));
    BaseDadesProva db;
    QVERIFY(db.ok());
    Connexio& c = db.connexio();
    const Dialecte& d = c.dialecte();
    // PostgreSQL gets a typed DATE literal so that the date functions receive a date and not
    // untyped text. SQLite has no date type and works on the text itself.
    const QString date = c.motor() == Motor::SQLite ? "'2024-02-27'" : "DATE '2024-02-27'";
    const auto value = [&](const QString& expr) {
        return ValorProva(c, "SELECT " + expr).toString();
    };
    QCOMPARE(value(d.Esquerra("'ESP-IN/0000042'", 3)), "ESP");
    QCOMPARE(value(d.Dreta("'ESP-IN/0000042/24/01-FQS'", 3)), "FQS");
    // Asking for more characters than there are gives the whole text, without padding or an error.
    QCOMPARE(value(d.Dreta("'AB'", 5)), "AB");
    QCOMPARE(value(d.Any(date)), "2024");
    QCOMPARE(value(d.Mes(date)), "2");
    // DiesDes adds the days to the column's date, then counts from the reference date to the
    // result. 27 February 2024 plus 3 is 1 March, as the year is a leap year, giving 0; minus 5 is
    // 22 February, 8 days before 1 March, giving -8. The days may also be a quoted number, and
    // NULL days give NULL.
    QCOMPARE(value(d.DiesDes(QDate(2024, 3, 1), date, "3")).toDouble(), 0.0);
    QCOMPARE(value(d.DiesDes(QDate(2024, 3, 1), date, "-5")).toDouble(), -8.0);
    QCOMPARE(value(d.DiesDes(QDate(2024, 2, 27), date, "'1'")).toDouble(), 1.0);
    QVERIFY(ValorProva(c, "SELECT " + d.DiesDes(QDate(2024, 2, 27), date, "NULL")).isNull());
    QCOMPARE(value(d.Concatena({"'a'", "'b'"})), "ab");
    // These calls are written out by hand, not built by Dialecte, so the connection must accept
    // Year() and Month() on both engines.
    QCOMPARE(value("Year(" + date + ")"), "2024");
    QCOMPARE(value("Month(" + date + ")"), "2");
    QCOMPARE(
        ValorProva(c, "SELECT COUNT(*) FROM Configuracio WHERE " + d.IgualNull("Valor", "NULL"))
            .toInt(),
        0);
}

// A bordereau without producer, whichever way it was stored, is one without;
// a tab or a line break is a code. The program tells a code it holds as the
// engine does.
void DialecteTest::noCodeAlike()
{
    QString why;
    if (!BaseDadesProva::disponible(&why)) QSKIP(qPrintable(why));
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // Ids are positions plus one: 1 is NULL, 2 empty, 3 and 5 only spaces. Id 4 is an ordinary
    // code, while 6 and 7 hold a tab and a line break, which are not blanks here.
    const QVariantList codis{QVariant(), "", " ", "00001", "  ", "\t", " \n"};
    for (int i = 0; i < codis.size(); ++i)
        ExecutaSQL(c, "INSERT INTO Borders (idBorder, CodiDovrel) VALUES (?, ?)",
                   {i + 1, codis[i]});
    const Dialecte& d = c.dialecte();
    // Joins the matching ids in order, so that a whole result compares as one string.
    const auto ids = [&c](const QString& condicio) {
        QStringList out;
        for (QSqlQuery q = ConsultaProva(c, "SELECT idBorder FROM Borders WHERE " + condicio +
                                                " ORDER BY idBorder");
             q.next();)
            out << q.value(0).toString();
        return out.join(',');
    };
    QCOMPARE(ids(d.SenseCodi("CodiDovrel")), "1,2,3,5");
    QCOMPARE(ids(d.AmbCodi("CodiDovrel")), "4,6,7");
    // Not is set straight before the text, so the condition must hold together as one operand.
    // Were it a bare "X Or Y", Not would bind to X alone and rows without a code would come back.
    QCOMPARE(ids("Not " + d.SenseCodi("CodiDovrel")), "4,6,7");
    QCOMPARE(ids(d.CodiONull("CodiDovrel") + " IS NULL"), "1,2,3,5");
    // The same rule applied in C++ to the same values. A null QVariant turns into a null QString,
    // which has to count as no code just as NULL does in SQL.
    QStringList sense;
    for (int i = 0; i < codis.size(); ++i)
        if (EsSenseCodi(codis[i].toString())) sense << QString::number(i + 1);
    QCOMPARE(sense.join(','), "1,2,3,5");
}

void DialecteTest::literalsForPlaceholders_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text and number")
        << "A = ? AND B = ?" << QVariantList{"l'a", 12.5} << "A = 'l''a' AND B = 12.5";
    // Only the second question mark is a placeholder. One inside a text literal, a quoted name or
    // a comment takes no value; counting it would shift every later value by one.
    QTest::newRow("question mark in a literal")
        << "A = '?' AND B = ?" << QVariantList{1} << "A = '?' AND B = 1";
    QTest::newRow("quoted name") << "\"a?\" = ?" << QVariantList{QVariant()} << "\"a?\" = NULL";
    // The line break ends the comment, so the placeholder after it is live again and takes the
    // second value.
    QTest::newRow("comment") << "A = ? -- why?\nAND B = ?" << QVariantList{1, 2}
                             << "A = 1 -- why?\nAND B = 2";
    QTest::newRow("date") << "D = ?" << QVariantList{QDate(2024, 2, 29)} << "D = '2024-02-29'";
    // 0.1 + 0.2 needs 17 significant digits to read back as the same double. The next row shows
    // the other side: no more digits than needed, and no exponent.
    QTest::newRow("full precision")
        << "X = ?" << QVariantList{0.1 + 0.2} << "X = 0.30000000000000004";
    QTest::newRow("shortest form") << "X = ?" << QVariantList{1000000.1} << "X = 1000000.1";
    QTest::newRow("backslash kept") << "X = ?" << QVariantList{"a\\b"} << "X = 'a\\b'";
    // A null QString and an empty one stay apart: the first is written NULL, the second as an
    // empty literal.
    QTest::newRow("null and empty text")
        << "X = ? AND Y = ?" << QVariantList{QString(), QString("")} << "X = NULL AND Y = ''";
    // The amount is given in ten-thousandths, so 12345678 stands for 1234.5678, and -1 in the row
    // below for -0.0001.
    QTest::newRow("amount exactly")
        << "X = ?" << QVariantList{Import::deDeumilesimes(12345678).variant()} << "X = 1234.5678";
    // After a minus, a bare negative number would start a comment.
    QTest::newRow("negative numbers enclosed")
        << "A -? AND B -? AND C -?" << QVariantList{-5, -0.5, Import::deDeumilesimes(-1).variant()}
        << "A -(-5) AND B -(-0.5) AND C -(-0.0001)";
}

void DialecteTest::literalsForPlaceholders()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    QCOMPARE(AmbLiterals(sql, values).value_or("<none>"), expected);
    QVERIFY(!AmbLiterals(sql, values + QVariantList{1}));
}

void DialecteTest::awkwardValuesRoundTrip()
{
    QString why;
    if (!BaseDadesProva::disponible(&why)) QSKIP(qPrintable(why));
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // One value with a quote, a backslash, a question mark, a comment start and a semicolon, each
    // of which would change the statement if it were taken as SQL. The key "p?" carries a question
    // mark as well.
    const QString nasty = "O'Brien \\ ? -- ; DROP TABLE Rams; '";
    ExecutaSQL(c, "INSERT INTO Configuracio (Parametre, Valor) VALUES (?, ?)", {"p?", nasty});
    QCOMPARE(ValorProva(c, "SELECT Valor FROM Configuracio WHERE Parametre = ?", {"p?"}).toString(),
             nasty);
    QVERIFY(ValorProva(c, "SELECT COUNT(*) FROM Rams").isValid());
    // Two placeholders with a single value must fail, not run with the second one left empty.
    QVERIFY(!c.escriu("SELECT ? , ?", {1}));
    // 10 - (-5) + 1 is 16. If -5 were put in bare, the text would read "10 --5 + 1", the rest
    // would become a comment and the result would be 10.
    QCOMPARE(ValorProva(c, "SELECT 10 -? + 1", {-5}).toInt(), 16);
}

// A name of any characters quoted by the helper names that column and no
// other, on both engines.
void DialecteTest::namesSurviveEveryCharacter()
{
    QString why;
    if (!BaseDadesProva::disponible(&why)) QSKIP(qPrintable(why));
    BaseDadesProva db;
    Connexio& c = db.connexio();
    const Dialecte& d = c.dialecte();
    const QStringList noms{"a]b",       "c[d", "e\"f", "g'h", "i;j -- k",
                           "l*/m /* n", "o`p", "q\\r", "s?t"};
    QStringList columnes, marques;
    for (const QString& nom : noms) {
        // The quoted form is built once and used again in CREATE, INSERT and SELECT, so all three
        // name the column by the same text.
        columnes << d.NomCampSQL(nom);
        marques << "?";
    }
    const QString taula = d.NomCampSQL("t]'\"x");
    // The separator carries the type of the column before it, and the closing piece supplies the
    // type of the last one.
    ExecutaSQL(c, "CREATE TABLE " + taula + " (" + columnes.join(" text, ") + " text)");
    QVariantList valors;
    // Each value contains its own column's name, so a mix-up between columns shows. The prefix
    // matters too: SQLite may read a double-quoted name that matches no column as a text literal,
    // which would then give the name without "valor ".
    for (const QString& nom : noms)
        valors << "valor " + nom;
    ExecutaSQL(c,
               "INSERT INTO " + taula + " (" + columnes.join(", ") + ") VALUES (" +
                   marques.join(", ") + ")",
               valors);
    for (int i = 0; i < noms.size(); ++i)
        QCOMPARE(ValorProva(c, "SELECT " + columnes[i] + " FROM " + taula).toString(),
                 valors[i].toString());
}
