/*
 * Makes the database or the disk fail on purpose by changing real state: triggers that refuse a
 * write, a dropped table, a view that raises an error partway through a read, a file standing
 * where a folder is wanted. The database helpers run their DDL on the connection given and pick
 * its form from motor(). Nothing here undoes what it sets up.
 */
#include "FallesProva.h"

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"

#include "db/Connexio.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace {

// Doubles each quote, so a text with an apostrophe stays one SQL literal: l'error becomes
// 'l''error'. The trigger and view bodies below carry their text this way, as DDL takes no bound
// values.
QString literal(QString text)
{
    return '\'' + text.replace('\'', "''") + '\'';
}

// The SQLite function that fails with its argument as its text.
void fallaAmbText(sqlite3_context* ctx, int, sqlite3_value** arguments)
{
    // With -1 SQLite reads the message up to its terminating zero, and it keeps a copy of its own.
    sqlite3_result_error(ctx, reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])), -1);
}

} // namespace

void RefusaEscriptura(Connexio& c, const QString& taula, const QString& operacio,
                      const QString& condicio, const QString& text)
{
    const QString nom = ("refusa_" + taula + '_' + operacio).toLower();
    const QString quan = condicio.isEmpty() ? QString() : " WHEN (" + condicio + ')';
    if (c.motor() == Motor::SQLite) {
        // One arg() call with all the values replaces them in a single pass, so a %1 inside the
        // condition or the text is left as it is.
        ExecutaSQL(c, QString("CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, %5); END")
                          .arg(nom, operacio, taula, quan, literal(text)));
        return;
    }
    // The lone % is RAISE's own placeholder: the text goes in as its argument, so a % within it is
    // not read as a format.
    ExecutaSQL(c, QString("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '%', "
                          "%2; END $$ LANGUAGE plpgsql")
                      .arg(nom, literal(text)));
    ExecutaSQL(c, QString("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION %1()")
                      .arg(nom, operacio, taula, quan));
}

void TallaLectura(Connexio& c, const QString& taula)
{
    ExecutaSQL(c, "DROP TABLE " + taula + (c.motor() == Motor::PostgreSQL ? " CASCADE" : ""));
}

void TallaLecturaA(Connexio& c, const QString& taula, const QString& condicio, const QString& text)
{
    const QString llegible = taula + "_llegible";
    if (c.motor() == Motor::SQLite) {
        QVERIFY(sqlite3_create_function(c.handleSqlite(), "falla_lectura", 1, SQLITE_UTF8, nullptr,
                                        fallaAmbText, nullptr, nullptr) == SQLITE_OK);
    } else {
        // VOLATILE keeps the planner from evaluating the call on its constant text beforehand,
        // which would fail the query before any row was read.
        ExecutaSQL(c, "CREATE OR REPLACE FUNCTION falla_lectura(text) RETURNS integer AS $$ BEGIN "
                      "RAISE EXCEPTION '%', $1; END $$ LANGUAGE plpgsql VOLATILE");
    }
    // The rename comes first, to free the table's name for the view. CASE then calls falla_lectura
    // only on a row that meets the condition; the others give 1 and pass the filter.
    ExecutaSQL(c, "ALTER TABLE " + taula + " RENAME TO " + llegible);
    ExecutaSQL(c, QString("CREATE VIEW %1 AS SELECT * FROM %2 WHERE CASE WHEN (%3) THEN "
                          "falla_lectura(%4) ELSE 1 END = 1")
                      .arg(taula, llegible, condicio, literal(text)));
}

void comprovaFallidaTaula(const ScriptedDialegs& d, const QString& taula)
{
    QCOMPARE(d.missatges.size(), 1);
    const ScriptedDialegs::Missatge& m = d.missatges[0];
    QVERIFY2(m.text.contains(taula, Qt::CaseInsensitive), qPrintable(m.text));
    QCOMPARE(m.icona, Dialegs::Icona::Error);
}

bool BloquejaCarpeta(const QString& cami)
{
    QFile bloqueig(cami);
    return bloqueig.open(QIODevice::WriteOnly);
}
