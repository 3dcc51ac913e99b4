#include "FallesProva.h"

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"

#include "db/Connexio.h"

#include <QTest>

namespace {

QString literal(QString text)
{
    return '\'' + text.replace('\'', "''") + '\'';
}

} // namespace

void RefusaEscriptura(Connexio& c, const QString& taula, const QString& operacio,
                      const QString& condicio, const QString& text)
{
    const QString nom = ("refusa_" + taula + '_' + operacio).toLower();
    const QString quan = condicio.isEmpty() ? QString() : " WHEN (" + condicio + ')';
    if (c.motor() == Motor::SQLite) {
        ExecutaSQL(c, QString("CREATE TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, %5); END")
                          .arg(nom, operacio, taula, quan, literal(text)));
        return;
    }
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

void comprovaFallidaTaula(const ScriptedDialegs& d, const QString& taula)
{
    QCOMPARE(d.missatges.size(), 1);
    const ScriptedDialegs::Missatge& m = d.missatges[0];
    QVERIFY2(m.text.contains(taula, Qt::CaseInsensitive), qPrintable(m.text));
    QCOMPARE(m.icona, Dialegs::Icona::Error);
}
