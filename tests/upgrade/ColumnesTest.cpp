#include "ColumnesTest.h"

#include "ProvaActualitzacio.h"
#include "ProvaEstructura.h"
#include "app/Actualitzacio.h"
#include "app/ActualitzacioDialegs.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/frmBuida.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One table with one column to compare, `%1` standing for its definition.
const char* const TaulaCamps = R"(
CREATE TABLE ProvaCamps (
    Id int32 NOT NULL,
    %1
    CONSTRAINT PK_ProvaCamps PRIMARY KEY (Id)
);
)";

Esquema esquemaCamps(const QString& columna)
{
    return EsquemaProva(QString(TaulaCamps).arg(columna.isEmpty() ? "" : columna + ','));
}

QString empremta(Connexio& c, const QString& taula)
{
    const EstructuraBD e = LlegeixViva(c);
    const TaulaEstructura* t = e.taula(taula);
    return t ? Empremta(EstructuraBD{{*t}}).join('\n') : QString();
}

// A template table the live database lacks, with an identity, a memo that
// may be Null and a default.
const char* const TaulaNova = R"(
CREATE TABLE ProvaNova (
    id identity NOT NULL,
    Nom text(10) NOT NULL,
    Nota memo,
    Estat int16 NOT NULL DEFAULT 3,
    CONSTRAINT PK_ProvaNova PRIMARY KEY (id)
);
CREATE INDEX IX_ProvaNova_1 ON ProvaNova (Nom);
)";

// The template database's rows of that table, the last of them without the
// name the table requires.
std::unique_ptr<Connexio> filesNova(const QTemporaryDir& dir)
{
    ParametresConnexio p;
    p.fitxer = dir.filePath("Files.db");
    QFile(p.fitxer).open(QIODevice::WriteOnly);
    Result<std::unique_ptr<Connexio>> oberta = Connexio::obre(p);
    if (!oberta) return nullptr;
    std::unique_ptr<Connexio> c = std::move(oberta.value());
    const QString error =
        Executa(*c, {"CREATE TABLE ProvaNova (id INTEGER PRIMARY KEY, Nom TEXT, Nota TEXT, "
                     "Estat INTEGER)",
                     "INSERT INTO ProvaNova VALUES (1, 'u', NULL, 1)",
                     "INSERT INTO ProvaNova VALUES (2, 'dos', 'nota', 3)",
                     "INSERT INTO ProvaNova VALUES (5, NULL, NULL, 2)"});
    if (!error.isEmpty()) QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return c;
}

// A column of a program table that may not be Null, made an integer that
// holds a Null in the live database: its kind can change on SQLite but not
// the rest, and PostgreSQL will not turn an integer into a date.
QString canviRefusat(Connexio& c)
{
    Taula t = *Esquema::programa().taula("HistoricModificacions");
    Columna& data = t.columnes[t.posicio("DataModificacio")];
    data.tipus = TipusCamp::Int32;
    data.notNull = false;
    return Executa(c, RecreaTaula(c.motor(), t) +
                          QStringList{"INSERT INTO HistoricModificacions (NomTaula) VALUES ('X')"});
}

QString paragrafRefusat(Motor motor)
{
    if (motor == Motor::PostgreSQL)
        return "CAMPO\n\"datamodificacio\" integer\na\n\"datamodificacio\" timestamp(0)\n"
               "en la tabla HistoricModificacions\n\n";
    return "Es necesario marcar manualmente el campo DataModificacio de la tabla "
           "HistoricModificacions como:\n   - Requerido: Sí\n   - Permitir longitud cero: No\n";
}

} // namespace

void ColumnesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ColumnesTest::columnBroughtToTheTemplate_data()
{
    const bool pg = BaseDadesProva::motor() == Motor::PostgreSQL;
    QTest::addColumn<QString>("plantilla"); // the template's column
    QTest::addColumn<QString>("viva");      // the live one; none when empty
    QTest::addColumn<QVariant>("valor");    // of the live column in the one row
    QTest::addColumn<bool>("canvia");       // the live structure changes
    QTest::addColumn<bool>("alineada");     // and then equals the template's
    QTest::addColumn<QString>("despres");   // the template column's value after
    QTest::addColumn<int>("errors");        // error lines of the log
    QTest::addColumn<QString>("canvis");    // the window's list

    const QString cap = "NINGUNO";
    const QVariant nul;
    QTest::newRow("kind") << "C int32"
                          << "C text(10)" << QVariant("12") << true << true << "12" << 0 << cap;
    QTest::newRow("nullability only")
        << "C int32 NOT NULL"
        << "C int32" << QVariant(5) << true << true << "5" << 0 << cap;
    QTest::newRow("nullability only, over a Null")
        << "C int32 NOT NULL"
        << "C int32" << nul << false << false << "" << 1 << cap;
    QTest::newRow("kind and nullability, over a Null")
        << "C int32 NOT NULL"
        << "C text(10)" << nul << true << false << "" << 1
        << "Es necesario marcar manualmente el campo C de la tabla ProvaCamps como:\n"
           "   - Requerido: Sí\n   - Permitir longitud cero: No\n";
    QTest::newRow("date against date and time")
        << "C date"
        << "C datetime" << QVariant(QDateTime(QDate(2024, 1, 2), QTime(10, 30))) << false << true
        << "" << 0 << cap;
    // SQLite keeps no lengths.
    QTest::newRow("text widened") << "C text(20)"
                                  << "C text(10)" << QVariant("abc") << pg << true << "abc" << 0
                                  << cap;
    QTest::newRow("memo against long text")
        << "C memo"
        << "C text(2000)" << QVariant("abc") << false << true << "abc" << 0 << cap;
    QTest::newRow("memo against short text")
        << "C memo"
        << "C text(500)" << QVariant("abc") << pg << true << "abc" << 0 << cap;
    QTest::newRow("name in another case")
        << "Concepte text(10)"
        << "CONCEPTE text(10)" << QVariant("abc") << false << true << "abc" << 0 << cap;
    QTest::newRow("added, with its default") << "N int32 NOT NULL DEFAULT 7"
                                             << "" << nul << true << true << "7" << 0 << cap;
    QTest::newRow("added, without a default for the rows")
        << "N int32 NOT NULL"
        << "" << nul << false << false << "" << 1
        << "No se ha podido añadir el campo N a la tabla ProvaCamps\n\n";
    if (pg)
        QTest::newRow("narrowed over a longer value")
            << "C text(5)"
            << "C text(10)" << QVariant("1234567890") << false << false << "1234567890" << 1
            << "CAMPO\n\"c\" citext (10)\na\n\"c\" citext (5)\nen la tabla ProvaCamps\n\n";
}

// A column is altered or added as the template has it, or left and listed;
// a live column is never dropped and its value stays.
void ColumnesTest::columnBroughtToTheTemplate()
{
    QFETCH(QString, plantilla);
    QFETCH(QString, viva);
    QFETCH(QVariant, valor);
    QFETCH(bool, canvia);
    QFETCH(bool, alineada);
    QFETCH(QString, despres);
    QFETCH(int, errors);
    QFETCH(QString, canvis);
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    const QString columna = viva.section(' ', 0, 0);
    QCOMPARE(Executa(c, esquemaCamps(viva).ddl(c.motor())), QString());
    QVERIFY(
        columna.isEmpty()
            ? c.escriu("INSERT INTO ProvaCamps (Id) VALUES (1)").ok()
            : c.escriu("INSERT INTO ProvaCamps (Id, " + columna + ") VALUES (1, ?)", {valor}).ok());
    const QString abans = empremta(c, "ProvaCamps");
    const Esquema esquema = esquemaCamps(plantilla);
    AvancEstructura res;
    const ResultatEstructura r = ActualitzaEstructura(c, esquema, c, e.log(), res);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(SenseMotius(r.textCanvis()), canvis);
    // A change listed says why it was refused.
    const QStringList motius = Motius(r.textCanvis());
    QCOMPARE(motius.size(), canvis == "NINGUNO" ? 0 : 1);
    QVERIFY(!motius.contains(QString()));
    QCOMPARE(r.CanvisPendents, canvis != "NINGUNO");
    QCOMPARE(LiniesError(e.liniesLog()).size(), errors);
    QCOMPARE(empremta(c, "ProvaCamps") != abans, canvia);
    QCOMPARE(Diferencies(LlegeixViva(c), EstructuraBD::dePrograma(esquema), c.motor()).isEmpty(),
             alineada);
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM ProvaCamps").toInt(), 1);
    if (!despres.isEmpty())
        QCOMPARE(
            ValorProva(c, "SELECT " + plantilla.section(' ', 0, 0) + " FROM ProvaCamps").toString(),
            despres);
}

// Made with its identity and defaults and filled with the template's rows,
// Nulls kept; a row the table refuses is counted in the log, not listed.
void ColumnesTest::missingTableCreatedWithItsRows()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    const auto files = filesNova(e.programa);
    QVERIFY(files);
    const Esquema esquema = EsquemaProva(TaulaNova);
    AvancEstructura res;
    const ResultatEstructura r = ActualitzaEstructura(c, esquema, *files, e.log(), res);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QCOMPARE(Diferencies(LlegeixViva(c), EstructuraBD::dePrograma(esquema), c.motor()),
             QStringList());
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM ProvaNova").toInt(), 2);
    QVERIFY(ValorProva(c, "SELECT Nota FROM ProvaNova WHERE id = 1").isNull());
    QCOMPARE(ValorProva(c, "SELECT Nota FROM ProvaNova WHERE id = 2").toString(), "nota");
    const QStringList errors = LiniesError(e.liniesLog());
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("Error: 1 filas de la tabla ProvaNova no se han podido "
                                     "copiar; la primera: "),
             qPrintable(errors.first()));
    // The program's own rows take the next number and the defaults.
    ExecutaSQL(c, "INSERT INTO ProvaNova (Nom) VALUES ('nou')");
    QCOMPARE(ValorProva(c, "SELECT id FROM ProvaNova WHERE Nom = 'nou'").toInt(), 3);
    QCOMPARE(ValorProva(c, "SELECT Estat FROM ProvaNova WHERE Nom = 'nou'").toInt(), 3);
}

// An older text column whose default is a text: it takes the template's type
// and default, its value kept.
void ColumnesTest::defaultOfTheOldTypeReplaced()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    QCOMPARE(Executa(c, {"CREATE TABLE ProvaCamps (Id integer NOT NULL, C varchar(10) DEFAULT "
                         "'0', CONSTRAINT PK_ProvaCamps PRIMARY KEY (Id))",
                         "INSERT INTO ProvaCamps (Id, C) VALUES (1, '12')"}),
             QString());
    const Esquema esquema = esquemaCamps("C int16 DEFAULT 3");
    AvancEstructura res;
    const ResultatEstructura r = ActualitzaEstructura(c, esquema, c, e.log(), res);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QCOMPARE(LiniesError(e.liniesLog()), QStringList());
    QCOMPARE(Diferencies(LlegeixViva(c), EstructuraBD::dePrograma(esquema), c.motor()),
             QStringList());
    QCOMPARE(ValorProva(c, "SELECT C FROM ProvaCamps WHERE Id = 1").toInt(), 12);
    ExecutaSQL(c, "INSERT INTO ProvaCamps (Id) VALUES (2)");
    QCOMPARE(ValorProva(c, "SELECT C FROM ProvaCamps WHERE Id = 2").toInt(), 3);
}

// Floats made amounts: PostgreSQL keeps four decimals and the log counts the
// values rounded; SQLite keeps both as REAL and changes nothing.
void ColumnesTest::roundedAmountsCounted()
{
    EntornActualitzacio e;
    Connexio& c = e.s.connexio();
    const bool pg = c.motor() == Motor::PostgreSQL;
    QCOMPARE(Executa(c, esquemaCamps("C double").ddl(c.motor())), QString());
    const QList<std::pair<double, double>> valors = {
        {1.23456, pg ? 1.2346 : 1.23456}, {2.5, 2.5}, {7.00004, pg ? 7 : 7.00004}};
    for (int i = 0; i < valors.size(); ++i)
        ExecutaSQL(c, "INSERT INTO ProvaCamps (Id, C) VALUES (?, ?)", {i, valors[i].first});
    ExecutaSQL(c, "INSERT INTO ProvaCamps (Id) VALUES (9)");
    const Esquema esquema = esquemaCamps("C amount");
    AvancEstructura res;
    const ResultatEstructura r = ActualitzaEstructura(c, esquema, c, e.log(), res);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.textCanvis(), "NINGUNO");
    QCOMPARE(Diferencies(LlegeixViva(c), EstructuraBD::dePrograma(esquema), c.motor()),
             QStringList());
    for (int i = 0; i < valors.size(); ++i)
        QCOMPARE(ValorProva(c, "SELECT C FROM ProvaCamps WHERE Id = ?", {i}).toDouble(),
                 valors[i].second);
    const QString linia = "2 valores del campo C de la tabla ProvaCamps redondeados a cuatro "
                          "decimales";
    QCOMPARE(e.liniesLog().contains(linia), pg);
}

// With a change left to be made by hand the upgrade stops after phase 2, so
// that the version is not stored and it runs again.
void ColumnesTest::refusedChangeEndsTheUpgrade()
{
    EntornActualitzacio e;
    e.posaPlantilla();
    QCOMPARE(canviRefusat(e.s.connexio()), QString());
    e.s.VersioBD = "4.8";
    e.serveis.dialegs.respostes.enqueue(Dialegs::Si);
    FasesLogica fases;
    QVERIFY(!ActualitzaVersio(e.s, false, fases));
    QCOMPARE(e.liniesLog().last(), "Final fase 2");
}

// The window lists the change, and its exit button ends the upgrade.
void ColumnesTest::windowListsTheRefusedChange()
{
    EntornActualitzacio e;
    e.posaPlantilla();
    QCOMPARE(canviRefusat(e.s.connexio()), QString());
    frmBuida w(e.context());
    w.show();
    auto* salida = w.findChild<QPushButton*>("Salida");
    QTRY_VERIFY_WITH_TIMEOUT(!salida->isHidden(), 120000);
    const QString llista = w.findChild<QPlainTextEdit*>("txtCanvis")->toPlainText();
    QCOMPARE(SenseMotius(llista), paragrafRefusat(e.s.connexio().motor()));
    QCOMPARE(Motius(llista).size(), 1);
    QTest::mouseClick(salida, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!w.correcte());
}
