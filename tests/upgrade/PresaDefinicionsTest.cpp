/*
 * Checks how definition tables are copied from a template database into a live one, first through
 * PresaDefinicions alone and then through the frmActualitzarDades window. A logic test makes an
 * EntornActualitzacio, opens its template as a second connection, puts differing rows in both
 * databases, runs the take-over and compares the live rows and the log. The environment has to be
 * declared before the Plantilla, because the template file lies in its temporary folder. The
 * window tests just place the file and leave its opening to the window.
 */
#include "PresaDefinicionsTest.h"

#include "ProvaActualitzacio.h"
#include "upgrade/PresaDefinicions.h"
#include "upgrade/frmActualitzarDades.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

void executa(Connexio& c, const QStringList& sql)
{
    for (const QString& s : sql)
        ExecutaSQL(c, s);
}

// The template beside the program, open for the test to change it.
struct Plantilla {
    std::unique_ptr<Connexio> c;

    // Makes a new template file and opens it without asking for read-only, since the tests write
    // rows into it before the take-over.
    explicit Plantilla(EntornActualitzacio& e)
    {
        ParametresConnexio p;
        p.fitxer = e.posaPlantilla();
        if (Result<std::unique_ptr<Connexio>> oberta = Connexio::obre(p))
            c = std::move(oberta.value());
    }
    // Runs the logic with the live session as the target and the template as the source. It writes
    // to the same log that liniesLog() reads afterwards.
    Result<> presa(EntornActualitzacio& e, bool buidaComuns)
    {
        return PresaDefinicions(e.s.connexio(), *c, e.log(), buidaComuns).executa();
    }
};

// Turns each row into one string so that a whole result compares with a plain list: the values
// ProvaNova, SELECT 2, B and a null give "ProvaNova|SELECT 2|B|NULL". The word NULL keeps a null
// apart from an empty string.
QStringList files(Connexio& c, const QString& sql)
{
    QStringList out;
    QSqlQuery q = ConsultaProva(c, sql);
    while (q.next()) {
        QStringList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila << (q.isNull(i) ? "NULL" : q.value(i).toString());
        out << fila.join('|');
    }
    return out;
}

// A list both databases have, one only the template has (with a possible
// name of its own and one without a list), and one only the live database has.
void llistes(Connexio& plantilla, Connexio& viva)
{
    // ProvaComuna has one field row here and two in the live database, so kept and replaced rows
    // differ in number as well as in text. The null Titol and the Tamany of 900 show whether nulls
    // and numbers survive the copy.
    executa(plantilla,
            {"INSERT INTO SeleccioLlistes (Llista, SQL) VALUES ('ProvaComuna', 'SELECT 1')",
             "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol) VALUES ('ProvaComuna', 1, "
             "'A', 'Plantilla')",
             "INSERT INTO SeleccioLlistes (Llista, SQL) VALUES ('ProvaNova', 'SELECT 2')",
             "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol, Tamany) VALUES "
             "('ProvaNova', 1, 'B', NULL, 900)",
             "INSERT INTO LlistesPossibles (Llista) VALUES ('ProvaNova')",
             "INSERT INTO LlistesPossibles (Llista) VALUES ('ProvaOrfe')"});
    executa(viva, {"INSERT INTO SeleccioLlistes (Llista, SQL) VALUES ('ProvaComuna', 'viva')",
                   "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol) VALUES "
                   "('ProvaComuna', 1, 'A', 'Viva')",
                   "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol) VALUES "
                   "('ProvaComuna', 2, 'C', 'Viva')",
                   "INSERT INTO SeleccioLlistes (Llista, SQL) VALUES ('ProvaPropia', 'x')"});
}

} // namespace

void PresaDefinicionsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void PresaDefinicionsTest::listsByKey_data()
{
    QTest::addColumn<bool>("buidaComuns");
    QTest::addColumn<QStringList>("comuna");
    // With false both live rows of ProvaComuna stay, even field C, which the template lacks. With
    // true the one template row takes their place, so C has to be gone.
    QTest::newRow("missing keys only")
        << false << QStringList{"ProvaComuna|viva|A|Viva", "ProvaComuna|viva|C|Viva"};
    QTest::newRow("every key") << true << QStringList{"ProvaComuna|SELECT 1|A|Plantilla"};
}

void PresaDefinicionsTest::listsByKey()
{
    QFETCH(bool, buidaComuns);
    QFETCH(QStringList, comuna);
    EntornActualitzacio e;
    Plantilla t(e);
    Connexio& viva = e.db.connexio();
    llistes(*t.c, viva);
    QVERIFY(t.presa(e, buidaComuns));
    const QString llista = "SELECT s.Llista, s.SQL, l.NomCamp, l.Titol FROM SeleccioLlistes s "
                           "JOIN Llistes l ON l.Llista = s.Llista WHERE s.Llista = '%1' "
                           "ORDER BY l.NumCamp";
    QCOMPARE(files(viva, llista.arg("ProvaComuna")), comuna);
    // ProvaNova is new to the live database, so the result is the same for both values of
    // buidaComuns.
    QCOMPARE(files(viva, llista.arg("ProvaNova")), QStringList{"ProvaNova|SELECT 2|B|NULL"});
    QCOMPARE(ValorProva(viva, "SELECT Tamany FROM Llistes WHERE Llista = 'ProvaNova'").toInt(),
             900);
    // The pattern would match ProvaOrfe too, so a single row shows that a possible name without a
    // list is left behind.
    QCOMPARE(files(viva, "SELECT Llista FROM LlistesPossibles WHERE Llista LIKE 'Prova%'"),
             QStringList{"ProvaNova"});
    QCOMPARE(files(viva, "SELECT SQL FROM SeleccioLlistes WHERE Llista = 'ProvaPropia'"),
             QStringList{"x"});
}

// Screens are replaced key by key, captions and field types whole; audited
// tables only gain rows. A key with an apostrophe is a key like any other.
void PresaDefinicionsTest::screensCaptionsTypesAndAuditedTables()
{
    EntornActualitzacio e;
    Plantilla t(e);
    Connexio& viva = e.db.connexio();
    // 'P''1' is the SQL spelling of the key P'1. The last UPDATE marks the template's audited
    // rows, ProvaNova included, so that a live row overwritten by one of them could be recognised.
    executa(*t.c, {"INSERT INTO TaulesAuxiliarsDefinicioPantalles (CodiPantalla, TitolPantalla) "
                   "VALUES ('P''1', 'Plantilla')",
                   "INSERT INTO TaulesAuxiliarsDefinicioCamps (CodiPantalla, NumLinia, NomCamp) "
                   "VALUES ('P''1', 1, 'Codi')",
                   "INSERT INTO NomCamps (NomCamp, Traduccio1) VALUES ('ProvaNul', NULL)",
                   "INSERT INTO ImpressionsDefinicioGeneral (Clau) VALUES ('I1')",
                   "INSERT INTO ImpressionsTipusCamps (TipusCamp, Descripcio) VALUES (1, 'Text')",
                   "INSERT INTO HistoricTaules (NomTaula, Monitoritzar) VALUES ('ProvaNova', 1)",
                   "UPDATE HistoricTaules SET Descripcio = 'plantilla'"});
    executa(viva, {"INSERT INTO TaulesAuxiliarsDefinicioPantalles (CodiPantalla, TitolPantalla) "
                   "VALUES ('P''1', 'Viva')",
                   "INSERT INTO TaulesAuxiliarsDefinicioCamps (CodiPantalla, NumLinia, NomCamp) "
                   "VALUES ('P''1', 7, 'Vell')",
                   "INSERT INTO TaulesAuxiliarsDefinicioPantalles (CodiPantalla, TitolPantalla) "
                   "VALUES ('Propia', 'Viva')",
                   "INSERT INTO NomCamps (NomCamp, Traduccio1) VALUES ('ProvaViva', 'x')",
                   "INSERT INTO ImpressionsTipusCamps (TipusCamp, Descripcio) VALUES (9, 'Viu')",
                   "UPDATE HistoricTaules SET Monitoritzar = 0"});
    // The flag is false, yet the screen P'1 is expected to be replaced: keeping common keys
    // applies to the lists and not to the screens.
    QVERIFY(t.presa(e, false));
    QCOMPARE(files(viva, "SELECT p.TitolPantalla, c.NumLinia, c.NomCamp FROM "
                         "TaulesAuxiliarsDefinicioPantalles p JOIN TaulesAuxiliarsDefinicioCamps "
                         "c ON c.CodiPantalla = p.CodiPantalla WHERE p.CodiPantalla = 'P''1'"),
             QStringList{"Plantilla|1|Codi"});
    QCOMPARE(files(viva, "SELECT TitolPantalla FROM TaulesAuxiliarsDefinicioPantalles WHERE "
                         "CodiPantalla = 'Propia'"),
             QStringList{"Viva"});
    // Neither query has an ORDER BY, so both results are sorted here before they are compared.
    // Equal lists also mean that ProvaViva, a caption the template lacks, was removed.
    QStringList captions = files(viva, "SELECT NomCamp, Traduccio1 FROM NomCamps");
    QStringList delTemplate = files(*t.c, "SELECT NomCamp, Traduccio1 FROM NomCamps");
    captions.sort();
    delTemplate.sort();
    QCOMPARE(captions, delTemplate);
    // A null caption has to arrive as a null and not as an empty string.
    QVERIFY(files(viva, "SELECT Traduccio1 FROM NomCamps WHERE NomCamp = 'ProvaNul'") ==
            QStringList{"NULL"});
    QCOMPARE(files(viva, "SELECT TipusCamp, Descripcio FROM ImpressionsTipusCamps"),
             QStringList{"1|Text"});
    QCOMPARE(files(viva, "SELECT Monitoritzar, Descripcio FROM HistoricTaules WHERE NomTaula = "
                         "'ProvaNova'"),
             QStringList{"1|plantilla"});
    // The live rows were set to 0 before the run, so ProvaNova, with 1 and the template's text, is
    // the one row that may match. A higher count would mean that an existing row was overwritten.
    QCOMPARE(ValorProva(viva, "SELECT COUNT(*) FROM HistoricTaules WHERE Monitoritzar <> 0 OR "
                              "Descripcio = 'plantilla'")
                 .toInt(),
             1);
    // Comparing the whole list fixes the order of the groups and shows that no error line was
    // written between them.
    QCOMPARE(e.liniesLog(),
             QStringList({"Inici actualitzacio informes", "Inici actualitzacio llistes",
                          "Inici actualitzacio pantalles", "Inici actualitzacio llista de camps",
                          "Inici actualitzacio definicio exportacions",
                          "Inici actualitzacio llista de taules"}));
}

// A live table whose columns stand in another order gets each value in its column.
void PresaDefinicionsTest::columnsMatchedByName()
{
    EntornActualitzacio e;
    Plantilla t(e);
    Connexio& viva = e.db.connexio();
    llistes(*t.c, viva);
    // The drop takes the live field rows with it, so the check looks at ProvaNova, which the live
    // database did not have. A copy by position would put its values under the wrong columns.
    executa(viva, {"DROP TABLE Llistes",
                   "CREATE TABLE Llistes (Titol varchar(50), Tamany integer, OrdreInicial "
                   "smallint DEFAULT 0, NomCamp varchar(255), NumCamp smallint NOT NULL, "
                   "Llista varchar(50) NOT NULL, PRIMARY KEY (Llista, NumCamp))"});
    QVERIFY(t.presa(e, false));
    QCOMPARE(files(viva, "SELECT Llista, NumCamp, NomCamp, Titol, Tamany FROM Llistes WHERE "
                         "Llista = 'ProvaNova'"),
             QStringList{"ProvaNova|1|B|NULL|900"});
}

// The rows of one key change together: a failure halfway leaves them as they
// were, and ends the take-over with its trace in the log.
void PresaDefinicionsTest::failureMidKeyLeavesItAsItWas()
{
    EntornActualitzacio e;
    Plantilla t(e);
    Connexio& viva = e.db.connexio();
    llistes(*t.c, viva);
    // The table is missing from the live database alone, so replacing a common key fails when its
    // turn comes. Any change already made to Llistes for that key has to be undone.
    ExecutaSQL(viva, "DROP TABLE LlistesPossibles");
    const QStringList abans = files(viva, "SELECT Llista, NumCamp, Titol FROM Llistes ORDER BY "
                                          "Llista, NumCamp");
    const Result<> presa = PresaDefinicions(viva, *t.c, e.log(), true).executa();
    QVERIFY(!presa);
    QVERIFY2(presa.failure().text().startsWith("No se han podido copiar los registros de la tabla "
                                               "LlistesPossibles:\n"),
             qPrintable(presa.failure().text()));
    QCOMPARE(files(viva, "SELECT Llista, NumCamp, Titol FROM Llistes ORDER BY Llista, NumCamp"),
             abans);
    const QStringList log = e.liniesLog();
    // The three lines are the headings of reports and lists and then the error. The screens and
    // the groups after them are not started.
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[1], "Inici actualitzacio llistes");
    // Names are quoted through the live connection's dialect because quoting depends on the
    // engine. The question mark shows that the key is passed as a parameter and not written into
    // the statement.
    QVERIFY2(log[2].startsWith("        Error: ") &&
                 log[2].endsWith(" Comanda: DELETE FROM " +
                                 viva.dialecte().NomCampSQL("LlistesPossibles") + " WHERE " +
                                 viva.dialecte().NomCampSQL("Llista") + " = ?"),
             qPrintable(log[2]));
}

// A group whose main table the template lacks is passed over; the audited
// tables' line is written all the same.
void PresaDefinicionsTest::groupsTheTemplateLacks()
{
    EntornActualitzacio e;
    Plantilla t(e);
    executa(*t.c, {"DROP TABLE ExportacionsDefinicioGeneral", "DROP TABLE HistoricTaules"});
    // This live row is a witness: a group that is passed over must not empty its tables either, so
    // the count has to stay at 1.
    executa(e.db.connexio(), {"INSERT INTO ExportacionsTipusCamps (TipusCamp) VALUES (5)"});
    QVERIFY(t.presa(e, false));
    QCOMPARE(e.liniesLog(),
             QStringList({"Inici actualitzacio informes", "Inici actualitzacio llistes",
                          "Inici actualitzacio pantalles", "Inici actualitzacio llista de camps",
                          "Inici actualitzacio llista de taules"}));
    QCOMPARE(ValorProva(e.db.connexio(), "SELECT COUNT(*) FROM ExportacionsTipusCamps").toInt(), 1);
}

void PresaDefinicionsTest::windowShowsTheGroupsThenWaits()
{
    EntornActualitzacio e;
    e.posaPlantilla();
    frmActualitzarDades w(e.context());
    QCOMPARE(w.windowTitle(), "Actualización a 4.9 Fase 4");
    w.show();
    auto* salida = w.findChild<QPushButton*>("Salida");
    // Waits in the event loop until the button appears, which marks the end of the work; the label
    // and the result are read after that.
    QTRY_VERIFY(!salida->isHidden());
    QCOMPARE(w.findChild<QLabel*>("lblTaula")->text(), "Proceso finalizado");
    QVERIFY(w.correcte());
    QTest::mouseClick(salida, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(e.serveis.dialegs.missatges.isEmpty());
}

void PresaDefinicionsTest::windowShowsAFailureAndCloses()
{
    EntornActualitzacio e;
    e.posaPlantilla();
    ExecutaSQL(e.db.connexio(), "DROP TABLE LlistesPossibles");
    frmActualitzarDades w(e.context());
    w.BuidaComuns = true;
    w.show();
    // A failed run closes the window by itself, without a click on Salida, while a good one stays
    // open until the button is pressed.
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(!w.correcte());
    QCOMPARE(e.serveis.dialegs.missatges.size(), 1);
    QCOMPARE(e.serveis.dialegs.missatges.first().icona, Dialegs::Icona::Error);
}
