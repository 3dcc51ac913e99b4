#include "CopiaSeguretatTest.h"

#include "BaseDadesProva.h"
#include "ScriptedDialegs.h"
#include "app/CopiaSeguretat.h"
#include "db/Esquema.h"
#include "db/RowSet.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One value of each column's class; equal texts and numbers in every table,
// so that each row's references find the rows of the tables before it.
QVariant valorDe(const Columna& c)
{
    switch (c.tipus) {
    case TipusCamp::Text:
        return "A";
    case TipusCamp::Memo:
        return "Texto largo";
    case TipusCamp::Import:
        return 1234.5678;
    case TipusCamp::Doble:
        return 0.25;
    case TipusCamp::Data:
        return QDate(2024, 2, 29);
    case TipusCamp::DataHora:
        return QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10));
    case TipusCamp::Blob:
        return QByteArray("\x01\x02", 2);
    default:
        return 1;
    }
}

bool ompleTotesLesTaules(Connexio& c)
{
    for (const Taula& t : Esquema::programa().taules()) {
        QStringList noms;
        QVariantList valors;
        for (const Columna& col : t.columnes) {
            noms << col.nom;
            valors << valorDe(col);
        }
        const QString marques = QStringList(noms.size(), "?").join(", ");
        const Result<> escrita = c.escriu(
            "INSERT INTO " + t.nom + " (" + noms.join(", ") + ") VALUES (" + marques + ")", valors);
        if (!escrita) {
            qWarning() << t.nom << escrita.failure().message();
            return false;
        }
    }
    return true;
}

// The rows of a table as sorted texts, whatever the engine's own order.
QStringList files(Connexio& c, const Taula& t)
{
    RowSet rs(c, "SELECT * FROM " + t.nom);
    if (!rs.obre()) return {"<" + rs.error() + ">"};
    QStringList out;
    for (int f = 0; f < rs.recordCount(); ++f) {
        QStringList fila;
        for (const Columna& col : t.columnes) {
            const QVariant v = rs.valorA(f, rs.indexCamp(col.nom));
            fila << (v.isNull() ? "<null>" : Connexio::perLligar(v).toString());
        }
        out << fila.join('|');
    }
    out.sort();
    return out;
}

QStringList fitxers(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

void escriu(const QString& cami, const QByteArray& contingut)
{
    QFile f(cami);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contingut);
}

QByteArray llegeix(const QString& cami)
{
    QFile f(cami);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// As a file left by a copy cut off an hour ago.
void envelleix(const QString& cami)
{
    QFile f(cami);
    QVERIFY(f.open(QIODevice::Append));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                          QFileDevice::FileModificationTime));
}

} // namespace

void CopiaSeguretatTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CopiaSeguretatTest::copyHoldsEveryTableAndRow()
{
    BaseDadesProva db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    QVERIFY(ompleTotesLesTaules(db.connexio()));
    ExecutaSQL(db.connexio(), "CREATE TABLE Propia (Codi varchar(5), Valor int)");
    ExecutaSQL(db.connexio(), "INSERT INTO Propia VALUES ('x', 7)");
    ExecutaSQL(db.connexio(), "ALTER TABLE Monedes ADD COLUMN Simbol varchar(5)");
    ExecutaSQL(db.connexio(), "UPDATE Monedes SET Simbol = 'E'");
    QTemporaryDir dir;
    const QString desti = dir.filePath("copia.db");
    escriu(desti, "una copia anterior");

    const Result<> copiada = CopiaBaseDades(db.connexio(), desti);
    QVERIFY2(copiada, qPrintable(copiada ? QString() : copiada.failure().message()));
    QCOMPARE(fitxers(dir), QStringList{"copia.db"});
    ParametresConnexio p;
    p.fitxer = desti;
    auto oberta = Connexio::obre(p);
    QVERIFY2(oberta, qPrintable(oberta ? QString() : oberta.failure().message()));
    const std::unique_ptr<Connexio>& copia = oberta.value();
    for (const Taula& t : Esquema::programa().taules()) {
        const QStringList original = files(db.connexio(), t);
        QVERIFY2(!original.isEmpty(), qPrintable(t.nom));
        QCOMPARE(files(*copia, t), original);
    }
    // What the program's structure does not hold is kept as well.
    QCOMPARE(ValorProva(*copia, "SELECT Valor FROM Propia WHERE Codi = 'x'").toInt(), 7);
    QCOMPARE(ValorProva(*copia, "SELECT Simbol FROM Monedes WHERE CodiMoneda = 'A'").toString(),
             "E");
}

void CopiaSeguretatTest::failedCopyLeavesOldFile()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // A source whose rows the program's structure refuses: a key held twice.
    ExecutaSQL(c, "DROP TABLE Configuracio");
    ExecutaSQL(c, "CREATE TABLE Configuracio (Parametre text, Valor text)");
    ExecutaSQL(c, "INSERT INTO Configuracio VALUES ('X', '1'), ('X', '2')");
    QTemporaryDir dir;
    const QString desti = dir.filePath("copia.db");
    escriu(desti, "la copia de ayer");

    const Result<> copiada = CopiaBaseDades(c, desti);
    QVERIFY(!copiada);
    const QString error = copiada.failure().message();
    QVERIFY2(error.contains("configuracio", Qt::CaseInsensitive), qPrintable(error));
    QCOMPARE(llegeix(desti), QByteArray("la copia de ayer"));
    QCOMPARE(fitxers(dir), QStringList{"copia.db"});
}

void CopiaSeguretatTest::failureIsShownAndPointerRestored()
{
    BaseDadesProva db;
    QTemporaryDir dir;
    const Result<> copia = CopiaSeguretatMDB(db.connexio(), dir.filePath("no/existe/copia.db"));
    QVERIFY(!copia);
    QVERIFY(copia.failure().message().startsWith("Error abriendo la base de datos especificada"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    if (BaseDadesProva::motor() == Motor::SQLite) {
        // The working file itself is never the target.
        const Result<> sobre = CopiaSeguretatMDB(db.connexio(), db.parametres().fitxer);
        QVERIFY(!sobre);
        QCOMPARE(
            sobre.failure().message(),
            "Otro usuario está utilizando la base de datos en la que se copiará la información");
    }
}

// A copy cut off half-way (the program killed) leaves its hidden temporary
// file beside the target; the next copy to that target removes it, and leaves
// alone a copy still being written and every other file.
void CopiaSeguretatTest::leftOversOfACutCopyRemoved()
{
    BaseDadesProva db;
    QTemporaryDir dir;
    const QString tallada = dir.filePath(".copia.db.Ab12Cd");
    for (const QString& cami : {tallada, tallada + "-journal", dir.filePath(".altra.db.Ab12Cd"),
                                dir.filePath(".copia.db.nota")}) {
        escriu(cami, "a medias");
        envelleix(cami);
    }
    // A copy to the same target from another desk, still being written.
    const QString enCurs = dir.filePath(".copia.db.Zz98Yy");
    escriu(enCurs, "");
    ParametresConnexio p;
    p.fitxer = enCurs;
    auto oberta = Connexio::obre(p);
    QVERIFY(oberta);
    Connexio& copiant = *oberta.value();
    QVERIFY(copiant.escriu("CREATE TABLE t (x)") && copiant.comenca() &&
            copiant.escriu("INSERT INTO t VALUES (1)"));
    envelleix(enCurs);
    const QStringList altres = fitxers(dir).filter(QRegularExpression("altra|nota|Zz98Yy"));

    const Result<> copiada = CopiaBaseDades(db.connexio(), dir.filePath("copia.db"));
    QVERIFY2(copiada, qPrintable(copiada ? QString() : copiada.failure().message()));
    QCOMPARE(fitxers(dir), QStringList(altres) << "copia.db");
}

// A copy killed a moment ago leaves its hidden temporary file: the next copy
// to that target removes it at once, while a copy being made meanwhile (here
// the second, begun from within the first) leaves the other's file alone.
void CopiaSeguretatTest::copyKilledJustNowLeavesNothing()
{
    BaseDadesProva db;
    // Rows enough for a copy from the server to tell how far it has come.
    ExecutaSQL(db.connexio(),
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
               "INSERT INTO Configuracio (Parametre, Valor) SELECT 'Prova' || i, 'x' FROM n");
    QTemporaryDir dir;
    const QString desti = dir.filePath("copia.db");
    escriu(dir.filePath(".copia.db.Ef34Gh"), "a medias");
    std::optional<Result<>> segona;
    const Result<> primera = CopiaBaseDades(db.connexio(), desti, [&](qint64) {
        if (!segona) segona = CopiaBaseDades(db.connexio(), desti);
    });
    QVERIFY2(primera, qPrintable(primera ? QString() : primera.failure().message()));
    QVERIFY(segona);
    QVERIFY2(*segona, qPrintable(*segona ? QString() : segona->failure().message()));
    QCOMPARE(fitxers(dir), QStringList{"copia.db"});
}
