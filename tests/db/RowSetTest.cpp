/*
 * Runs RowSet, an editable set of rows read by a query, against real tables and checks moving,
 * filtering, searching, sorting, saving, deleting and the reading of values. Each test body makes
 * its own BaseDadesProva and inserts the rows it needs, often the five companies of seedCompanies
 * opened through companies. Edits made with addNew and setValor stay pending until update writes
 * them or a cancel drops them. What was stored is then read with a separate query, so that the row
 * set is not its own witness. A second connection from altra plays another user, and some
 * expectations depend on whether the engine is SQLite or PostgreSQL.
 */
#include "RowSetTest.h"

#include "BaseDadesProva.h"
#include "db/Import.h"
#include "db/RowSet.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The rows are chosen to tell cases apart: "norte" stands in two names with different capitals,
// one name has an apostrophe, two rows are of type R, and Pais is left null. Tests rely on these
// codes and counts, so a changed or added row alters expected results all through the file.
void seedCompanies(Connexio& c)
{
    const char* rows[][4] = {
        {"00001", "C", "Aseguradora Norte", "NORTE"}, {"00002", "R", "Reaseguros Sur", "SUR"},
        {"00003", "R", "Mutua d'Este", "ESTE"},       {"00004", "D", "Corredor Oeste", "OESTE"},
        {"00005", "C", "norte y centro", "CENTRO"},
    };
    // The values are bound, so the apostrophe in "Mutua d'Este" needs no doubling here, unlike in
    // the criteria below.
    for (const auto& r : rows)
        ExecutaSQL(c,
                   "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
                   "VALUES (?, ?, ?, ?)",
                   {r[0], r[1], QString::fromUtf8(r[2]), r[3]});
}

// Gives a row set standing on its first row, in code order, so code 00001 is at position 0. A
// failed open is logged and the row set returned all the same, leaving the failure to show in the
// caller's checks.
std::unique_ptr<RowSet> companies(Connexio& c)
{
    auto rs = std::make_unique<RowSet>(c, "SELECT * FROM Companyies ORDER BY CodiCompanyia");
    if (!rs->obre()) qWarning() << rs->error();
    return rs;
}

} // namespace

void RowSetTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void RowSetTest::navigationAndBookmarks()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    QCOMPARE(rs->recordCount(), 5);
    QVERIFY(!rs->bof() && !rs->eof());
    QCOMPARE(rs->valor("codicompanyia").toString(), "00001"); // names ignore case
    QVERIFY(rs->moveLast());
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00005");
    // Stepping off the last row returns false and yet moves: the cursor now stands past the end.
    QVERIFY(!rs->moveNext());
    QVERIFY(rs->eof());
    // Past the end counts as position 5, so three back is position 2, code 00003. Had the cursor
    // stayed on the last row, this would give 00002.
    QVERIFY(rs->move(-3));
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00003");
    const RowSet::Marcador mark = rs->bookmark();
    rs->moveFirst();
    QVERIFY(!rs->movePrevious());
    QVERIFY(rs->bof());
    // The mark was taken at position 2 and works even from before the first row.
    QVERIFY(rs->setBookmark(mark));
    QCOMPARE(rs->posicio(), 2);
    QCOMPARE(rs->valor("Nom").toString(), "Mutua d'Este");
    // None of this was passed in: the row set was given a connection and a query, and works out
    // the table, its key and the column width for itself. Saves and deletes depend on the first
    // two.
    QCOMPARE(rs->taulaBase(), "Companyies");
    QCOMPARE(rs->clau(), QStringList{"CodiCompanyia"});
    QCOMPARE(rs->camp(rs->indexCamp("NomBreu")).mida, 20);
}

// Each data row holds a criteria and the codes it must leave, in the order of the query.
void RowSetTest::filterByCriteria_data()
{
    QTest::addColumn<QString>("criteri");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("equals ignores case") << "TipusCia = 'r'" << QStringList{"00002", "00003"};
    QTest::newRow("quote in value") << "Nom = 'Mutua d''Este'" << QStringList{"00003"};
    // The star stands only at the end, so the name must begin with "norte"; "Aseguradora Norte"
    // does not. The next row has a wildcard on both sides and finds both.
    QTest::newRow("like star") << "Nom LIKE 'norte*'" << QStringList{"00005"};
    QTest::newRow("like percent both") << "Nom LIKE '%norte%'" << QStringList{"00001", "00005"};
    // Types C and D give 00001, 00004 and 00005, and the last term drops 00005. If AND were
    // applied before the parentheses, 00005 would stay through its type C.
    QTest::newRow("and or parentheses")
        << "(TipusCia = 'C' OR TipusCia = 'D') AND NomBreu <> 'CENTRO'"
        << QStringList{"00001", "00004"};
    QTest::newRow("greater than") << "CodiCompanyia > '00003'" << QStringList{"00004", "00005"};
    // Pais is null in all five rows, so the first term keeps them all; NOT covers the one
    // comparison after it and drops 00001 and 00005.
    QTest::newRow("is null") << "Pais Is Null AND NOT TipusCia = 'C'"
                             << QStringList{"00002", "00003", "00004"};
}

void RowSetTest::filterByCriteria()
{
    QFETCH(QString, criteri);
    QFETCH(QStringList, codes);
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    QVERIFY2(rs->setFiltre(criteri), qPrintable(rs->error()));
    QStringList got;
    // Under a filter, moving visits the matching rows alone, and eof comes after the last of them.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        got << rs->valor("CodiCompanyia").toString();
    QCOMPARE(got, codes);
    rs->treuFiltre();
    // The filter hid rows without discarding them, so all five are back once it is removed.
    QCOMPARE(rs->recordCount(), 5);
    // A quote left open makes the criteria invalid; it is refused, not read as text up to the end.
    QVERIFY(!rs->setFiltre("Nom = 'unterminated"));
}

// Nesting deeper than any real criteria is refused; a long run of terms is
// neither read nor evaluated by recursion as deep as the run.
void RowSetTest::criteriaWithinBounds()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    QVERIFY(!rs->setFiltre(QString(200000, '(') + "TipusCia = 'R'" + QString(200000, ')')));
    QVERIFY2(rs->error().contains("paréntesis"), qPrintable(rs->error()));
    // Fifty levels must still be accepted, so the limit lies somewhere between this and the depth
    // refused above. The two matches are 00002 and 00003.
    QVERIFY(rs->setFiltre(QString(50, '(') + "TipusCia = 'R'" + QString(50, ')')));
    QCOMPARE(rs->recordCount(), 2);
    for (const char* op : {" OR ", " AND "}) {
        const QStringList terms(300000, "TipusCia = 'R'");
        // The one different term comes last, so the result shows whether the run was read to its
        // end. With OR it adds nothing, as 00003 is already of type R, and two rows stay; with AND
        // it leaves 00003 alone.
        QVERIFY(rs->setFiltre(terms.join(op) + op + "Nom LIKE 'Mutua*'"));
        QCOMPARE(rs->recordCount(), QString(op) == " OR " ? 2 : 1);
    }
}

// The second argument of cerca is the direction, forward when true or left out; the third, when
// true, leaves the current row out of the search. Text compares without regard to case. A search
// that finds nothing returns false and leaves the cursor beyond the end it was heading for, so the
// tests reposition before searching the other way or again.
void RowSetTest::findForwardAndBackward()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    using C = RowSet::Coincidencia;
    // The current row takes part here: the match is 00001, where the cursor already stands.
    QVERIFY(rs->cerca(RowSet::coincideix("Nom", "NORTE", C::Conte)));
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00001");
    // Leaving out the current row is what lets a "find next" advance; otherwise it would stop at
    // 00001 again.
    QVERIFY(rs->cerca(RowSet::coincideix("Nom", "NORTE", C::Conte), true, true));
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00005");
    QVERIFY(!rs->cerca(RowSet::coincideix("Nom", "NORTE", C::Conte), true, true));
    QVERIFY(rs->eof());
    rs->moveLast();
    // Going back from 00005, the first name that begins with "reas" is "Reaseguros Sur".
    QVERIFY(rs->cerca(RowSet::coincideix("Nom", "reas", C::Comenca), false));
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00002");
    QVERIFY(!rs->cerca(RowSet::coincideix("Nom", "Reaseguros", C::Igual), false, true));
    QVERIFY(rs->bof());
    rs->moveFirst();
    QVERIFY(rs->cerca("Nom = 'mutua d''este'"));
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00003");
    // Wildcards and quotes in the searched text are plain characters.
    QVERIFY(!rs->cerca(RowSet::coincideix("Nom", "N*", C::Comenca)));
    // The failed search ran off the end, so the cursor has to be brought back. Had the star in it
    // been a wildcard, "norte y centro" would have matched.
    rs->moveFirst();
    QVERIFY(rs->cerca(RowSet::coincideix("Nom", "d'E", C::Conte)));
}

void RowSetTest::sortKeepsCurrentRow()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    rs->move(1); // 00002
    // Sorting reorders the rows but the cursor goes with its row, so a user's selection does not
    // jump to another record.
    QVERIFY(rs->ordena("TipusCia DESC, Nom"));
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00002");
    QStringList got;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        got << rs->valor("CodiCompanyia").toString();
    // Types descend R, D, C; within R "Mutua" precedes "Reaseguros", and within C "Aseguradora"
    // precedes "norte".
    QCOMPARE(got, (QStringList{"00003", "00002", "00004", "00001", "00005"}));
    QVERIFY(!rs->ordena("NoSuchField"));
}

void RowSetTest::addUpdateDeleteRoundTrip()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    QVERIFY(rs->addNew());
    // The new row is pending: it reaches the table at update, which also returns the mode to Cap.
    QCOMPARE(rs->mode(), RowSet::Mode::Afegint);
    QVERIFY(rs->setValor("CodiCompanyia", "00009"));
    QVERIFY(rs->setValor("Nom", "Nueva"));
    QVERIFY2(rs->update(), qPrintable(rs->error()));
    QCOMPARE(rs->mode(), RowSet::Mode::Cap);
    QCOMPARE(ValorProva(db.connexio(), "SELECT Nom FROM Companyies WHERE CodiCompanyia = '00009'")
                 .toString(),
             "Nueva");

    // No call is needed to begin an edit: setValor starts it on the current row, which after the
    // save is still the one just added.
    QVERIFY(rs->setValor("Nom", "Renombrada"));
    QCOMPARE(rs->mode(), RowSet::Mode::Editant);
    QVERIFY(rs->canviat("Nom"));
    QVERIFY(rs->update());
    QCOMPARE(ValorProva(db.connexio(), "SELECT Nom FROM Companyies WHERE CodiCompanyia = '00009'")
                 .toString(),
             "Renombrada");

    // Unlike an edit, a delete goes to the table at once, with no update after it.
    QVERIFY(rs->esborra());
    QCOMPARE(rs->recordCount(), 5);
    QCOMPARE(ValorProva(db.connexio(), "SELECT COUNT(*) FROM Companyies").toInt(), 5);
}

void RowSetTest::saveCollidingWithAnotherUserFailsAndLosesNothing()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto mine = companies(db.connexio());
    auto other = db.altra();
    QVERIFY(other);
    // This must come after the row set has read its rows: the conflict is the difference between
    // the name it read and the name now stored.
    ExecutaSQL(*other, "UPDATE Companyies SET Nom = 'Cambio ajeno' WHERE CodiCompanyia = '00001'");

    QVERIFY(mine->setValor("Nom", "Cambio propio"));
    // The save looks for the row with the name as it was read, "Aseguradora Norte", and no longer
    // finds it. Nothing is overwritten, and the edit stays pending so that the user can decide.
    QVERIFY(!mine->update());
    QVERIFY(mine->error().contains("otro usuario"));
    QCOMPARE(mine->valor("Nom").toString(), "Cambio propio"); // still there for the user
    QCOMPARE(ValorProva(db.connexio(), "SELECT Nom FROM Companyies WHERE CodiCompanyia = '00001'")
                 .toString(),
             "Cambio ajeno");

    // A field the other user did not touch saves: only changed fields are checked.
    mine->cancelUpdate();
    // The pending name had to be cancelled first, or it would be checked and refused again. Now
    // Pais alone is compared and written, so the stored row ends up with both users' changes.
    QVERIFY(mine->setValor("Pais", "España"));
    QVERIFY2(mine->update(), qPrintable(mine->error()));
    QCOMPARE(ValorProva(db.connexio(),
                        "SELECT Nom || '/' || Pais FROM Companyies WHERE CodiCompanyia = '00001'")
                 .toString(),
             QString::fromUtf8("Cambio ajeno/España"));
}

void RowSetTest::deleteOfRowRemovedMeanwhileFails()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    auto other = db.altra();
    ExecutaSQL(*other, "DELETE FROM Companyies WHERE CodiCompanyia = '00001'");
    // A delete that finds no row is reported as a conflict, not taken as done because the row is
    // gone anyway. The save below is held to the same rule.
    QVERIFY(!rs->esborra());
    QVERIFY(rs->error().contains("otro usuario"));
    QVERIFY(rs->setValor("Nom", "x"));
    QVERIFY(!rs->update());
}

void RowSetTest::deleteOfRowChangedMeanwhileFails_data()
{
    // The text is placed after SET in the other user's UPDATE, so it must be a valid assignment.
    QTest::addColumn<QString>("canvi");
    QTest::newRow("a text") << "Nom = 'Otro nombre'";
    // Filters and searches ignore case, but this check may not: a change of capitals is still
    // another user's change.
    QTest::newRow("only the case of a text") << "Nom = 'ASEGURADORA NORTE'";
    // Pais was null when read. In SQL a plain equality with null is never true, so the check has
    // to treat null as a value of its own.
    QTest::newRow("an empty field filled") << "Pais = 'España'";
}

// Another user's change is not deleted unseen: refused as a save is; read
// again, the row deletes.
void RowSetTest::deleteOfRowChangedMeanwhileFails()
{
    QFETCH(QString, canvi);
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    auto other = db.altra();
    ExecutaSQL(*other, "UPDATE Companyies SET " + canvi + " WHERE CodiCompanyia = '00001'");
    // A delete checks more than a save does: this row set has edited nothing, yet a change in any
    // of the data rows' fields is enough to refuse it.
    QVERIFY(!rs->esborra());
    QCOMPARE(rs->error(), RowSet::errorConflicte());
    QCOMPARE(rs->recordCount(), 5);
    QCOMPARE(ValorProva(db.connexio(), "SELECT COUNT(*) FROM Companyies").toInt(), 5);
    // The refusal must also close what it began; a transaction left open would swallow later work
    // on this connection.
    QVERIFY(!db.connexio().enTransaccio());
    // Reading the row again brings in the other user's values, so the delete that follows is made
    // against what is really stored.
    QVERIFY(rs->resincronitza());
    QVERIFY2(rs->esborra(), qPrintable(rs->error()));
    QCOMPARE(ValorProva(db.connexio(), "SELECT COUNT(*) FROM Companyies").toInt(), 4);
}

// Another user gave the contract a movement after the caller's checks: the
// engine refuses the delete, and the row set says which table uses the row
// in the house's words, with none of the engine's.
void RowSetTest::deleteOfRowInUseNamesTheTable()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi) VALUES ('X')");
    RowSet rs(c, "SELECT * FROM CapcaComu WHERE Codi = 'X'");
    QVERIFY(rs.obre());
    // The movement arrives through another connection after the row set was opened, so nothing the
    // row set has read tells of it.
    ExecutaSQL(*db.altra(),
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES ('X', 1, 1)");
    QVERIFY(!rs.esborra());
    QCOMPARE(rs.failure().message(),
             "En la tabla MovimentsEconomics hay registros que utilizan este elemento");
    // The refused row must remain in the row set as well as in the table, or the two would
    // disagree.
    QCOMPARE(rs.recordCount(), 1);
    QVERIFY(!c.enTransaccio());
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM CapcaComu WHERE Codi = 'X'").toInt(), 1);
}

// What the row set saved compares equal to what the database keeps of it: a
// time to the second, an amount to four decimals.
void RowSetTest::rowSavedHereDeletesAsItWasSaved()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi) VALUES ('X')");
    RowSet amounts(c, "SELECT * FROM HistoricFacturacio");
    QVERIFY(amounts.obre());
    QVERIFY(amounts.addNew());
    QVERIFY(amounts.setValor("CodiContracte", "X"));
    QVERIFY(amounts.setValor("CodiAny", 2024));
    // The fifth and sixth decimals are lost on saving, leaving 10.1234. The delete compares stored
    // values with those held here, so if the row set kept 10.123449 its own save would look like
    // another user's change.
    QVERIFY(amounts.setValor("Import", 10.123449));
    QVERIFY2(amounts.update(), qPrintable(amounts.error()));
    QVERIFY2(amounts.esborra(), qPrintable(amounts.error()));

    RowSet stamps(c, "SELECT * FROM HistoricBorrats");
    QVERIFY(stamps.obre());
    QVERIFY(stamps.addNew());
    QVERIFY(stamps.setValor("NomTaula", "Companyies"));
    // The 123 milliseconds go the same way: the stored time is 07:08:09.
    QVERIFY(stamps.setValor("DataEliminat", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 123))));
    QVERIFY2(stamps.update(), qPrintable(stamps.error()));
    // A save over the earlier save, and then the delete, all without reading again: each step has
    // to start from the values as the table keeps them.
    QVERIFY(stamps.setValor("NomTaula", "Monedes"));
    QVERIFY2(stamps.update(), qPrintable(stamps.error()));
    QVERIFY2(stamps.esborra(), qPrintable(stamps.error()));
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM HistoricBorrats").toInt(), 0);
    QCOMPARE(ValorProva(c, "SELECT COUNT(*) FROM HistoricFacturacio").toInt(), 0);
}

// A query that leaves out the key cannot find its rows again: saves and
// deletes are refused and nothing in the table changes.
void RowSetTest::rowWithoutItsKeyIsNotChanged()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    // CodiCompanyia orders the rows but is not among the selected fields, so the row set has no
    // key value for any of them.
    RowSet rs(db.connexio(), "SELECT Nom, NomBreu FROM Companyies ORDER BY CodiCompanyia");
    QVERIFY(rs.obre());
    // Naming the table by hand does not make up for the missing key.
    rs.setTaulaBase("Companyies");
    QVERIFY(!rs.esborra());
    QVERIFY(rs.error().contains("tabla base"));
    // The field itself accepts the value; the refusal comes when update has to find the row.
    QVERIFY(rs.setValor("Nom", "x"));
    QVERIFY(!rs.update());
    QVERIFY(!rs.resincronitza());
    QCOMPARE(ValorProva(db.connexio(), "SELECT COUNT(*) FROM Companyies WHERE Nom = 'x'").toInt(),
             0);
    QCOMPARE(ValorProva(db.connexio(), "SELECT COUNT(*) FROM Companyies").toInt(), 5);
}

void RowSetTest::cloneSeesRowsAddedThroughIt()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    auto clone = rs->clona();
    QCOMPARE(clone->recordCount(), 5);
    QVERIFY(clone->addNew());
    QVERIFY(clone->setValor("CodiCompanyia", "00010"));
    QVERIFY(clone->update());
    QCOMPARE(clone->recordCount(), 6);
    // The clone shares its rows with the original: the addition shows here with no new query.
    QCOMPARE(rs->recordCount(), 6);
    rs->moveLast();
    QCOMPARE(rs->valor("CodiCompanyia").toString(), "00010");
    // It works the other way too: a row added through the clone and deleted through the original
    // leaves both.
    QVERIFY(rs->esborra());
    QCOMPARE(clone->recordCount(), 5);
}

void RowSetTest::cancelRestoresStoredValues()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    QVERIFY(rs->setValor("Nom", "Temporal"));
    rs->cancelUpdate();
    QCOMPARE(rs->valor("Nom").toString(), "Aseguradora Norte");
    QCOMPARE(rs->mode(), RowSet::Mode::Cap);
    QVERIFY(rs->addNew());
    rs->cancelUpdate();
    // Cancelling an addition takes the blank row away again, so the count is back to the stored
    // five.
    QCOMPARE(rs->recordCount(), 5);
    // Puts the cursor on a known row before the next edit, whatever row the cancelled addition
    // left it on.
    rs->moveFirst();
    QVERIFY(rs->setValor("Nom", "Temporal"));
    // For a single pending edit, cancelBatch has the same effect as cancelUpdate.
    rs->cancelBatch();
    QCOMPARE(rs->valor("Nom").toString(), "Aseguradora Norte");
    QCOMPARE(
        ValorProva(db.connexio(), "SELECT COUNT(*) FROM Companyies WHERE Nom = 'Temporal'").toInt(),
        0);
}

void RowSetTest::identityKeyIsFilledOnAdd()
{
    BaseDadesProva db;
    RowSet rs(db.connexio(), "SELECT * FROM HistoricBorrats");
    QVERIFY(rs.obre());
    // Two rows, so that the second id can be compared with the first.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValor("NomTaula", "Companyies"));
        QVERIFY(rs.setValor("DataEliminat", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))));
        QVERIFY2(rs.update(), qPrintable(rs.error()));
    }
    // The test sets no id, so the one found here was given by the database and brought back into
    // the row by update.
    QVERIFY(rs.valor("id").toLongLong() > 0);
    // The cursor stands on the second addition; one step back is the first.
    rs.movePrevious();
    const qlonglong first = rs.valor("id").toLongLong();
    rs.moveNext();
    QVERIFY(rs.valor("id").toLongLong() > first);
    // The stored time stamp reads back as the same value.
    RowSet again(db.connexio(), "SELECT * FROM HistoricBorrats WHERE id = ?", {first});
    QVERIFY(again.obre());
    QCOMPARE(again.valor("DataEliminat").toDateTime(),
             QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
}

void RowSetTest::textLongerThanItsColumnIsRefused()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    // NomBreu holds 20 characters, so this is one too many. SQLite does not enforce declared text
    // lengths, so the refusal cannot be left to the engine; the error names the field for the
    // user.
    QVERIFY(rs->setValor("NomBreu", QString(21, 'x')));
    QVERIFY(!rs->update());
    QVERIFY(rs->error().contains("NomBreu"));
    // Exactly 20 fits. The refused edit was still pending, so a shorter value is all it takes to
    // save.
    QVERIFY(rs->setValor("NomBreu", QString(20, 'x')));
    QVERIFY(rs->update());
}

void RowSetTest::valuesKeepTheirClassOnBothEngines()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c,
               "INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, IRPF) VALUES (7, 'Ana', 15.5)");
    RowSet rs(c, "SELECT CodiSubAgent, NomSubAgent, IRPF, Observacions FROM SubAgents");
    QVERIFY(rs.obre());
    // The type is checked and not just the number: the same 7 delivered as a 64-bit integer would
    // fail.
    QCOMPARE(rs.valor("CodiSubAgent").typeId(), QMetaType::Int);
    QCOMPARE(rs.valor("IRPF").toDouble(), 15.5);
    // Observacions was left out of the INSERT and must read as null, not as an empty text or a
    // zero.
    QVERIFY(rs.valor("Observacions").isNull());
    // PostgreSQL folds unquoted names to lower case, so the spelling in the query would otherwise
    // be lost.
    QCOMPARE(rs.camp(0).nom, "CodiSubAgent"); // the canonical spelling, also on PostgreSQL
}

void RowSetTest::moveNoticesCarryTheirReason()
{
    BaseDadesProva db;
    seedCompanies(db.connexio());
    auto rs = companies(db.connexio());
    // The spy is attached after opening, so notices sent while loading are not counted.
    QSignalSpy spy(rs.get(), &RowSet::mogut);
    rs->moveNext();
    QVERIFY(rs->addNew());
    rs->cancelUpdate();
    QVERIFY2(rs->requery(), qPrintable(rs->error()));
    // One notice for each action: addNew and requery also change the current row, but must not
    // send a Moviment besides their own reason.
    QCOMPARE(spy.size(), 4);
    QCOMPARE(spy[0][0].value<RowSet::Motiu>(), RowSet::Motiu::Moviment);
    QCOMPARE(spy[1][0].value<RowSet::Motiu>(), RowSet::Motiu::Afegit);
    QCOMPARE(spy[2][0].value<RowSet::Motiu>(), RowSet::Motiu::Cancellat);
    QCOMPARE(spy[3][0].value<RowSet::Motiu>(), RowSet::Motiu::Requery);
}

// The save finds the row by the amount it read: on PostgreSQL a numeric read
// back as a double must compare equal to its own value.
void RowSetTest::amountsSaveOverTheirOwnValues()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi) VALUES ('X')");
    ExecutaSQL(
        c, "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny, Import) VALUES ('X', 2024, ?)",
        {1000000.1});
    RowSet rs(c, "SELECT * FROM HistoricFacturacio");
    QVERIFY(rs.obre());
    // Each save has to find the row by the amount before it: 1000000.1 first, then 0.3, and so on.
    // Values such as 0.3 have no exact binary form, which is where a careless comparison would
    // miss the row and report a conflict.
    for (double amount : {0.3, 1500000.3, 12345678901.23, -0.01}) {
        QVERIFY(rs.setValor("Import", amount));
        QVERIFY2(rs.update(), qPrintable(rs.error()));
        QCOMPARE(ValorProva(c, "SELECT Import FROM HistoricFacturacio").toDouble(), amount);
    }
}

// Amounts come from PostgreSQL as the text of a numeric: each read exactly,
// the short forms digit by digit and the rest rounded as Import rounds.
void RowSetTest::amountsReadFromTheirTextExactly()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    if (c.motor() != Motor::PostgreSQL) QSKIP("SQLite hands amounts over as numbers");
    // Up to four decimals are kept as written. 12.34565 and -0.00005 lie halfway between two such
    // amounts and so test the rounding, in both signs; 1e3 is a text with an exponent, which
    // PostgreSQL itself writes as 1000 once it is numeric.
    const QStringList texts = {"0",
                               "-0.0001",
                               "1234.5",
                               "-12.3456",
                               "99999999999.9999",
                               "12.34565",
                               "-0.00005",
                               "123456789012345.6789",
                               "1e3"};
    QStringList files;
    for (const QString& t : texts)
        files << "('" + t + "')";
    // Each text is selected twice, as a numeric and as it stands, so a row carries its own
    // expected value.
    RowSet rs(c, "SELECT CAST(t AS NUMERIC) AS ImportMov, t AS Text FROM (VALUES " +
                     files.join(", ") + ") v(t)");
    QVERIFY2(rs.obre(), qPrintable(rs.error()));
    QCOMPARE(rs.recordCount(), texts.size());
    for (int fila = 0; fila < texts.size(); ++fila) {
        const QString text = rs.valorA(fila, 1).toString();
        QCOMPARE(rs.valorA(fila, 0).value<Import>(), *Import::deTextC(text));
    }
}

// Enough rows to fill several blocks of the row store, with texts that repeat
// down their column (kept once), texts that never do, empty texts beside null
// ones, amounts and dates: every value as a plain query reads it, and a
// change to one row of a shared text leaves the others alone.
void RowSetTest::largeResultKeepsEveryValue()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    constexpr int Files = 8000;
    ExecutaSQL(c, "INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')");
    // For row i, counted from 1: CodiCia is different each time; NomCia is null when i is a
    // multiple of 5, empty when the remainder is 1, and otherwise one of seven repeated texts.
    // ImportApunt runs from -19.99 to 60.00, crossing zero at i = 2000.
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, NomBanc, TipusCia, CodiCia, "
               "NomCia, ImportApunt, Finalitzat) "
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "SELECT 1, i, 'Caja', CASE WHEN i % 2 = 0 THEN 'A' ELSE 'B' END, 'C' || i, "
               "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'Compañía ' || (i % 7) END, "
               "i * 0.01 - 20, i % 2 FROM n",
               {Files});
    // Every third row keeps a null date, so dates and nulls alternate down the column.
    ExecutaSQL(c, "UPDATE MovimentsFinancers SET DataApunt = ? WHERE NumApunt % 3 <> 0",
               {QDate(2024, 5, 31)});
    const QString sql = "SELECT * FROM MovimentsFinancers ORDER BY NumApunt";
    RowSet rs(c, sql);
    QVERIFY2(rs.obre(), qPrintable(rs.error()));
    QCOMPARE(rs.recordCount(), Files);
    // The same ordered query is read a second time without the row set, so row fila is the same
    // record in both.
    QSqlQuery q = ConsultaProva(c, sql);
    const QStringList texts{"NomBanc", "TipusCia", "CodiCia", "NomCia"};
    for (int fila = 0; q.next(); ++fila) {
        for (const QString& camp : texts) {
            const QVariant v = rs.valorA(fila, rs.indexCamp(camp));
            const QVariant esperat = q.value(camp);
            // A null QString equals an empty one, so comparing texts would not notice one turned
            // into the other; isNull has to be compared as well.
            QVERIFY2(
                v.isNull() == esperat.isNull() && v.toString() == esperat.toString() &&
                    v.toString().isEmpty() == esperat.toString().isEmpty(),
                qPrintable(QString("%1 of row %2: %3").arg(camp).arg(fila + 1).arg(v.toString())));
        }
        // fila counts from 0 and NumApunt from 1, so fila % 5 == 4 picks the multiples of 5, the
        // rows with a null name. On the next line fila % 5 == 0 picks the empty names, which must
        // not come back as null strings.
        QCOMPARE(rs.valorA(fila, rs.indexCamp("NomCia")).isNull(), fila % 5 == 4);
        if (fila % 5 == 0) QVERIFY(!rs.valorA(fila, rs.indexCamp("NomCia")).toString().isNull());
        QCOMPARE(rs.valorA(fila, rs.indexCamp("ImportApunt")).value<Import>(),
                 *Import::deValor(q.value("ImportApunt")));
        QCOMPARE(rs.valorA(fila, rs.indexCamp("DataApunt")).toDate(),
                 q.value("DataApunt").toDate());
        QCOMPARE(rs.valorA(fila, rs.indexCamp("Finalitzat")).toInt(), (fila + 1) % 2);
    }

    QVERIFY(rs.setPosicio(Files - 2)); // "Compañía 5", as every seventh row around it
    QCOMPARE(rs.valor("NomCia").toString(), "Compañía 5");
    QVERIFY(rs.setValor("NomCia", "Otra"));
    QVERIFY2(rs.update(), qPrintable(rs.error()));
    // Position Files - 2 is 7998, which holds NumApunt 7999, or Files - 1.
    QCOMPARE(ValorProva(c, "SELECT NomCia FROM MovimentsFinancers WHERE NumApunt = ?", {Files - 1})
                 .toString(),
             "Otra");
    // Position 7991 holds NumApunt 7992, seven before the edited row and with the same remainder
    // 5, so it had the same text. The edit must not have reached it.
    QCOMPARE(rs.valorA(Files - 9, rs.indexCamp("NomCia")).toString(), "Compañía 5");
    QVERIFY(rs.setValor("NomCia", "Cancelada"));
    rs.cancelUpdate();
    // Cancelling goes back to the last saved value, not to the one first read from the query.
    QCOMPARE(rs.valor("NomCia").toString(), "Otra");
}

// PostgreSQL sends a row set's rows one by one: a row it cannot compute,
// after others were sent, fails the load instead of ending it short.
void RowSetTest::rowTheEngineCannotComputeFailsTheLoad()
{
    BaseDadesProva db;
    // Row 5 divides 10 by zero, after four rows that can be computed.
    RowSet rs(db.connexio(),
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
              "SELECT i, 10 / (5 - i) AS x FROM n");
    if (db.connexio().motor() == Motor::SQLite) {
        QVERIFY(rs.obre()); // SQLite divides by zero into Null
        QCOMPARE(rs.recordCount(), 10);
        return;
    }
    // The four good rows must not pass for the whole result: the open fails, gives an error and
    // leaves the row set closed.
    QVERIFY(!rs.obre());
    QVERIFY(!rs.error().isEmpty());
    QVERIFY(!rs.obert());
}
