/*
 * Runs the gathering of bordereau lines against a fresh database and reads back the rows it leaves
 * in BordersMoviments. A test builds its own ProvaBorders, writes contracts, a header and
 * movements, calls RecullLinies with a border() that matches the stored header, then compares both
 * the returned counts and failures and the stored lines. The movements must exist before the call,
 * since the gathering picks its candidates from the database. One group of tests covers sign,
 * choice and amounts, another what happens when a write, a read or a calculation fails part-way.
 * The last checks how the header itself is read.
 */
#include "RecollidaLiniesTest.h"

#include "ProvaBorders.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/FiltreSeleccio.h"

#include <QTest>

namespace {

BorderRecollida border(const QString& tipus = "P", const QString& dovrel = " ")
{
    // Filled by position, so the order of BorderRecollida's members matters. Apart from kind and
    // producer, the values repeat the header that creaBorder stores, as the last test reads it
    // back.
    return {1, tipus, "FQS", "INC", "00001", dovrel};
}

// The gathered lines of bordereau 1 as "idMED" joined by ",", in order.
QString linies(Connexio& c)
{
    // The order is numeric, so 4 comes before 11 whatever order the lines were written in; with no
    // lines the tests expect an empty string.
    return ids(c, "SELECT idMED FROM BordersMoviments WHERE idBorder = 1 ORDER BY idMED");
}

Import import(ProvaBorders& p, const char* camp, int idMED)
{
    // The column name goes in through arg() because SQL cannot bind an identifier; only idMED is a
    // bound value. When no amount can be read the result is the maximum, which no test expects, so
    // a missing line fails the comparison instead of passing for zero.
    return Import::deValor(p.valor(QString("SELECT %1 FROM BordersMoviments WHERE idBorder = 1 "
                                           "AND idMED = ?")
                                       .arg(camp),
                                   {idMED}))
        .value_or(Import::maxim());
}

// The database refuses the line of breakdown row `idMED`, as it would one
// another user gathered meanwhile.
void refusaLinia(Connexio& c, int idMED)
{
    // Both engines name the incoming row NEW, so one condition serves the WHEN of SQLite and the
    // IF of PostgreSQL.
    const QString condicio = QString("NEW.idMED = %1").arg(idMED);
    if (c.motor() == Motor::SQLite) {
        // ABORT undoes the refused INSERT alone and leaves the transaction open, so the lines
        // already written in it survive.
        ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE INSERT ON BordersMoviments WHEN " + condicio +
                          " BEGIN SELECT RAISE(ABORT, 'linea refusada'); END");
        return;
    }
    // PostgreSQL triggers call a function, which has to exist before the trigger is created.
    // RETURN NEW lets the other rows through; a BEFORE trigger that returned null would drop them
    // silently.
    ExecutaSQL(c, "CREATE FUNCTION refusa() RETURNS trigger AS $$ BEGIN IF " + condicio +
                      " THEN RAISE EXCEPTION 'linea refusada'; END IF; RETURN NEW; END $$ "
                      "LANGUAGE plpgsql");
    ExecutaSQL(c, "CREATE TRIGGER refusa BEFORE INSERT ON BordersMoviments FOR EACH ROW "
                  "EXECUTE FUNCTION refusa()");
}

Import euros(int n)
{
    // Widened before multiplying, so the cents are not computed in int: euros(600) is 60000 cents.
    return Import::deCentims(qint64(n) * 100);
}

} // namespace

void RecollidaLiniesTest::initTestCase()
{
    // Qt Test calls this once, ahead of the first test.
    DOVREL_REQUIRE_ENGINE();
}

void RecollidaLiniesTest::signs_data()
{
    // Claims and reserves start negative and premiums positive; a direction other than zero
    // reverses that, whether it is -1 or 1. So "S" with -1 is reversed twice and ends as 1.
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<QVariant>("canviSigne");
    QTest::addColumn<int>("signe");
    QTest::newRow("premiums") << "P" << QVariant(0) << 1;
    QTest::newRow("premiums, no direction") << "P" << QVariant() << 1;
    QTest::newRow("premiums turned") << "P" << QVariant(-1) << -1;
    QTest::newRow("claims") << "S" << QVariant(0) << -1;
    QTest::newRow("claims turned") << "S" << QVariant(-1) << 1;
    QTest::newRow("reserves") << "R" << QVariant(0) << -1;
    QTest::newRow("reserves turned") << "R" << QVariant(1) << 1;
}

// The sign reaches every stored amount of the line.
void RecollidaLiniesTest::signs()
{
    QFETCH(QString, tipus);
    QFETCH(QVariant, canviSigne);
    QFETCH(int, signe);
    // The null direction is tested only here: toInt() below turns it into 0 before the movement is
    // stored.
    QCOMPARE(SigneLinia(tipus, canviSigne), signe);

    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    creaMoviment(p.c(), {.id = 7, .tipusBorder = tipus, .canviSigne = canviSigne.toInt()});
    FiltreSeleccio f;
    const Result<RecollidaFeta> feta = RecullLinies(p.sessio, border(tipus), f);
    QVERIFY2(feta, qPrintable(feta ? QString() : feta.failure().message()));
    QCOMPARE(feta.value().desades, 1);
    // With "S" and direction 0 the sign is -1, so the ceded 100 must be stored as -100 and the
    // retentions as -10 and -20.
    const auto signat = [signe](int n) { return signe < 0 ? -euros(n) : euros(n); };
    for (const char* camp : {"IBOriginal", "IBPendent", "ImportBorder"})
        QCOMPARE(import(p, camp, 7), signat(100));
    for (const char* camp : {"RCOriginal", "RCPendent", "RetencioCedent"})
        QCOMPARE(import(p, camp, 7), signat(10));
    for (const char* camp : {"RROriginal", "RRPendent", "RetencioReasseguradora"})
        QCOMPARE(import(p, camp, 7), signat(20));
    // Mov has no field for this total, so the 5000 rests on what creaMoviment writes by itself.
    QCOMPARE(import(p, "ImportTotal", 7), signat(5000));
}

void RecollidaLiniesTest::whichCandidatesCome_data()
{
    // Each row holds the filter's texts and the idMED expected, joined by commas; an empty last
    // column means that nothing may come.
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("fins");
    QTest::addColumn<QString>("contracte");
    QTest::addColumn<bool>("zeros");
    QTest::addColumn<QString>("esperats");
    // 1 plain; 2 cancelled; 3 kind "N"; 4 of producer 00002; 5 without
    // producer as a Null; 6 on the two-letter-origin contract; 7 of another
    // branch; 8 fully posted; 9 all zero; 10 a claim; 11 and 12 on the
    // period's ends; 13 of a producer whose code is a tab.
    QTest::newRow("every producer") << ""
                                    << ""
                                    << ""
                                    << "" << false << "1,4,5,6,11,12,13";
    QTest::newRow("one producer") << "00002"
                                  << ""
                                  << ""
                                  << "" << false << "4";
    QTest::newRow("a tab producer") << "\t"
                                    << ""
                                    << ""
                                    << "" << false << "13";
    // Asking for zeros adds 9, whose share is itself zero, but not 8, whose share of 100 has been
    // posted in full.
    QTest::newRow("zero amounts") << ""
                                  << ""
                                  << ""
                                  << "" << true << "1,4,5,6,9,11,12,13";
    QTest::newRow("period, ends included") << ""
                                           << "01/02/2024"
                                           << "30/04/2024"
                                           << "" << false << "1,4,5,6,11,12,13";
    // One day less at each end drops exactly 11 (1 February) and 12 (30 April); the other
    // movements start on 1 March.
    QTest::newRow("period, narrow") << ""
                                    << "02/02/2024"
                                    << "29/04/2024"
                                    << "" << false << "1,4,5,6,13";
    // Characters 5 and 6 are "01" in "MAD-01/..." but "1/" in "MA-01/...", so a branch taken from
    // fixed positions would miss this contract.
    QTest::newRow("one contract") << ""
                                  << ""
                                  << "" << ContracteCurt << false << "6";
    // Naming a contract narrows the header's branch and does not replace it: movement 7 exists on
    // this contract and still stays out.
    QTest::newRow("contract of another branch") << ""
                                                << ""
                                                << ""
                                                << "MAD-01/0000003/24/01-FQS" << false << "";
}

void RecollidaLiniesTest::whichCandidatesCome()
{
    QFETCH(QString, dovrel);
    QFETCH(QString, desde);
    QFETCH(QString, fins);
    QFETCH(QString, contracte);
    QFETCH(bool, zeros);
    QFETCH(QString, esperats);

    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    creaMoviment(p.c(), {.id = 1});
    creaMoviment(p.c(), {.id = 2, .anulat = -1});
    creaMoviment(p.c(), {.id = 3, .tipusBorder = "N"});
    creaMoviment(p.c(), {.id = 4, .dovrel = "00002"});
    creaMoviment(p.c(), {.id = 5});
    // Mov can only give a text, so the Null is written afterwards. This counts on creaMoviment
    // using the id as idMEC too.
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET CodiDovrel = NULL WHERE idMEC = 5");
    creaMoviment(p.c(), {.id = 6, .codi = ContracteCurt});
    creaMoviment(p.c(), {.id = 7, .codi = "MAD-01/0000003/24/01-FQS"});
    // Both retentions are zeroed because their defaults, 10 and 20, would leave the row with
    // amounts other than the posted share.
    creaMoviment(p.c(),
                 {.id = 8, .importMov = 100, .posat = 100, .retencioCed = 0, .retencioRea = 0});
    creaMoviment(p.c(), {.id = 9, .importMov = 0, .retencioCed = 0, .retencioRea = 0});
    creaMoviment(p.c(), {.id = 10, .tipusBorder = "S"});
    creaMoviment(p.c(), {.id = 11, .inici = QDate(2024, 2, 1)});
    creaMoviment(p.c(), {.id = 12, .inici = QDate(2024, 4, 30)});
    creaMoviment(p.c(), {.id = 13, .dovrel = "\t"});

    FiltreSeleccio f;
    f.FiltreDataInicial = desde;
    f.FiltreDataFinal = fins;
    f.FiltreCodiContracte = contracte;
    f.FiltreImportZero = zeros;
    const Result<RecollidaFeta> feta = RecullLinies(p.sessio, border("P", dovrel), f);
    QVERIFY2(feta, qPrintable(feta ? QString() : feta.failure().message()));
    QCOMPARE(linies(p.c()), esperats);
    // The count is one more than the commas: "1,4,5" has two and means three lines. An empty text
    // has none but means no lines, hence its own case.
    QCOMPARE(feta.value().desades, esperats.isEmpty() ? 0 : esperats.count(',') + 1);
    QVERIFY(feta.value().fallides.isEmpty());
}

// What finalised bordereaux posted is no longer expected; the original keeps
// the whole share.
void RecollidaLiniesTest::lineValues()
{
    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    // Of 1000 ceded, 400 is posted: the original must stay 1000, and both the pending amount and
    // the bordereau's own start at 600, which leaves the differences at zero.
    creaMoviment(p.c(), {.id = 3, .importMov = 1000, .posat = 400});
    QVERIFY(RecullLinies(p.sessio, border(), FiltreSeleccio()));
    QCOMPARE(import(p, "IBOriginal", 3), euros(1000));
    QCOMPARE(import(p, "IBPendent", 3), euros(600));
    QCOMPARE(import(p, "ImportBorder", 3), euros(600));
    for (const char* camp : {"IBDiferencia", "RCDiferencia", "RRDiferencia"})
        QCOMPARE(import(p, camp, 3), Import());
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE Verificat = 0"), 1);
}

// A row already on this bordereau is skipped whatever its amounts; one on
// another open bordereau is gathered again.
void RecollidaLiniesTest::gatheringTwiceAddsNothing()
{
    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    creaBorder(p.c(), {2, "2024/2", QDate(2024, 5, 1)});
    creaMoviment(p.c(), {.id = 1});
    creaMoviment(p.c(), {.id = 2});
    ExecutaSQL(p.c(), "INSERT INTO BordersMoviments (idBorder, idMED, Verificat) VALUES (2, 1, 0)");
    // The 3 marks this line: gathered anew it would hold the movement's 100, so finding 3 at the
    // end shows it was left alone.
    ExecutaSQL(p.c(), "INSERT INTO BordersMoviments (idBorder, idMED, Verificat, IBPendent) "
                      "VALUES (1, 2, 1, 3)");
    const Result<RecollidaFeta> primera = RecullLinies(p.sessio, border(), FiltreSeleccio());
    QVERIFY(primera);
    // Only row 1 counts, as row 2 was already here.
    QCOMPARE(primera.value().desades, 1);
    const Result<RecollidaFeta> segona = RecullLinies(p.sessio, border(), FiltreSeleccio());
    QVERIFY(segona);
    QCOMPARE(segona.value().desades, 0);
    QCOMPARE(linies(p.c()), QString("1,2"));
    QCOMPARE(import(p, "IBPendent", 2), euros(3));
}

// A refused line is undone alone, with the engine's word, and the gathering
// goes on: the lines before and after it land.
void RecollidaLiniesTest::refusedLineIsSkipped()
{
    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    for (int id : {1, 2, 3})
        creaMoviment(p.c(), {.id = id});
    refusaLinia(p.c(), 2);
    const Result<RecollidaFeta> feta = RecullLinies(p.sessio, border(), FiltreSeleccio());
    QVERIFY2(feta, qPrintable(feta ? QString() : feta.failure().message()));
    QCOMPARE(feta.value().desades, 2);
    QCOMPARE(feta.value().fallides.size(), 1);
    QCOMPARE(feta.value().fallides[0].idMED.toInt(), 2);
    QVERIFY2(feta.value().fallides[0].error.message().contains("linea refusada"),
             qPrintable(feta.value().fallides[0].error.message()));
    QCOMPARE(linies(p.c()), QString("1,3"));
}

// Candidates whose reading stops half-way are the gathering's failure, with
// the engine's word: none of the lines read before it lands.
void RecollidaLiniesTest::candidatesCutShortGatherNothing()
{
    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    for (int id : {1, 2, 3})
        creaMoviment(p.c(), {.id = id});
    // The cut falls on the last candidate, when 1 and 2 can already have been read. Unlike a
    // refused line, this must fail the whole result and not appear among its fallides.
    TallaLecturaA(p.sessio.connexio(), "MovimentsEconomicsDesglos", "idMED = 3", "Lectura tallada");
    const Result<RecollidaFeta> feta = RecullLinies(p.sessio, border(), FiltreSeleccio());
    QVERIFY(!feta);
    QVERIFY2(feta.failure().message().contains("Lectura tallada"),
             qPrintable(feta.failure().message()));
    QCOMPARE(linies(p.c()), QString());
}

// What remains to be posted of a share, the share less what bordereaux
// posted of it, beyond what an amount holds: the gathering stops with the
// reason and writes nothing.
void RecollidaLiniesTest::amountBeyondTheRangeGathersNothing()
{
    ProvaBorders p;
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    creaMoviment(p.c(), {.id = 1});
    // What remains is 9e14 - (-9e14) = 1.8e15. Movement 1 is ordinary, and its absence at the end
    // shows that one bad amount holds back the good lines as well.
    creaMoviment(p.c(), {.id = 2, .importMov = 9e14, .posat = -9e14});
    const Result<RecollidaFeta> feta = RecullLinies(p.sessio, border(), FiltreSeleccio());
    QVERIFY(!feta);
    QCOMPARE(feta.failure().message(), "Desbordamiento: el importe está fuera de límites");
    QCOMPARE(linies(p.c()), QString());
}

// The candidates are chosen by the header as stored, not by an edit pending.
void RecollidaLiniesTest::unsavedHeaderIsNotUsed()
{
    ProvaBorders p;
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    RowSet rs(p.c(), "SELECT * FROM Borders");
    QVERIFY(rs.obre() && rs.teFila());
    // Both edits stay pending, since nothing saves the row before the header is read. Had they
    // been used, kind and branch would come back as "S" and "VID".
    QVERIFY(rs.setValor("TipusBorder", "S"));
    QVERIFY(rs.setValor("CodiRam", "VID"));
    const BorderRecollida b = BorderDeCapcalera(rs);
    QCOMPARE(b.idBorder.toInt(), 1);
    QCOMPARE(b.TipusBorder, QString("P"));
    QCOMPARE(b.CodiRam, QString("INC"));
    QCOMPARE(b.CodiCedent, QString("00001"));
    QCOMPARE(b.Tipus, QString("FQS"));
}
