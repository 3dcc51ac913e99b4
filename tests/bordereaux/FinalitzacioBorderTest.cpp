/*
 * Follows a bordereau from its gathered lines to its finalising, checking each stage by reading
 * the tables back with SQL. Tests build a ProvaBorders of their own, create contracts, header and
 * movements, and gather the lines through RecullLinies. The lines may then be edited, verified or
 * deleted, and FinalitzaBorder posts their received amounts into the breakdown rows, closes the
 * movements and locks the header. That order matters, since finalising turns down a bordereau with
 * no lines or with unverified ones. Failures are provoked in the database, by triggers or a cut
 * reading, to show that a failed finalising keeps nothing.
 */
#include "FinalitzacioBorderTest.h"

#include "ProvaBorders.h"
#include "bordereaux/CanviLinies.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Historic.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A number that Import cannot hold becomes the maximum, so the helper gives back a plain amount
// and no test has to unwrap a result.
Import euros(double n)
{
    return Import::deDouble(n).value_or(Import::maxim());
}

// A value that cannot be turned into an amount reads as the maximum and not as zero, so a check
// that expects zero does not pass on it.
Import importDe(ProvaBorders& p, const QString& sql, const QVariantList& valors = {})
{
    return Import::deValor(p.valor(sql, valors)).value_or(Import::maxim());
}

// Bordereau 1 of the kind given, FQS of the branch INC, with the lines of
// the movements given gathered.
void recull(ProvaBorders& p, const QString& tipusBorder)
{
    // creaBorder stores type 'P' whatever the test wants, so the header is first brought into line
    // with the type handed to RecullLinies.
    ExecutaSQL(p.c(), "UPDATE Borders SET TipusBorder = ? WHERE idBorder = 1", {tipusBorder});
    const Result<RecollidaFeta> feta =
        RecullLinies(p.sessio, {1, tipusBorder, "FQS", "INC", "00001", " "}, FiltreSeleccio());
    // QVERIFY returns from this helper only: the test is marked as failed, yet the calling
    // function carries on with its next statement.
    QVERIFY(feta && feta.value().fallides.isEmpty());
}

// Gathering works from what is already stored, so contracts, header and movements all come before
// recull. The type given here sets the header alone; a test on another type also puts it in its
// movements, as postings does.
void creaBorderAmbLinies(ProvaBorders& p, const QList<Mov>& moviments,
                         const QString& tipusBorder = "P")
{
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    for (const Mov& m : moviments)
        creaMoviment(p.c(), m);
    recull(p, tipusBorder);
}

// Sets the flag in plain SQL on the lines of all bordereaux at once, without passing through
// VerificaLinies, for tests where verification is only a step on the way.
void verificaTotes(ProvaBorders& p)
{
    ExecutaSQL(p.c(), "UPDATE BordersMoviments SET Verificat = 1");
}

QList<Mov> cinc()
{
    QList<Mov> out;
    for (int id = 1; id <= 5; ++id)
        out << Mov{.id = id, .importMov = 100.0 * id};
    return out;
}

// Counts breakdown rows bearing a posting. AND binds tighter than OR, so the exception for idMED 3
// touches the amount condition only, not the date.
qint64 posats(ProvaBorders& p)
{
    return p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE DataBordereaux IS NOT "
                    "NULL OR ImportMovBorder <> 0 AND idMED <> 3");
}

} // namespace

// Qt Test runs this before the other slots, and a failure or a skip here keeps them all from
// running.
void FinalitzacioBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// A stated amount keeps its difference from the expected one; verifying
// and un-verifying are stored.
void FinalitzacioBorderTest::statedAmountsAndVerification()
{
    ProvaBorders p;
    creaBorderAmbLinies(p, {{.id = 1, .importMov = 1000, .posat = 400}, {.id = 2}});
    const TaulaLinies& t = TaulaBorders();
    // The argument is a grid column: 16, 20 and 32 hold received amounts and can be stated, while
    // 17, the difference next to 16, has no entry and gives null.
    const RebutEditable* cedit = t.rebut(16);
    QVERIFY(cedit && !t.rebut(17) && t.rebut(20) && t.rebut(32));
    QCOMPARE(QString::fromUtf8(cedit->pregunta), "Nuevo Importe Bordereau");
    // Of the 1000 ceded 400 were posted before, so 600 are expected; stating 550 leaves a
    // difference of 550 - 600 = -50.
    QVERIFY(CanviaRebut(p.sessio, LiniesBorder(1), 1, *cedit, euros(550)));
    QCOMPARE(importDe(p, "SELECT ImportBorder FROM BordersMoviments WHERE idMED = 1"), euros(550));
    QCOMPARE(importDe(p, "SELECT IBDiferencia FROM BordersMoviments WHERE idMED = 1"), euros(-50));
    // A default Import is zero, so the difference is the whole expected amount with its sign
    // turned: 0 - 20 = -20.
    QVERIFY(CanviaRebut(p.sessio, LiniesBorder(1), 1, *t.rebut(32), Import()));
    QCOMPARE(importDe(p, "SELECT RRDiferencia FROM BordersMoviments WHERE idMED = 1"), euros(-20));

    const auto verificades = VerificaLinies(p.sessio, LiniesBorder(1), {1, 2});
    QVERIFY(verificades && verificades.value().isEmpty());
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE Verificat <> 0"), 2);
    QVERIFY(CanviaLinia(p.sessio, LiniesBorder(1), 2, [](RowSet& l) {
        return l.setValors({{"Verificat", 0}});
    }));
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE Verificat <> 0"), 1);
}

// Both result columns are id lists joined by commas in ascending order, the form in which ids()
// returns them and the failures are joined.
void FinalitzacioBorderTest::verificationLeavesOutRefusedLines_data()
{
    QTest::addColumn<int>("esborrada"); // by another user before; 0: none
    QTest::addColumn<int>("refusada");  // by the engine; 0: none
    QTest::addColumn<QString>("fallides");
    QTest::addColumn<QString>("verificades");
    QTest::newRow("every line") << 0 << 0 << ""
                                << "1,2,3,4,5";
    QTest::newRow("one gone") << 3 << 0 << "3"
                              << "1,2,4,5";
    QTest::newRow("one refused") << 0 << 4 << "4"
                                 << "1,2,3,5";
}

// Five marked lines, one with no Verificat and one verified already: each
// line written gets its history row; a line gone or refused is left out
// with its reason and the others are verified.
void FinalitzacioBorderTest::verificationLeavesOutRefusedLines()
{
    QFETCH(int, esborrada);
    QFETCH(int, refusada);
    QFETCH(QString, fallides);
    QFETCH(QString, verificades);
    ProvaBorders p;
    creaBorderAmbLinies(p, cinc());
    p.executa("UPDATE BordersMoviments SET Verificat = NULL WHERE idMED = 2");
    p.executa("UPDATE BordersMoviments SET Verificat = 1 WHERE idMED = 5");
    if (esborrada) p.executa("DELETE FROM BordersMoviments WHERE idMED = ?", {esborrada});
    if (refusada) refusaCanvis(p.c(), "BordersMoviments", refusada, "línea refusada");
    // The history is emptied once the set-up is done, so the rows counted at the end can only come
    // from VerificaLinies.
    p.executa("DELETE FROM HistoricModificacions");

    const auto fetes = VerificaLinies(p.sessio, LiniesBorder(1), {1, 2, 3, 4, 5});
    // The call succeeds as a whole even when lines are left out; its value lists those lines, each
    // with its own error.
    QVERIFY(fetes);
    QStringList fallidesVistes;
    for (const LiniaFallida& f : fetes.value()) {
        fallidesVistes << f.idMED.toString();
        // A deleted line is reported as a conflict, since its row is no longer there to update; a
        // refused one carries the text raised by the trigger.
        QVERIFY2(f.error.message() == RowSet::errorConflicte() ||
                     f.error.message().contains("línea refusada"),
                 qPrintable(f.error.message()));
    }
    QCOMPARE(fallidesVistes.join(','), fallides);
    QCOMPARE(ids(p.c(), "SELECT idMED FROM BordersMoviments WHERE Verificat = 1 ORDER BY idMED"),
             verificades);
    // Line 5 was verified already: no history of its own.
    QCOMPARE(ids(p.c(), "SELECT ValorClau2 FROM HistoricModificacions WHERE NomTaula = "
                        "'BordersMoviments' AND NomCampModificat = 'Verificat' ORDER BY "
                        "ValorClau2"),
             QString(verificades).remove(QRegularExpression(",?5$")));
}

void FinalitzacioBorderTest::markedLinesDeleted()
{
    ProvaBorders p;
    creaBorderAmbLinies(p, cinc());
    QVERIFY(EsborraLinies(p.c(), LiniesBorder(1), {2, 4}));
    QCOMPARE(ids(p.c(), "SELECT idMED FROM BordersMoviments ORDER BY idMED"), "1,3,5");
    // An empty list succeeds and deletes nothing; it must not be read as "no condition", which
    // would empty the bordereau.
    QVERIFY(EsborraLinies(p.c(), LiniesBorder(1), {}));
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 3);
    // Nothing posted: the rows can be gathered again.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE ImportMovBorder <> 0"),
             0);
}

void FinalitzacioBorderTest::postings_data()
{
    QTest::addColumn<QString>("tipusBorder");
    QTest::addColumn<int>("canviSigne");
    QTest::addColumn<double>("importMov");
    QTest::addColumn<double>("rebut");    // stated for the ceded amount; <0: as gathered
    QTest::addColumn<double>("posat");    // ImportMovBorder after
    QTest::addColumn<double>("comissio"); // RetencioCedBorder after
    QTest::addColumn<bool>("candidat");   // still offered to the next bordereau
    QTest::newRow("premiums") << "P" << 0 << 1000.0 << -1.0 << 1000.0 << 10.0 << false;
    QTest::newRow("premiums, sign changed")
        << "P" << 1 << 1000.0 << -1.0 << 1000.0 << 10.0 << false;
    QTest::newRow("claims") << "S" << 0 << 1000.0 << -1.0 << 1000.0 << 10.0 << false;
    // The 400 posted before plus the 550 stated make 950, which is 50 short of 1000, so the
    // breakdown row is offered again.
    QTest::newRow("premiums, 550 stated") << "P" << 0 << 1000.0 << 550.0 << 950.0 << 10.0 << true;
    // A ceded amount of zero must not make the finalising skip the row: its commission of 10 still
    // has to be posted.
    QTest::newRow("no ceded amount, a commission")
        << "P" << 0 << 0.0 << -1.0 << 0.0 << 10.0 << false;
}

// Each line's received amounts go back into its breakdown row in the sign it
// was gathered with, whatever the row's ceded amount.
void FinalitzacioBorderTest::postings()
{
    QFETCH(QString, tipusBorder);
    QFETCH(int, canviSigne);
    QFETCH(double, importMov);
    QFETCH(double, rebut);
    QFETCH(double, posat);
    QFETCH(double, comissio);
    QFETCH(bool, candidat);
    ProvaBorders p;
    // A movement of 1000 starts with 400 already posted, leaving 600 to gather; one of zero starts
    // with nothing posted.
    creaBorderAmbLinies(p,
                        {{.id = 1,
                          .tipusBorder = tipusBorder,
                          .canviSigne = canviSigne,
                          .importMov = importMov,
                          .posat = importMov == 0 ? 0.0 : 400.0}},
                        tipusBorder);
    // A negative rebut leaves the line as gathered. A stated amount is written positive in the
    // data rows and turned here when SigneLinia gives the line a negative sign.
    if (rebut >= 0)
        QVERIFY(
            CanviaRebut(p.sessio, LiniesBorder(1), 1, *TaulaBorders().rebut(16),
                        SigneLinia(tipusBorder, canviSigne) < 0 ? -euros(rebut) : euros(rebut)));
    verificaTotes(p);
    const Result<Finalitzacio> feta = FinalitzaBorder(p.sessio, 1);
    // The conditional keeps failure() from being called on a result that holds a value, as the
    // description may be evaluated even when the check passes.
    QVERIFY2(feta, feta ? "" : qPrintable(feta.failure().message()));
    QCOMPARE(feta.value(), Finalitzacio::Feta);
    QCOMPARE(importDe(p, "SELECT ImportMovBorder FROM MovimentsEconomicsDesglos"), euros(posat));
    QCOMPARE(importDe(p, "SELECT RetencioCedBorder FROM MovimentsEconomicsDesglos"),
             euros(comissio));
    // The date posted is the bordereau's own, 1 May 2024 as given to creaBorder, and not the day
    // the finalising is run.
    QCOMPARE(p.valor("SELECT DataBordereaux FROM MovimentsEconomicsDesglos").toDate(),
             QDate(2024, 5, 1));
    // Finalising closes both ends: no movement stays modifiable, and the header is marked as
    // finalised and no longer modifiable.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE Modificable <> 0"), 0);
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE Finalitzat <> 0 AND Modificable = 0"), 1);
    // The header holds the sums of the stored received amounts.
    QCOMPARE(importDe(p, "SELECT ImportBorder FROM Borders"),
             importDe(p, "SELECT ImportBorder FROM BordersMoviments"));
    QCOMPARE(importDe(p, "SELECT RetencioReasseguradora FROM Borders"),
             importDe(p, "SELECT RetencioReasseguradora FROM BordersMoviments"));
    // The next bordereau is offered what remains.
    creaBorder(p.c(), {2, "2024/2", QDate(2024, 6, 1)});
    ExecutaSQL(p.c(), "UPDATE Borders SET TipusBorder = ? WHERE idBorder = 2", {tipusBorder});
    const Result<RecollidaFeta> seguent =
        RecullLinies(p.sessio, {2, tipusBorder, "FQS", "INC", "00001", " "}, FiltreSeleccio());
    QVERIFY(seguent);
    // A row posted in full gives the second bordereau no line, while the one left at 950 gives a
    // single line for the missing 1000 - 950 = 50.
    QCOMPARE(seguent.value().desades, candidat ? 1 : 0);
    if (candidat)
        QCOMPARE(importDe(p, "SELECT ImportBorder FROM BordersMoviments WHERE idBorder = 2"),
                 euros(50));
}

// One bordereau goes through both refusals, first empty and then with a line not yet verified. A
// refusal is a successful result with a value of its own, so callers must look at the value and
// not just at success.
void FinalitzacioBorderTest::refusedUntilEveryLineIsVerified()
{
    ProvaBorders p;
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    Result<Finalitzacio> feta = FinalitzaBorder(p.sessio, 1);
    QVERIFY(feta && feta.value() == Finalitzacio::SenseLinies);
    creaContractes(p.c());
    creaMoviment(p.c(), {.id = 1});
    recull(p, "P");
    feta = FinalitzaBorder(p.sessio, 1);
    QVERIFY(feta && feta.value() == Finalitzacio::NoVerificades);
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE Finalitzat <> 0"), 0);
    QCOMPARE(posats(p), 0);
}

// A breakdown row refused on the third of five lines: nothing posted, no
// movement closed, the header open.
void FinalitzacioBorderTest::failureLeavesNothingPosted()
{
    ProvaBorders p;
    creaBorderAmbLinies(p, cinc());
    verificaTotes(p);
    // The trigger is set last, after gathering and verifying, so that only the finalising can run
    // into it.
    refusaCanvisDesglos(p.c(), 3);
    const Result<Finalitzacio> feta = FinalitzaBorder(p.sessio, 1);
    QVERIFY(!feta);
    QVERIFY2(feta.failure().message().contains("desglose refusado"),
             qPrintable(feta.failure().message()));
    // These movements start with nothing posted, so any amount or date found here would be left
    // over from the failed attempt, for instance on rows 1 and 2.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE ImportMovBorder <> 0 "
                      "OR DataBordereaux IS NOT NULL"),
             0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE Modificable = 0"), 0);
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE Finalitzat = 0 AND Modificable <> 0"), 1);
    // History rows must go together with the changes they describe; one left behind would record a
    // posting that was not kept.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula IN ('Borders', "
                      "'MovimentsEconomicsDesglos')"),
             0);
}

// Lines whose reading stops half-way are the failure of the finalising, with
// the engine's word: nothing is posted from the lines read before it.
void FinalitzacioBorderTest::linesCutShortPostNothing()
{
    ProvaBorders p;
    creaBorderAmbLinies(p, cinc());
    verificaTotes(p);
    TallaLecturaA(p.sessio.connexio(), "BordersMoviments", "idMED = 4", "Lectura tallada");
    const Result<Finalitzacio> feta = FinalitzaBorder(p.sessio, 1);
    // Were the cut taken for the normal end of the lines, the bordereau would be closed with only
    // some of them posted.
    QVERIFY(!feta);
    QVERIFY2(feta.failure().message().contains("Lectura tallada"),
             qPrintable(feta.failure().message()));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE ImportMovBorder <> 0 "
                      "OR DataBordereaux IS NOT NULL"),
             0);
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE Finalitzat = 0 AND Modificable <> 0"), 1);
}

// A second user finalising the bordereau the first has just finalised is
// told so, and nothing is posted twice.
void FinalitzacioBorderTest::twoSessionsPostOnce()
{
    ProvaBorders p;
    creaBorderAmbLinies(p, {{.id = 1, .importMov = 1000, .posat = 400}});
    verificaTotes(p);
    // A second session with its own connection to the same database and its own user code. It
    // finalises first, so p.sessio is the one that finds the work done.
    ServeisProva altre;
    altre.sessio.ConnexioBD = p.db.altra();
    altre.sessio.AccessosPerfil = QString(13, 'E');
    altre.sessio.CodiUsuariActual = "OTRO";
    CarregaHistoricProva(altre.sessio);
    const Result<Finalitzacio> primer = FinalitzaBorder(altre.sessio, 1);
    QVERIFY(primer && primer.value() == Finalitzacio::Feta);
    const Result<Finalitzacio> segon = FinalitzaBorder(p.sessio, 1);
    QVERIFY(segon && segon.value() == Finalitzacio::JaFinalitzat);
    // The 400 posted before plus the 600 gathered make 1000; a second posting would have taken it
    // to 1600.
    QCOMPARE(importDe(p, "SELECT ImportMovBorder FROM MovimentsEconomicsDesglos"), euros(1000));
}

void FinalitzacioBorderTest::twoLinesOfOneMovement()
{
    ProvaBorders p;
    creaBorderAmbLinies(p, {{.id = 1}});
    // A second placement line of the same movement, gathered too.
    p.executa("INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
              "CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed, RetencioRea, "
              "ImportMovBorder, RetencioCedBorder, RetencioReaBorder) "
              "VALUES (7, ?, 1, '00003', '00002', 50, 5, 5, 0, 0, 0)",
              {Contracte});
    recull(p, "P");
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 2);
    verificaTotes(p);
    QVERIFY(FinalitzaBorder(p.sessio, 1));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos WHERE DataBordereaux IS "
                      "NOT NULL"),
             2);
    // Both breakdown rows hang from the one movement in the table, so this reads its flag
    // directly: closed once the two are posted.
    QCOMPARE(p.compta("SELECT Modificable FROM MovimentsEconomics"), 0);
}
