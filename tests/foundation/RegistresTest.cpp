/*
 * Checks parameters, integer reads, field captions and the adding, saving and deleting of RowSet
 * rows, with a database made new in each test. ScriptedDialegs plays the user: a test queues
 * answers in respostes before the call that asks, then looks at what was shown in missatges.
 * Failures are provoked in the database itself, with TallaLectura before a read or
 * RefusaEscriptura before a write, so they come back by the path a real one would take.
 */
#include "RegistresTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ScriptedDialegs.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"

#include <QTest>

// Qt Test runs this before the other slots, and runs none of them if it fails or skips.
void RegistresTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void RegistresTest::parameterReadAndSave()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    Connexio& c = db.connexio();
    QCOMPARE(ParametreProva(c, "DocBase", "def"), "def");
    QString value = "/docs/";
    QVERIFY(GravaParametre(c, d, "DocBase", value));
    QCOMPARE(ParametreProva(c, "DocBase", "def"), "/docs/");
    // Blanks around a text belong to the value and must come back untrimmed.
    value = " con blancos ";
    QVERIFY(GravaParametre(c, d, "DocBase", value));
    QCOMPARE(ParametreProva(c, "DocBase", "def"), " con blancos ");
    QVERIFY(d.missatges.isEmpty());
    // A name with a quote is a value like any other.
    value = "x";
    QVERIFY(GravaParametre(c, d, "it's", value));
    QCOMPARE(ParametreProva(c, "it's", ""), "x");
}

// A null string and three blanks are both saved as one blank. The row therefore exists, and
// reading it gives " " and not the default.
void RegistresTest::blankParameterIsStoredAsOneBlank()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    for (QString value : {QString(), QString("   ")}) {
        QVERIFY(GravaParametre(db.connexio(), d, "DocBase", value));
        QCOMPARE(ParametreProva(db.connexio(), "DocBase", "def"), " ");
    }
}

// The save cuts the caller's variable as well as the stored text. Here 2 blanks and 300 letters
// make 302 characters; 255 remain, the 2 leading blanks and 253 letters.
void RegistresTest::tooLongParameterIsCut()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    QString value = "  " + QString(300, 'a');
    QVERIFY(GravaParametre(db.connexio(), d, "Llarg", value));
    QCOMPARE(value.size(), 255);
    QVERIFY(value.startsWith("  a"));
    QCOMPARE(ParametreProva(db.connexio(), "Llarg", ""), value);
}

// The default is for a missing row. This row exists with a NULL value, so it reads as empty and
// "def" is not used.
void RegistresTest::nullParameterReadsEmpty()
{
    BaseDadesProva db;
    ExecutaSQL(db.connexio(), "INSERT INTO Configuracio (Parametre, Valor) VALUES ('Buit', NULL)");
    QCOMPARE(ParametreProva(db.connexio(), "Buit", "def"), QString());
}

void RegistresTest::deleteAskedFirst()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    ExecutaSQL(db.connexio(), "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dólar')");
    RowSet rs(db.connexio(), "SELECT * FROM Monedes ORDER BY CodiMoneda");
    QVERIFY(rs.obre());
    // Positions count from 0: with two currencies the last is 1. Refusing keeps the cursor there;
    // deleting that row moves it to 0, the one that remains.
    rs.moveLast();
    d.respostes << Dialegs::No;
    QVERIFY(!EsborraAmbConfirmacio(rs, d));
    QCOMPARE(rs.posicio(), 1);
    QCOMPARE(d.missatges.last().titol, "ATENCIÓN");
    QCOMPARE(d.missatges.last().perDefecte, Dialegs::No);
    d.respostes << Dialegs::Si;
    QVERIFY(EsborraAmbConfirmacio(rs, d));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.posicio(), 0);
}

void RegistresTest::deleteRefusedByReferenceShowsMessage()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    // Other rows refer to this profile, so the user's yes is not enough: the database refuses, the
    // reason is shown and the row stays in the set.
    RowSet rs(db.connexio(), "SELECT * FROM Perfils WHERE CodiPerfil = 'ADMIN'");
    QVERIFY(rs.obre());
    d.respostes << Dialegs::Si;
    QVERIFY(!EsborraAmbConfirmacio(rs, d));
    QVERIFY(d.missatges.last().text.startsWith("No se pudo borrar el registro\r\n"));
    QCOMPARE(rs.recordCount(), 1);
}

void RegistresTest::addRetriesOnlyWhileAsked()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    RowSet never(db.connexio(), "SELECT * FROM Monedes"); // not opened: every add fails
    // The yes brings a second attempt and the no ends it, hence two messages for two failed adds.
    d.respostes << Dialegs::Si << Dialegs::No;
    QVERIFY(!AfegeixRegistre(never, d));
    QCOMPARE(d.missatges.size(), 2);
    QVERIFY(d.missatges[0].text.startsWith("Error añadiendo registro: "));
    QVERIFY(d.missatges[0].text.endsWith("\r\nReintentamos?"));

    RowSet rs(db.connexio(), "SELECT * FROM Monedes");
    QVERIFY(rs.obre());
    QVERIFY(AfegeixRegistre(rs, d));
    QCOMPARE(rs.mode(), RowSet::Mode::Afegint);
}

void RegistresTest::countOfNothingIsZero()
{
    BaseDadesProva db;
    QCOMPARE(
        EnterProva(db.connexio(), "SELECT COUNT(*) FROM SubAgentsComu WHERE Codi = ?", {"x"}),
        0);
    // MAX over an empty table gives NULL, which must read as 0. The 70000 below does not fit in 16
    // bits, so a narrower integer on the way would show.
    QCOMPARE(EnterProva(db.connexio(), "SELECT MAX(CodiSubAgent) FROM SubAgents"), 0);
    ExecutaSQL(db.connexio(), "INSERT INTO SubAgents (CodiSubAgent) VALUES (70000)");
    QCOMPARE(EnterProva(db.connexio(), "SELECT MAX(CodiSubAgent) FROM SubAgents"), 70000);
    // A count that cannot be read is told, never read as a count of nothing.
    TallaLectura(db.connexio(), "SubAgents");
    QVERIFY(!ValorEnterSQL(db.connexio(), "SELECT MAX(CodiSubAgent) FROM SubAgents"));
}

void RegistresTest::fieldCaptions()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO NomCamps (NomCamp, Traduccio1) VALUES ('Sense', NULL)");
    ExecutaSQL(c, "INSERT INTO NomCamps (NomCamp, Traduccio1) VALUES ('L''any', 'Año')");
    // A row with a NULL caption gives an empty text, while a name without a row is its own
    // caption.
    QCOMPARE(TraduccioCamp(c, "Sense"), QString());
    QCOMPARE(TraduccioCamp(c, "L'any"), "Año");
    QCOMPARE(TraduccioCamp(c, "NoHiEs"), "NoHiEs");
    QVERIFY(!TraduccioCamp(c, "CodiCompanyia").isEmpty());
    // Read once per connection.
    ExecutaSQL(c, "UPDATE NomCamps SET Traduccio1 = 'Otro' WHERE NomCamp = 'L''any'");
    QCOMPARE(TraduccioCamp(c, "L'any"), "Año");
    // Without the table the name is its own caption.
    auto other = db.altra();
    // A second connection is needed here, because the first one already keeps the captions it
    // read.
    ExecutaSQL(*other, "DROP TABLE NomCamps");
    QCOMPARE(TraduccioCamp(*other, "Codi"), "Codi");
}

// A caption that cannot be read is a failure, not the name taken for a
// caption for as long as the connection lives: once the table answers
// again, its caption is read.
void RegistresTest::unreadableCaptionsAreToldAndNotKept()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    TallaLectura(c, "NomCamps");
    // The two forms differ on a failed read: this one hands back the failure, the next falls back
    // to the name. Neither may leave that name kept as the caption.
    QVERIFY(!LlegeixTraduccioCamp(c, "L'any"));
    QCOMPARE(TraduccioCamp(c, "L'any"), "L'any");
    ExecutaSQL(c, "CREATE TABLE NomCamps (NomCamp varchar(100) PRIMARY KEY, "
                  "Traduccio1 varchar(100))");
    ExecutaSQL(c, "INSERT INTO NomCamps (NomCamp, Traduccio1) VALUES ('L''any', 'Año')");
    const Result<QString> caption = LlegeixTraduccioCamp(c, "L'any");
    QVERIFY(caption);
    QCOMPARE(*caption, "Año");
}

void RegistresTest::saveFailureIsShownAndDropped()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    RowSet rs(db.connexio(), "SELECT * FROM Monedes");
    QVERIFY(rs.obre());
    QVERIFY(AfegeixRegistre(rs, d));
    // The engine compares this key without regard to case, so the insert is refused as a
    // duplicate. The pending row is then dropped: one row remains and the set is no longer adding.
    QVERIFY(rs.setValor("CodiMoneda", "eu")); // the key exists, in another case
    QVERIFY(!GravaRegistre(rs, d));
    QCOMPARE(d.missatges.size(), 1);
    QCOMPARE(d.missatges[0].icona, Dialegs::Icona::Cap);
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.mode(), RowSet::Mode::Cap);
}

// A parameter that is not there is nullopt; a table that cannot be read is a
// failure, where the old form still reads the default.
void RegistresTest::parameterLookUpTellsMissingFromUnreadable()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // Flattens the two layers of the result into one text: a failed read gives "failure", a good
    // read without a row gives "missing", and otherwise the value itself comes back.
    const auto llegeix = [&](const QString& nom) -> QString {
        const Result<std::optional<QString>> v = Parametre(c, nom);
        if (!v) return "failure";
        return *v ? **v : "missing";
    };
    QString valor = "/docs/";
    QVERIFY(DesaParametre(c, "DocBase", valor));
    QCOMPARE(llegeix("DocBase"), "/docs/");
    QCOMPARE(llegeix("NoHiEs"), "missing");
    TallaLectura(c, "Configuracio");
    QCOMPARE(llegeix("DocBase"), "failure");
    QVERIFY(!Parametre(c, "DocBase").failure().text().trimmed().isEmpty());
    // Its default stands only for a missing row, never for an unreadable table.
    QVERIFY(!Parametre(c, "DocBase", "def"));
}

// The engine's refusal of a parameter's save comes back in the failure, and
// the window's form shows it as the database words it.
void RegistresTest::refusedParameterSaveReachesTheUser()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    // The refusal depends on the parameter's name and lasts, so both saves below meet it and their
    // messages can be compared.
    RefusaEscriptura(c, "Configuracio", "INSERT", "NEW.Parametre = 'DocBase'", "no es desa");
    QString valor = "/docs/";
    const Result<> desat = DesaParametre(c, "DocBase", valor);
    QVERIFY(!desat);
    QVERIFY(!desat.failure().code().isEmpty());
    QVERIFY(desat.failure().text().contains("no es desa"));

    ScriptedDialegs d;
    QVERIFY(!GravaParametre(c, d, "DocBase", valor));
    QCOMPARE(d.texts(), QStringList{desat.failure().message()});
    QCOMPARE(d.missatges[0].icona, Dialegs::Icona::Cap);
    const Result<std::optional<QString>> despres = Parametre(c, "DocBase");
    // The read must succeed and find no row, which proves that neither refused save left anything
    // behind.
    QVERIFY(despres && !*despres);
}

void RegistresTest::addAsksThroughTheCallback()
{
    BaseDadesProva db;
    QList<Question> preguntes;
    const Asks asks = [&](const Question& q) {
        preguntes << q;
        // The question is stored before the count is tested: the first gives 1 < 2, try again, and
        // the second 2 < 2, stop.
        return preguntes.size() < 2;
    };
    RowSet never(db.connexio(), "SELECT * FROM Monedes"); // not opened: every add fails
    QVERIFY(!AfegeixRegistre(never, asks));
    QCOMPARE(preguntes.size(), 2);
    QVERIFY(preguntes[0].text.startsWith("Error añadiendo registro: "));
    QVERIFY(preguntes[0].text.endsWith("\r\nReintentamos?"));
    QCOMPARE(preguntes[0].icon, Question::Icon::Error);

    RowSet rs(db.connexio(), "SELECT * FROM Monedes");
    QVERIFY(rs.obre());
    QVERIFY(AfegeixRegistre(rs, asks));
    // Still two: an add that succeeds asks nothing.
    QCOMPARE(preguntes.size(), 2);
    QCOMPARE(rs.mode(), RowSet::Mode::Afegint);
}
