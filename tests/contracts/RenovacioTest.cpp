/*
 * Checks the duplication of a contract, either as a renewal for the following year or as the next
 * layer of the same year: the code the copy gets, the header fields that change, the tables whose
 * rows go with it and those whose rows stay behind. Each test that copies builds its own database,
 * inserts one contract through creaContracte, stands a RowSet on it and calls DuplicaContracte
 * with dialogs that record the messages. The RowSet has to be on the contract before the call,
 * because the function gets the contract from it and not from a code.
 */
#include "RenovacioTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ImportProva.h"
#include "ScriptedDialegs.h"
#include "contracts/Renovacio.h"
#include "contracts/RenovacioDialegs.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QTest>

namespace {

// Built from the header fields that creaContracte inserts: CodiOrigen, CodiRam, CodiRisc padded to
// seven digits, the last two digits of CodiAny, Tram padded to two, and Tipus. The four are kept
// in step by hand, so changing one here means changing the INSERT and the expected codes too.
const QString Contracte = "MAD-01/0001234/24/01-FQS";

// The contract's code sits in a column named Codi in some tables and CodiContracte in others, so
// each table carries the name of its own.
struct Taula {
    const char* nom;
    const char* campCodi;
};
// The copy must have exactly one row in each of these six. The lists of expected counts below are
// written with that length, so a table added here changes them as well.
const QList<Taula> Copiades = {{"ColocacioComu", "Codi"},
                               {"Capitals", "Codi"},
                               {"HistoricSiniestralitat", "CodiContracte"},
                               {"HistoricFacturacio", "CodiContracte"},
                               {"LimitSinistres", "CodiContracte"},
                               {"SubAgentsComu", "Codi"}};
// creaContracte puts a row in each of these four too, so a count of 0 under the new code proves
// that the row was left behind and not that there was nothing to copy.
const QList<Taula> NoCopiades = {{"MovimentsEconomics", "Codi"},
                                 {"ClausulesComu", "CodiContracte"},
                                 {"DiccionariComu", "Codi"},
                                 {"LlistaFitxers", "Codi"}};

// Gives one count per table in the order of the list. Table and column names cannot be bound as
// parameters, so they are written into the SQL, while the code is bound.
QList<int> compta(Connexio& c, const QList<Taula>& taules, const QString& codi)
{
    QList<int> out;
    for (const Taula& t : taules) {
        const QString sql = QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.nom, t.campCodi);
        out << int(EnterProva(c, sql, {codi}));
    }
    return out;
}

// A contract with a row in each related table and in the tables that are not copied.
bool creaContracte(Connexio& c)
{
    // Every statement has a single placeholder, the contract's code, so one loop can run them all.
    // The values are picked to show the rules: 29 February has no match in 2025, the cents of the
    // two limits must survive being added, and TeMoviments is 1 so that a reset to 0 can be seen.
    const QStringList sql = {
        "INSERT INTO CapcaComu (Codi, CodiOrigen, CodiRam, CodiRisc, CodiAny, Tram, Tipus, "
        "NomCedent, DataEfecte, DataVenciment, LimitInferior, LimitCobertura, TeMoviments) "
        "VALUES (?, 'MAD', '01', 1234, 2024, 1, 'FQS', 'Cedente', '2024-02-29', '2024-12-31', "
        "1000000.10, 500000.20, 1)",
        "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, NomReasseguradora, Percentatge) "
        "VALUES (?, '00001', 'Rea', 50)",
        "INSERT INTO Capitals (Codi, NumCapital, Import) VALUES (?, 1, 1000)",
        "INSERT INTO HistoricSiniestralitat (CodiContracte, Data, Import) "
        "VALUES (?, '2023-05-01', 10)",
        "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny, Import) VALUES (?, 2023, 20)",
        "INSERT INTO LimitSinistres (CodiContracte, NumLimit, Import) VALUES (?, 1, 30)",
        "INSERT INTO SubAgentsComu (Codi, CodiSubAgent, PercentComisio) VALUES (?, 7, 5)",
        "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES (?, 1, 1)",
        "INSERT INTO ClausulesComu (CodiContracte, CodiClausula) VALUES (?, 1)",
        "INSERT INTO DiccionariComu (Codi, Comptador) VALUES (?, 1)",
        "INSERT INTO LlistaFitxers (Codi, Comptador) VALUES (?, 1)",
    };
    // Sub-agent 7 and clause 1 go in first because rows of the list above refer to them.
    if (!c.escriu("INSERT INTO SubAgents (CodiSubAgent) VALUES (7)") ||
        !c.escriu("INSERT INTO Clausules (CodiClausula) VALUES (1)"))
        return false;
    // Stops at the first statement that fails and returns false; the rows written before it
    // remain, which does not matter as the test then ends with its database.
    return std::all_of(sql.begin(), sql.end(),
                       [&](const QString& s) { return c.escriu(s, {Contracte}).ok(); });
}

// The contract window's rows, standing on the contract (the template holds
// a header of its own).
bool obreCapcalera(RowSet& capcalera)
{
    return capcalera.obre() &&
           capcalera.cerca(RowSet::coincideix("Codi", Contracte, RowSet::Coincidencia::Igual));
}

} // namespace

void RenovacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// A renewal adds one to the year and keeps the layer; the other copy adds one to the layer and
// keeps the year. The edges follow from the two-digit format: 2099 + 1 = 2100 is written 00, while
// layer 99 + 1 = 100 is written whole and not cut to two digits.
void RenovacioTest::codeOfTheCopy_data()
{
    QTest::addColumn<QString>("origen");
    QTest::addColumn<int>("any");
    QTest::addColumn<int>("tram");
    QTest::addColumn<bool>("renova");
    QTest::addColumn<QString>("codi");
    QTest::newRow("renewal") << "MAD" << 2024 << 1 << true << "MAD-01/0001234/25/01-FQS";
    QTest::newRow("next layer") << "MAD" << 2024 << 1 << false << "MAD-01/0001234/24/02-FQS";
    QTest::newRow("into 2100") << "MAD" << 2099 << 1 << true << "MAD-01/0001234/00/01-FQS";
    QTest::newRow("layer 100") << "MAD" << 2024 << 99 << false << "MAD-01/0001234/24/100-FQS";
    QTest::newRow("blanks after the origin")
        << "MA " << 2024 << 1 << true << "MA-01/0001234/25/01-FQS";
}

void RenovacioTest::codeOfTheCopy()
{
    QFETCH(QString, origen);
    QFETCH(int, any);
    QFETCH(int, tram);
    QFETCH(bool, renova);
    QFETCH(QString, codi);
    BaseDadesProva db;
    // The header is a single row made of bound values, so a year such as 2099 can be tried without
    // inserting a contract. CodiRam is given with blanks on both sides in every row, and the
    // expected codes still hold a bare 01.
    RowSet capcalera(db.connexio(),
                     "SELECT CAST(? AS TEXT) AS CodiOrigen, CAST(? AS TEXT) AS CodiRam, "
                     "CAST(? AS INTEGER) AS CodiRisc, CAST(? AS INTEGER) AS CodiAny, "
                     "CAST(? AS INTEGER) AS Tram, CAST(? AS TEXT) AS Tipus",
                     {origen, " 01 ", 1234, any, tram, "FQS"});
    QVERIFY2(capcalera.obre(), qPrintable(capcalera.error()));
    QCOMPARE(CodiContracteDuplicat(capcalera, renova), codi);
}

// On a renewal the dates move one year, 29 February 2024 falling back to 28 February 2025, and
// both limits stay. On the next layer the dates stay and the new layer starts where the old one
// ends: 1.000.000,10 + 500.000,20 = 1.500.000,30, with its own cover limit left as an empty
// Import.
void RenovacioTest::copyWithItsRelatedRows_data()
{
    QTest::addColumn<bool>("renova");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QVariantList>("canvis"); // CodiAny, Tram, DataEfecte, DataVenciment, limits
    QTest::addColumn<QString>("refus");
    QTest::newRow("renewal") << true << "MAD-01/0001234/25/01-FQS"
                             << QVariantList{2025,
                                             1,
                                             QDate(2025, 2, 28),
                                             QDate(2025, 12, 31),
                                             imp("1.000.000,10").variant(),
                                             imp("500.000,20").variant()}
                             << "Este contrato ya está renovado";
    QTest::newRow("next layer") << false << "MAD-01/0001234/24/02-FQS"
                                << QVariantList{2024,
                                                2,
                                                QDate(2024, 2, 29),
                                                QDate(2024, 12, 31),
                                                imp("1.500.000,30").variant(),
                                                Import().variant()}
                                << "El siguiente tramo de este contrato ya existe";
}

void RenovacioTest::copyWithItsRelatedRows()
{
    QFETCH(bool, renova);
    QFETCH(QString, codi);
    QFETCH(QVariantList, canvis);
    QFETCH(QString, refus);
    BaseDadesProva db;
    ScriptedDialegs d;
    Connexio& c = db.connexio();
    QVERIFY(creaContracte(c));
    RowSet capcalera(c, "SELECT * FROM CapcaComu ORDER BY Codi");
    QVERIFY(obreCapcalera(capcalera));
    // Counted before copying and compared as a difference, since the template's own header is in
    // the set as well.
    const int contractes = capcalera.recordCount();

    QCOMPARE(DuplicaContracte(capcalera, d, renova), codi);
    QVERIFY(d.missatges.isEmpty());
    QCOMPARE(capcalera.recordCount(), contractes + 1);
    // The set has taken in the new row but still stands on the original. The second call below
    // relies on this: it asks for the same copy of the same contract.
    QCOMPARE(capcalera.valor("Codi").toString(), Contracte);

    // The copy is read through a set of its own, so capcalera is not moved off the original.
    RowSet nou(c, "SELECT * FROM CapcaComu WHERE Codi = ?", {codi});
    QVERIFY(nou.obre() && nou.recordCount() == 1);
    const QVariantList llegits = {nou.valor("CodiAny"),       nou.valor("Tram"),
                                  nou.valor("DataEfecte"),    nou.valor("DataVenciment"),
                                  nou.valor("LimitInferior"), nou.valor("LimitCobertura")};
    QCOMPARE(llegits, canvis);
    // The movements are not copied, so the flag that says there are some cannot be carried over
    // from the original's 1.
    QCOMPARE(nou.valor("TeMoviments").toInt(), 0);
    QCOMPARE(nou.valor("NomCedent").toString(), "Cedente");
    QCOMPARE(compta(c, Copiades, codi), QList<int>(6, 1));
    QCOMPARE(compta(c, NoCopiades, codi), QList<int>(4, 0));
    QCOMPARE(ValorProva(c, "SELECT NomReasseguradora FROM ColocacioComu WHERE Codi = ?", {codi}),
             QVariant("Rea"));

    // Asked again: refused, nothing written.
    QCOMPARE(DuplicaContracte(capcalera, d, renova), QString());
    QCOMPARE(d.texts(), QStringList{refus});
    QCOMPARE(d.missatges.last().icona, Dialegs::Icona::Error);
    // Counted in the table itself, so a row written but not loaded into the set would also be
    // noticed.
    QCOMPARE(EnterProva(c, "SELECT COUNT(*) FROM CapcaComu"), contractes + 1);
}

// A failure in one related table must undo the whole copy: no header, no related rows, one error
// message, and the window's set with the same rows and the same position as before.
void RenovacioTest::failureHalfWayLeavesNothing()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    Connexio& c = db.connexio();
    QVERIFY(creaContracte(c));
    // Makes inserts into SubAgentsComu fail with this text. It has to come after creaContracte,
    // which inserts a row there itself.
    RefusaEscriptura(c, "SubAgentsComu", "INSERT", {}, "copia interrompuda");
    RowSet capcalera(c, "SELECT * FROM CapcaComu ORDER BY Codi");
    QVERIFY(obreCapcalera(capcalera));
    const int contractes = capcalera.recordCount();

    // An empty code is how the caller learns that no copy was made.
    QCOMPARE(DuplicaContracte(capcalera, d, true), QString());
    const QString codi = "MAD-01/0001234/25/01-FQS";
    QCOMPARE(EnterProva(c, "SELECT COUNT(*) FROM CapcaComu WHERE Codi = ?", {codi}), 0);
    QCOMPARE(compta(c, Copiades, codi), QList<int>(6, 0));
    QCOMPARE(d.missatges.size(), 1);
    const QString text = d.missatges[0].text;
    // The first line of the message names the contract and the operation; the engine's own text
    // comes after the line break.
    QVERIFY(text.startsWith("No se ha podido renovar el contrato " + Contracte + "\r\n"));
    QVERIFY(text.contains("copia interrompuda"));
    QCOMPARE(d.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(capcalera.recordCount(), contractes);
    QCOMPARE(capcalera.valor("Codi").toString(), Contracte);
    // A transaction left open would swallow whatever is written later on the same connection.
    QVERIFY(!c.enTransaccio());
}
