#include "EstructuraTest.h"

#include "ProvaActualitzacio.h"
#include "ProvaEstructura.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/frmBuida.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

const QStringList LiniesPas = {
    "Inici fase 2 - Pas 1 - Eliminar Foreign Keys", "Inici fase 2 - Pas 2 - Eliminar Index",
    "Inici fase 2 - Pas 3 - Copiar Taules",         "Inici fase 2 - Pas 4 - Crear Primary Keys",
    "Inici fase 2 - Pas 5 - Crear Index Únics",     "Inici fase 2 - Pas 6 - Crear Foreign Keys",
    "Inici fase 2 - Pas 7 - Crear Resta Index",     "Final fase 2",
};

// A parent keyed on two columns in an order of their own, and a child that
// refers to both, cascading updates and refusing deletes.
const char* const PlantillaClaus = R"(
CREATE TABLE ProvaPare (
    A text(5) NOT NULL,
    B int32 NOT NULL,
    Nom text(20),
    CONSTRAINT PK_ProvaPare PRIMARY KEY (B, A)
);
CREATE TABLE ProvaFill (
    Id int32 NOT NULL,
    A text(5),
    B int32,
    CONSTRAINT PK_ProvaFill PRIMARY KEY (Id),
    CONSTRAINT FK_ProvaFill_1 FOREIGN KEY (B, A) REFERENCES ProvaPare (B, A) ON UPDATE CASCADE
);
)";

// The same tables as an older version had them: another key, no reference.
const char* const AntigaClaus = R"(
CREATE TABLE ProvaPare (
    A text(5) NOT NULL,
    B int32 NOT NULL,
    Nom text(20),
    CONSTRAINT PK_ProvaPare PRIMARY KEY (A)
);
CREATE TABLE ProvaFill (
    Id int32 NOT NULL,
    A text(5),
    B int32,
    CONSTRAINT PK_ProvaFill PRIMARY KEY (Id)
);
)";

// Two tables, each given a column; the second holds rows enough to fill what
// room is left.
const char* const PlantillaPlena = R"(
CREATE TABLE ProvaA (
    Id int32 NOT NULL,
    N int32,
    CONSTRAINT PK_ProvaA PRIMARY KEY (Id)
);
CREATE TABLE ProvaB (
    Id int32 NOT NULL,
    Nota memo,
    N int32,
    CONSTRAINT PK_ProvaB PRIMARY KEY (Id)
);
)";

// While it stands no file of the process grows past `octets`, as on a disk
// with no room left: the write fails (its signal ignored) and the rest stays.
class MidaLimitada {
public:
    explicit MidaLimitada(rlim_t octets)
        : senyal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &abans_);
        const rlimit limit{octets, abans_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~MidaLimitada()
    {
        setrlimit(RLIMIT_FSIZE, &abans_);
        std::signal(SIGXFSZ, senyal_);
    }
    MidaLimitada(const MidaLimitada&) = delete;
    MidaLimitada& operator=(const MidaLimitada&) = delete;

private:
    void (*senyal_)(int);
    rlimit abans_{};
};

ResultatEstructura actualitza(EntornActualitzacio& e, const Esquema& plantilla)
{
    AvancEstructura res;
    Connexio& c = e.s.connexio();
    return ActualitzaEstructura(c, plantilla, c, e.log(), res);
}

QStringList liniesPas(const QStringList& log)
{
    QStringList out;
    for (const QString& l : log)
        if (!l.trimmed().startsWith("Error: ")) out << l;
    return out;
}

} // namespace

void EstructuraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The template's keys and indexes come back, in order and with every row; a
// table the template lacks keeps its own.
void EstructuraTest::olderDatabaseReachesTheTemplate()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QCOMPARE(EstructuraAntiga(c), QString());
    const EstructuraBD abans = LlegeixViva(c);
    const EstructuraBD plantilla = EstructuraBD::dePrograma(Esquema::programa());
    QVERIFY(!Diferencies(abans, plantilla, c.motor()).isEmpty());
    const ResultatEstructura r = actualitza(e, Esquema::programa());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    const EstructuraBD despres = LlegeixViva(c);
    QCOMPARE(Diferencies(despres, plantilla, c.motor()), QStringList());
    QVERIFY(despres.taula("ProvaViva"));
    QCOMPARE(ClausComparables(*despres.taula("ProvaViva")),
             ClausComparables(*abans.taula("ProvaViva")));
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM Capitals").toInt(), 2);
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM SubAgentsColocacio").toInt(), 1);
    QCOMPARE(LiniesError(e.liniesLog()), QStringList());
    QCOMPARE(liniesPas(e.liniesLog()), LiniesPas);
}

void EstructuraTest::keysBuiltInTheTemplatesOrder()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QCOMPARE(Executa(c, EsquemaProva(AntigaClaus).ddl(c.motor()) +
                            QStringList{"INSERT INTO ProvaPare (A, B) VALUES ('x', 1)",
                                        "INSERT INTO ProvaFill (Id, A, B) VALUES (1, 'x', 1)"}),
             QString());
    const Esquema plantilla = EsquemaProva(PlantillaClaus);
    const ResultatEstructura r = actualitza(e, plantilla);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    const EstructuraBD viva = LlegeixViva(c);
    QCOMPARE(Diferencies(viva, EstructuraBD::dePrograma(plantilla), c.motor()), QStringList());
    QCOMPARE(viva.taula("ProvaPare")->taula.clau.join(',').toLower(), "b,a");
    const ClauForana& k = viva.taula("ProvaFill")->foranes.first();
    QCOMPARE(k.columnes.join(',').toLower(), "b,a");
    QCOMPARE(k.columnesReferides.join(',').toLower(), "b,a");
    QCOMPARE(k.actualitza + " " + k.esborra, "CASCADE NO ACTION");
    // The reference works as its rules say.
    ExecutaSQL(c, "UPDATE ProvaPare SET B = 2");
    QCOMPARE(ValorProva(c, "SELECT B FROM ProvaFill").toInt(), 2);
    QVERIFY(!c.escriu("DELETE FROM ProvaPare"));
}

// A key the rows break is listed and left out; the rows stay.
void EstructuraTest::keyOverDuplicateRowsIsListed()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QCOMPARE(Executa(c, {"CREATE TABLE ProvaPare (A varchar(5) NOT NULL, B integer NOT NULL, "
                         "Nom varchar(20))",
                         "INSERT INTO ProvaPare (A, B, Nom) VALUES ('x', 1, 'u')",
                         "INSERT INTO ProvaPare (A, B, Nom) VALUES ('x', 1, 'dos')"}),
             QString());
    QString plantilla = PlantillaClaus;
    plantilla.truncate(plantilla.indexOf("CREATE TABLE ProvaFill"));
    const ResultatEstructura r = actualitza(e, EsquemaProva(plantilla));
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(!r.CanvisPendents);
    QCOMPARE(SenseMotius(r.textCanvis()),
             "Claves e índices que no se han podido crear:\nPK_ProvaPare\n");
    QCOMPARE(Motius(r.textCanvis()).size(), 1);
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM ProvaPare").toInt(), 2);
    QCOMPARE(LiniesError(e.liniesLog()).size(), 1);
}

// An office's own table and its reference to a program table, named in
// capitals and quoted: the key is taken off and made again as it stood.
void EstructuraTest::ownKeyNamedInCapitalsStands()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    const QString codi = c.motor() == Motor::SQLite ? "TEXT COLLATE NOCASE" : "citext";
    QCOMPARE(Executa(c, {"CREATE TABLE \"ProvaPropia\" (\"Codi\" " + codi +
                             " NOT NULL, CONSTRAINT \"FK_ProvaPropia\" FOREIGN KEY (\"Codi\") "
                             "REFERENCES CapcaComu (Codi))",
                         "INSERT INTO CapcaComu (Codi) VALUES ('C1')",
                         "INSERT INTO \"ProvaPropia\" (\"Codi\") VALUES ('C1')"}),
             QString());
    const ResultatEstructura r = actualitza(e, Esquema::programa());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QCOMPARE(LiniesError(e.liniesLog()), QStringList());
    const EstructuraBD viva = LlegeixViva(c);
    QVERIFY(viva.taula("ProvaPropia"));
    const QList<ClauForana> foranes = viva.taula("ProvaPropia")->foranes;
    QCOMPARE(foranes.size(), 1);
    if (c.motor() == Motor::PostgreSQL) QCOMPARE(foranes.first().nom, "FK_ProvaPropia");
    QVERIFY(!c.escriu("DELETE FROM CapcaComu"));
}

// An office's own view over a table the upgrade changes; on SQLite, which
// builds the table again, a trigger of its own on it as well.
void EstructuraTest::ownViewOverARebuiltTableStays()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QCOMPARE(EstructuraAntiga(c), QString());
    const bool sqlite = c.motor() == Motor::SQLite;
    QCOMPARE(Executa(c, {"CREATE VIEW VistaCapitals AS SELECT Codi, NumCapital FROM Capitals"}),
             QString());
    if (sqlite)
        QCOMPARE(Executa(c, {"CREATE TRIGGER ProvaTrigger AFTER INSERT ON Capitals BEGIN "
                             "UPDATE Capitals SET Concepte = 'Nou' WHERE rowid = new.rowid; END"}),
                 QString());
    const ResultatEstructura r = actualitza(e, Esquema::programa());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QCOMPARE(LiniesError(e.liniesLog()), QStringList());
    QCOMPARE(Diferencies(LlegeixViva(c), EstructuraBD::dePrograma(Esquema::programa()), c.motor()),
             QStringList());
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM VistaCapitals").toInt(), 2);
    if (!sqlite) return;
    ExecutaSQL(c, "INSERT INTO Capitals (Codi, NumCapital) VALUES ('C1', 3)");
    QCOMPARE(ValorProva(c, "SELECT Concepte FROM VistaCapitals v JOIN Capitals k ON "
                           "k.Codi = v.Codi AND k.NumCapital = v.NumCapital WHERE k.NumCapital = 3")
                 .toString(),
             "Nou");
}

// Cut short by the death of its process, the phase leaves the structure as it was.
void EstructuraTest::interruptedPhaseChangesNothing()
{
    EntornActualitzacio e;
    QCOMPARE(EstructuraAntiga(e.db.connexio()), QString());
    const QStringList abans = Empremta(LlegeixViva(e.db.connexio()));
    e.s.ConnexioBD.reset();
    const bool servidor = e.db.motor() == Motor::PostgreSQL;
    QProcess p;
    p.start(DOVREL_INTERROMP_ESTRUCTURA,
            {servidor ? "postgres" : "sqlite",
             servidor ? e.db.parametres().nomDades : e.db.parametres().fitxer,
             e.dades.filePath("mort.log")});
    QVERIFY(p.waitForFinished(300000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QFile log(e.dades.filePath("mort.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("Pas 6"));
    auto nova = e.db.altra();
    QCOMPARE(Empremta(LlegeixViva(*nova)), abans);
}

void EstructuraTest::fullDiskEndsThePhase_data()
{
    QTest::addColumn<int>("pagines"); // left to the file; none, -1: its journal cannot grow
    QTest::addColumn<QString>("causa");
    const QString plena = "database or disk is full";
    QTest::newRow("as the first table is made") << 0 << plena;
    QTest::newRow("as the second one's rows are copied") << 20 << plena;
    QTest::newRow("as the journal is written") << -1 << "disk I/O error";
}

// The disk fills as the tables are built again: the phase ends there with the
// engine's own reason and changes nothing, and the next start finishes it.
// SQLite's limit of pages stands for the disk, and the process's limit of a
// file's size for a journal that cannot be written (SQLite then ends the
// transaction itself).
void EstructuraTest::fullDiskEndsThePhase()
{
    QFETCH(int, pagines);
    QFETCH(QString, causa);
    if (BaseDadesProva::motor() != Motor::SQLite)
        QSKIP("PostgreSQL has no limit of its own to fill");
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QString antiga = PlantillaPlena;
    antiga.remove("    N int32,\n");
    QCOMPARE(Executa(c, EsquemaProva(antiga).ddl(c.motor()) +
                            QStringList{"INSERT INTO ProvaA (Id) VALUES (1)"}),
             QString());
    for (int i = 0; i < 300; ++i)
        ExecutaSQL(c, "INSERT INTO ProvaB (Id, Nota) VALUES (?, ?)", {i, QString(1000, 'x')});
    const QStringList abans = Empremta(LlegeixViva(c));
    const Esquema plantilla = EsquemaProva(PlantillaPlena);
    ResultatEstructura r;
    if (pagines >= 0) {
        const int fetes = ValorProva(c, "PRAGMA page_count").toInt();
        ExecutaSQL(c, QString("PRAGMA max_page_count = %1").arg(fetes + pagines));
        r = actualitza(e, plantilla);
    } else {
        ExecutaSQL(c, "PRAGMA wal_checkpoint(TRUNCATE)");
        ExecutaSQL(c, "PRAGMA cache_size = 5"); // written to the journal as it goes
        const MidaLimitada limit(64 * 1024);
        r = actualitza(e, plantilla);
    }
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(causa), qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    auto nova = e.db.altra();
    QCOMPARE(Empremta(LlegeixViva(*nova)), abans);
    e.s.ConnexioBD = std::move(nova);
    const ResultatEstructura seguent = actualitza(e, plantilla);
    QVERIFY2(seguent.ok, qPrintable(seguent.error));
    QCOMPARE(seguent.textCanvis(), "NINGUNO");
    QCOMPARE(Diferencies(LlegeixViva(e.s.connexio()), EstructuraBD::dePrograma(plantilla),
                         Motor::SQLite),
             QStringList());
    QCOMPARE(ValorProva(e.s.connexio(), "SELECT COUNT(*) FROM ProvaB").toInt(), 300);
}

// The server's disk fills as the first of two columns is added: the phase
// ends there with the engine's reason, lists neither that column nor the one
// never tried, and changes nothing; the next start finishes it. An event
// trigger refuses the addition as a full disk would.
void EstructuraTest::fullDiskOnTheServerEndsThePhase()
{
    if (BaseDadesProva::motor() != Motor::PostgreSQL)
        QSKIP("SQLite's full file is fullDiskEndsThePhase");
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    const QString plantilla = "CREATE TABLE ProvaA (\n    Id int32 NOT NULL,\n    N int32,\n"
                              "    M int32,\n    CONSTRAINT PK_ProvaA PRIMARY KEY (Id)\n);\n";
    QString antiga = plantilla;
    antiga.remove("    N int32,\n    M int32,\n");
    QCOMPARE(
        Executa(c, EsquemaProva(antiga).ddl(c.motor()) +
                       QStringList{"INSERT INTO ProvaA (Id) VALUES (1)",
                                   "CREATE FUNCTION ple() RETURNS event_trigger LANGUAGE plpgsql "
                                   "AS $$ BEGIN IF current_query() ILIKE '%ADD COLUMN%' THEN "
                                   "RAISE EXCEPTION 'No space left on device' USING ERRCODE = "
                                   "'disk_full'; END IF; END $$",
                                   "CREATE EVENT TRIGGER ple ON ddl_command_start "
                                   "EXECUTE FUNCTION ple()"}),
        QString());
    const QStringList abans = Empremta(LlegeixViva(c));
    const ResultatEstructura r = actualitza(e, EsquemaProva(plantilla));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains("No space left on device"), qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QVERIFY(!r.CanvisPendents);
    QCOMPARE(Empremta(LlegeixViva(c)), abans);
    ExecutaSQL(c, "DROP EVENT TRIGGER ple");
    const ResultatEstructura seguent = actualitza(e, EsquemaProva(plantilla));
    QVERIFY2(seguent.ok, qPrintable(seguent.error));
    QCOMPARE(seguent.textCanvis(), "NINGUNO");
}

// A database that may not be written ends the phase at its first change with
// the engine's reason, as a full disk does, instead of listing every change
// as refused; nothing is changed.
void EstructuraTest::readOnlyDatabaseEndsThePhase()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QCOMPARE(EstructuraAntiga(c), QString());
    const QStringList abans = Empremta(LlegeixViva(c));
    const bool sqlite = c.motor() == Motor::SQLite;
    ExecutaSQL(c, sqlite ? "PRAGMA query_only = ON" : "SET default_transaction_read_only = on");
    const ResultatEstructura r = actualitza(e, Esquema::programa());
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(sqlite ? "readonly" : "read-only"), qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QCOMPARE(Empremta(LlegeixViva(c)), abans);
}

void EstructuraTest::windowShowsTheStepsAndWaits()
{
    EntornActualitzacio e;
    e.posaPlantilla();
    QCOMPARE(EstructuraAntiga(e.s.connexio()), QString());
    frmBuida w(e.context());
    QCOMPARE(w.windowTitle(), "Actualización a 4.9 Fase 2");
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    w.show();
    auto* salida = w.findChild<QPushButton*>("Salida");
    QTRY_VERIFY_WITH_TIMEOUT(!salida->isHidden(), 120000);
    QCOMPARE(w.findChild<QPlainTextEdit*>("txtCanvis")->toPlainText(), "NINGUNO");
    QCOMPARE(w.findChild<QLabel*>("lblNumPas")->text(), "7/7");
    QCOMPARE(w.findChild<QProgressBar*>("pbPas")->value(), 6);
    const int taules = int(Esquema::programa().taules().size());
    QCOMPARE(w.findChild<QLabel*>("lblNumTaula")->text(), QString("%1/%1").arg(taules));
    w.close();
    QVERIFY(w.isVisible());
    QTest::mouseClick(salida, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(w.correcte());
}
