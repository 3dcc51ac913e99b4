/*
 * Checks that saving, bulk-adding or deleting a record through the audit routines writes the
 * matching history rows, and that a refused save or delete leaves none. A typical test makes its
 * own SessioProva, seeds records with plain SQL, edits them through a RowSet, calls the routine
 * and reads HistoricModificacions or HistoricBorrats back with a new query. The session holds the
 * list of audited tables, so a test that changes HistoricTaules reloads that list before it saves.
 * History values are compared as text, with Null kept apart from empty text.
 */
#include "HistoricTest.h"

#include "SessioProva.h"
#include "db/RowSet.h"
#include "foundation/AltesAmbHistoric.h"

#include <QTest>

namespace {

// The moment the history rows are expected to carry. The comparison is exact to the second, so the
// test session has to give this same moment as the time of a change.
const QDateTime Stamp(QDate(2024, 3, 5), QTime(14, 30, 15));

// Inserts company 00001 as Norte, then sets one field by a bound value, Null included. The field
// name goes into the SQL text as it is, so it must be a column name. With "Nom" as the field, the
// update replaces Norte.
void seedCompany(Connexio& c, const QString& field = "Pais", const QVariant& value = "España")
{
    ExecutaSQL(c, "INSERT INTO Companyies (CodiCompanyia, Nom) VALUES ('00001', 'Norte')");
    ExecutaSQL(c, "UPDATE Companyies SET " + field + " = ? WHERE CodiCompanyia = '00001'", {value});
}

// The caller owns the row set. A failed open still returns the object, never a null pointer, so
// the logged error is what explains the checks that fail after it.
std::unique_ptr<RowSet> open(Connexio& c, const QString& sql)
{
    auto rs = std::make_unique<RowSet>(c, sql);
    if (!rs->obre()) qWarning() << rs->error();
    return rs;
}

std::unique_ptr<RowSet> company(Connexio& c)
{
    return open(c, "SELECT * FROM Companyies WHERE CodiCompanyia = '00001'");
}

// Ordered by id because the tests match history rows by position, stepping through them with
// moveNext beside a list of expected fields.
std::unique_ptr<RowSet> changes(Connexio& c)
{
    return open(c, "SELECT * FROM HistoricModificacions ORDER BY id");
}

int count(Connexio& c, const QString& table)
{
    return ValorProva(c, "SELECT COUNT(*) FROM " + table).toInt();
}

// Audits one more table, as a definition row brought by the upgrade would.
void audit(SessioProva& t, const QString& table, const QList<int>& keys, bool monitored = true)
{
    QVariantList values{table, table, keys.size()};
    // A definition has five key positions whatever NumClaus says, and the spare ones repeat the
    // last key: {0, 7} is stored as 0, 7, 7, 7, 7 with NumClaus 2. The list of keys must not be
    // empty, since last() needs an element.
    for (int k = 0; k < 5; ++k)
        values << keys.value(k, keys.last());
    values << (monitored ? 1 : 0);
    ExecutaSQL(t.c(),
               "INSERT INTO HistoricTaules (NomTaula, Descripcio, NumClaus, "
               "NumCampClau1, NumCampClau2, NumCampClau3, NumCampClau4, "
               "NumCampClau5, Monitoritzar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               values);
    // The routines look tables up in the session's list, not in HistoricTaules, so the new row has
    // no effect until the list is loaded again.
    CarregaHistoricProva(t.sessio);
}

// Tells Null from empty text, which toString() would turn into the same empty string. A failed
// QCOMPARE returns from this helper only: the test is marked as failed, but its remaining lines
// still run.
void compareNullable(const QVariant& actual, const QVariant& expected)
{
    QCOMPARE(actual.isNull(), expected.isNull());
    if (!expected.isNull()) QCOMPARE(actual.toString(), expected.toString());
}

} // namespace

void HistoricTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void HistoricTest::auditedTablesAreLoaded()
{
    SessioProva t;
    const QList<TaulaHistoric>& list = t.sessio.TaulesHistoric;
    QCOMPARE(list.size(), count(t.c(), "HistoricTaules"));
    // The order ignores letter case, although finding a table in the list does not.
    QVERIFY(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.NomTaula.compare(b.NomTaula, Qt::CaseInsensitive) < 0;
    }));
    const TaulaHistoric* placement = TaulaAuditada(list, "ColocacioComu");
    QVERIFY(placement);
    // Three keys in five positions: the third one, field 2, is repeated in the fourth and fifth,
    // the same padding that audit() writes.
    QCOMPARE(placement->NumClaus, 3);
    QCOMPARE(QList<int>(placement->NumCampClau, placement->NumCampClau + 5),
             QList<int>({0, 1, 2, 2, 2}));

    // An unreadable definition table is a failure, never a list of nothing
    // audited.
    ExecutaSQL(t.c(), "DROP TABLE HistoricTaules");
    QVERIFY(!DefinicionsHistoric(t.c()));
}

void HistoricTest::auditedOnlyByExactNameWhenMonitored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("monitored");
    QTest::addColumn<bool>("audited");
    QTest::newRow("listed and monitored") << "Companyies" << true << true;
    QTest::newRow("other letter case") << "companyies" << true << false;
    QTest::newRow("trailing blank") << "Companyies " << true << false;
    QTest::newRow("not listed") << "Monedes" << true << false;
    QTest::newRow("not monitored") << "Companyies" << false << false;
}

// Needs no database: the list has a single entry, Companyies, and the row sets its flag. The name
// has to match character by character, so "companyies" and "Companyies " find nothing, and an
// entry that matches but is not monitored gives nullptr as well.
void HistoricTest::auditedOnlyByExactNameWhenMonitored()
{
    QFETCH(QString, name);
    QFETCH(bool, monitored);
    QFETCH(bool, audited);
    QList<TaulaHistoric> list(1);
    list[0].NomTaula = "Companyies";
    list[0].Monitoritzar = monitored;
    QCOMPARE(TaulaAuditada(list, name) != nullptr, audited);
}

// Three fields are set but only two history rows come out, Nom first and Pais second, because NIF
// goes from Null to Null. A save that succeeds shows the user no message.
void HistoricTest::editWritesOneRowPerChangedField()
{
    SessioProva t;
    seedCompany(t.c());
    auto rs = company(t.c());
    QVERIFY(rs->setValor("Nom", "Norte Seguros"));
    QVERIFY(rs->setValor("Pais", QVariant()));
    QVERIFY(rs->setValor("NIF", QVariant())); // Null to Null: no change
    QVERIFY(GravaAmbHistoric(t.sessio, *rs, "Companyies", false));
    QVERIFY(t.dialegs.missatges.isEmpty());
    QCOMPARE(ValorProva(t.c(), "SELECT Nom FROM Companyies").toString(), "Norte Seguros");

    auto h = changes(t.c());
    QCOMPARE(h->recordCount(), 2);
    const QStringList fields{"Nom", "Pais"};
    const QVariantList before{"Norte", "España"};
    const QVariantList after{"Norte Seguros", QVariant()};
    for (int i = 0; i < 2; ++i, h->moveNext()) {
        QCOMPARE(h->valor("NomTaula").toString(), "Companyies");
        // Companyies has one key field, so the padding puts CodiCompanyia and its value 00001 in
        // all five key columns of the history row.
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(h->valor(QString("NomCampClau%1").arg(k)).toString(), "CodiCompanyia");
            QCOMPARE(h->valor(QString("ValorClau%1").arg(k)).toString(), "00001");
        }
        QCOMPARE(h->valor("DataModificacio").toDateTime(), Stamp);
        QCOMPARE(h->valor("NomCampModificat").toString(), fields[i]);
        compareNullable(h->valor("ValorInicialCamp"), before[i]);
        compareNullable(h->valor("ValorFinalCamp"), after[i]);
        QCOMPARE(h->valor("CodiUsuari").toString(), "PERE");
        QVERIFY(h->valor("Vista").isNull());
        QVERIFY(h->valor("Informada").isNull());
    }
}

// The company is seeded with before and saved with after; initial and final are what the history
// should hold. They differ from the first two for long fields, whose history text is trimmed, cut
// to 50 characters and written as empty text when the value is Null. Where rows is 0, initial and
// final are not looked at.
void HistoricTest::changeDetection_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("final");
    const QVariant null;
    // Built from "" so that it is empty but not Null. The two count as different values, and going
    // from one to the other writes a history row.
    const QVariant empty = QString("");
    const QString fifty(50, 'a');
    QTest::newRow("Null to empty text") << "Pais" << null << empty << 1 << null << empty;
    QTest::newRow("value to Null") << "Pais" << QVariant("X") << null << 1 << QVariant("X") << null;
    QTest::newRow("Null to Null") << "Pais" << null << null << 0 << null << null;
    QTest::newRow("letter case") << "Pais" << QVariant("abc") << QVariant("ABC") << 1
                                 << QVariant("abc") << QVariant("ABC");
    QTest::newRow("unchanged") << "Pais" << QVariant("abc") << QVariant("abc") << 0 << null << null;
    // The texts have 51 characters and differ in the last one only. The whole text is compared, so
    // a row is written, yet both of its values are the same fifty letters.
    QTest::newRow("long text past its 50th character")
        << "Nom" << QVariant(fifty + "x") << QVariant(fifty + "y") << 1 << QVariant(fifty)
        << QVariant(fifty);
    // The comparison also comes before the trimming: "abc" and "  abc  " differ, so there is a
    // row, with "abc" on both sides.
    QTest::newRow("long text, blanks only") << "Nom" << QVariant("abc") << QVariant("  abc  ") << 1
                                            << QVariant("abc") << QVariant("abc");
    QTest::newRow("long text from Null")
        << "Nom" << null << QVariant("abc") << 1 << empty << QVariant("abc");
    // A memo follows the rule of the long fields, so its new Null is written in the history as
    // empty text.
    QTest::newRow("memo to Null") << "Observacions" << QVariant("nota") << null << 1
                                  << QVariant("nota") << empty;
}

void HistoricTest::changeDetection()
{
    QFETCH(QString, field);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    QFETCH(int, rows);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, final);
    SessioProva t;
    seedCompany(t.c(), field, before);
    auto rs = company(t.c());
    QVERIFY(rs->setValor(field, after));
    // The last argument only decides what happens to the pending edits when a save fails. A save
    // that succeeds stores the value with true just as it does with false.
    QVERIFY(GravaAmbHistoric(t.sessio, *rs, "Companyies", true));
    // The record itself keeps the full value, blanks and 51st character included; only the history
    // text is shortened.
    compareNullable(ValorProva(t.c(), "SELECT " + field + " FROM Companyies"), after);
    auto h = changes(t.c());
    QCOMPARE(h->recordCount(), rows);
    if (rows == 0) return;
    QCOMPARE(h->valor("NomCampModificat").toString(), field);
    compareNullable(h->valor("ValorInicialCamp"), initial);
    compareNullable(h->valor("ValorFinalCamp"), final);
}

// A new record has no earlier values, so each field that holds one counts as changed and the
// fields left Null write nothing: three fields set, three history rows. The key in those rows is
// the one just given, 00009.
void HistoricTest::newRowWritesEveryFieldWithValue()
{
    SessioProva t;
    auto rs = open(t.c(), "SELECT * FROM Companyies");
    QVERIFY(rs->addNew());
    QVERIFY(rs->setValor("CodiCompanyia", "00009"));
    QVERIFY(rs->setValor("Nom", "Nueva"));
    QVERIFY(rs->setValor("NomBreu", "NUEVA"));
    QVERIFY(GravaAmbHistoric(t.sessio, *rs, "Companyies", false));
    QCOMPARE(count(t.c(), "Companyies"), 1);

    auto h = changes(t.c());
    const QStringList fields{"CodiCompanyia", "Nom", "NomBreu"};
    const QVariantList initial{QVariant(), QString(""), QVariant()}; // Nom is a long field
    QCOMPARE(h->recordCount(), fields.size());
    for (int i = 0; i < fields.size(); ++i, h->moveNext()) {
        QCOMPARE(h->valor("NomCampModificat").toString(), fields[i]);
        compareNullable(h->valor("ValorInicialCamp"), initial[i]);
        // The row set still stands on the new record after the save, so its values can be compared
        // with the history.
        QCOMPARE(h->valor("ValorFinalCamp").toString(), rs->valor(fields[i]).toString());
        QCOMPARE(h->valor("ValorClau1").toString(), "00009");
    }
}

// Rows written in bulk land with their defaults and the same history rows
// as a new row saved on its own, in one or several batches.
void HistoricTest::bulkNewRowsWriteWhatASaveWrites()
{
    SessioProva t;
    seedCompany(t.c());
    // The condition is never true, so the set opens with the table's fields and no records, which
    // is enough to add one.
    auto rs = open(t.c(), "SELECT * FROM CompanyiesBancs WHERE 1 = 0");
    QVERIFY(rs->addNew());
    const QStringList fields{"CodiCompanyia", "NumBanc", "NomBanc", "Titular"};
    const QVariantList values{"00001", 1, "Caja", "Ana Pi"};
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY(rs->setValor(fields[i], values[i]));
    // Bank 1 is saved on its own and becomes the model that the bulk rows are compared with below.
    QVERIFY(GravaAmbHistoric(t.sessio, *rs, "CompanyiesBancs", false));

    AltesAmbHistoric bulk(t.sessio, *rs, "CompanyiesBancs", fields);
    constexpr int Bulk = 250; // more than one batch on either engine's writer
    // Adds banks 2 to 251, which with bank 1 makes Bulk + 1 = 251 records. The values follow the
    // order of fields, so index 1 is NumBanc, the only one that changes from row to row.
    for (int n = 2; n <= Bulk + 1; ++n) {
        QVariantList row = values;
        row[1] = n;
        QVERIFY(bulk.afegeix(row));
    }
    // Rows handed to afegeix may still be waiting in an unfilled batch, so this call has to come
    // before the table and its history are read.
    QVERIFY(bulk.buida());

    const QString rows = "SELECT * FROM CompanyiesBancs ORDER BY NumBanc";
    auto banks = open(t.c(), rows);
    QCOMPARE(banks->recordCount(), Bulk + 1);
    // CodiMoneda is not among the fields given, so EU can only come from the column's default.
    QCOMPARE(banks->valor("CodiMoneda").toString(), "EU");
    // Each history row of a bank as text, its own number left out and the
    // bank's number (its key, and its field's new value) as "#".
    const auto history = [&](int bank) {
        const QString number = QString::number(bank);
        auto h = open(t.c(), "SELECT * FROM HistoricModificacions WHERE ValorClau2 = '" + number +
                                 "' ORDER BY id");
        QStringList out;
        for (h->moveFirst(); !h->eof(); h->moveNext()) {
            QStringList row;
            for (int i = 1; i < h->nombreCamps(); ++i) {
                const QString v = h->valor(i).isNull() ? "Null" : h->valor(i).toString();
                // Replaces a value only when all of it equals the number. For bank 1 the company
                // code "00001" stays as it is, so the lines of banks 1, 2 and 251 can be compared
                // as equal text.
                row << (v == number ? "#" : v);
            }
            out << row.join('|');
        }
        return out;
    };
    const QStringList saved = history(1);
    QCOMPARE(saved.size(), fields.size() + 2); // the two defaults, CodiMoneda and BancDefecte
    // Bank 2 is the first row written in bulk and bank 251 the last, so the check covers both ends
    // of the batches.
    for (const int bank : {2, Bulk + 1}) {
        QCOMPARE(history(bank), saved);
        // Positions start at 0 and the banks, sorted by number, start at 1, so bank 251 is at
        // position 250. The values of bank 1 are read at row 0 while the set stays on the bank
        // being compared.
        QVERIFY(banks->setPosicio(bank - 1));
        for (int i = 0; i < banks->nombreCamps(); ++i)
            if (banks->camp(i).nom != "NumBanc") QCOMPARE(banks->valor(i), banks->valorA(0, i));
    }
}

// conflict chooses why the save fails and cancel what becomes of the pending edits, so the rows
// cover the four combinations.
void HistoricTest::failedSaveWritesNothing_data()
{
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("duplicate key, changes kept") << false << false;
    QTest::newRow("duplicate key, changes dropped") << false << true;
    QTest::newRow("changed meanwhile, changes kept") << true << false;
    QTest::newRow("changed meanwhile, changes dropped") << true << true;
}

void HistoricTest::failedSaveWritesNothing()
{
    QFETCH(bool, conflict);
    QFETCH(bool, cancel);
    SessioProva t;
    seedCompany(t.c());
    auto rs = open(t.c(), "SELECT * FROM Companyies");
    if (conflict) {
        QVERIFY(rs->setValor("Nom", "Mía"));
        // A second connection changes the record after rs has read it, so the save finds a stored
        // record that is no longer the one it started from.
        ExecutaSQL(*t.db.altra(), "UPDATE Companyies SET Nom = 'Suya'");
    } else {
        QVERIFY(rs->addNew());
        QVERIFY(rs->setValor("CodiCompanyia", "00001"));
        QVERIFY(rs->setValor("Nom", "Otra"));
    }

    const Result<> result = GravaAmbHistoric(t.sessio, *rs, "Companyies", cancel);
    QVERIFY(!result);
    QVERIFY(!result.failure().message().isEmpty());
    QVERIFY(t.dialegs.missatges.isEmpty()); // the window that saves tells the user
    // A refusal of the engine is known by its number; a conflict of ours has none.
    QCOMPARE(NumeroError(result.failure()) == ErrorSenseNumero, conflict);
    QCOMPARE(count(t.c(), "HistoricModificacions"), 0);
    // Still the seeded company alone: the conflict adds no record and the duplicate 00001 was
    // turned away.
    QCOMPARE(count(t.c(), "Companyies"), 1);
    // Mode::Cap means that no edit is pending. With cancel false the set stays in its edit or
    // new-record mode, and what was typed is still there.
    QCOMPARE(rs->mode() == RowSet::Mode::Cap, cancel);
    // Dropping the edits goes back to the values rs had read. After a conflict that is Norte, not
    // the Suya which the other connection stored.
    QCOMPARE(rs->valor("Nom").toString(), cancel ? "Norte" : (conflict ? "Mía" : "Otra"));
}

// History values are text in Spanish form: a date as day/month/year with two-digit day and month,
// a number with a decimal comma, no thousands point and no padding zeros. 1234.5 is therefore
// written as "1234,5", not "1.234,50".
void HistoricTest::valuesAreWrittenAsShown()
{
    SessioProva t;
    ExecutaSQL(t.c(), "INSERT INTO CapcaComu (Codi) VALUES ('C1')");
    ExecutaSQL(t.c(),
               "INSERT INTO HistoricSiniestralitat (CodiContracte, Data, Import, "
               "Estat) VALUES ('C1', ?, 1234.5, 'Abierto')",
               {QDate(2024, 3, 5)});
    auto rs = open(t.c(), "SELECT * FROM HistoricSiniestralitat");
    QVERIFY(rs->setValor("Import", 99.25));
    QVERIFY(rs->setValor("Estat", QVariant()));
    QVERIFY(GravaAmbHistoric(t.sessio, *rs, "HistoricSiniestralitat", false));
    auto h = changes(t.c());
    QCOMPARE(h->recordCount(), 2);
    QCOMPARE(h->valor("ValorClau1").toString(), "C1");
    QCOMPARE(h->valor("ValorClau2").toString(), "05/03/2024");
    QCOMPARE(h->valor("NomCampModificat").toString(), "Import");
    QCOMPARE(h->valor("ValorInicialCamp").toString(), "1234,5");
    QCOMPARE(h->valor("ValorFinalCamp").toString(), "99,25");
    h->moveNext();
    QCOMPARE(h->valor("ValorInicialCamp").toString(), "Abierto");
    QVERIFY(h->valor("ValorFinalCamp").isNull()); // a short field keeps its Null
}

void HistoricTest::saveJoinsCallersTransaction()
{
    SessioProva t;
    seedCompany(t.c());
    auto rs = company(t.c());
    {
        Transaccio outer(t.c());
        QVERIFY(rs->setValor("Nom", "Dentro"));
        QVERIFY(GravaAmbHistoric(t.sessio, *rs, "Companyies", false));
        // Counted on the connection that holds the open transaction, which sees its own
        // uncommitted rows. The history row is there until the block ends without a confirmation.
        QCOMPARE(count(t.c(), "HistoricModificacions"), 1);
    } // not confirmed: the caller's step did not land, and neither did its history
    QCOMPARE(count(t.c(), "HistoricModificacions"), 0);
    QCOMPARE(ValorProva(t.c(), "SELECT Nom FROM Companyies").toString(), "Norte");
}

void HistoricTest::badDefinitionRefusesSave()
{
    SessioProva t;
    // The second key points at field position 7, which does not fit the fields of Monedes, so the
    // key of the record cannot be worked out.
    audit(t, "Monedes", {0, 7});
    auto rs = open(t.c(), "SELECT * FROM Monedes");
    QVERIFY(rs->setValor("NomMoneda", "Euro"));
    const Result<> result = GravaAmbHistoric(t.sessio, *rs, "Monedes", false);
    QVERIFY(!result);
    // The refusal comes from the routine and not from the engine, so it carries no error number.
    QCOMPARE(NumeroError(result.failure()), ErrorSenseNumero);
    QCOMPARE(result.failure().message(),
             "La definición del histórico de Monedes no corresponde al registro");
    // The record keeps EURO: a save whose history cannot be written is refused as a whole and does
    // not go ahead without it.
    QCOMPARE(ValorProva(t.c(), "SELECT NomMoneda FROM Monedes").toString(), "EURO");
    QCOMPARE(count(t.c(), "HistoricModificacions"), 0);
}

// The question before a delete is the window's (the companies window asks
// it before deleting a contact); the routine deletes.
void HistoricTest::deleteWritesItsRow()
{
    SessioProva t;
    seedCompany(t.c());
    ExecutaSQL(t.c(), "INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, "
                      "NomContacte) VALUES ('00001', 3, 'Ana')");
    auto rs = open(t.c(), "SELECT * FROM ContactesCompanyies");
    QVERIFY(BorraAmbHistoric(t.sessio, *rs, "ContactesCompanyies"));
    QCOMPARE(count(t.c(), "ContactesCompanyies"), 0);
    QVERIFY(t.dialegs.missatges.isEmpty());
    // Deletes have a table of their own, with one row for the whole record instead of one per
    // field.
    auto h = open(t.c(), "SELECT * FROM HistoricBorrats");
    QCOMPARE(h->recordCount(), 1);
    // Two keys fill five columns: CodiCompanyia once, then NumContacte in the other four, with the
    // number 3 written as the text "3".
    const QStringList names{"CodiCompanyia", "NumContacte", "NumContacte", "NumContacte",
                            "NumContacte"};
    const QStringList values{"00001", "3", "3", "3", "3"};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(h->valor(QString("NomCampClau%1").arg(k + 1)).toString(), names[k]);
        QCOMPARE(h->valor(QString("ValorClau%1").arg(k + 1)).toString(), values[k]);
    }
    QCOMPARE(h->valor("NomTaula").toString(), "ContactesCompanyies");
    QCOMPARE(h->valor("DataEliminat").toDateTime(), Stamp);
    QCOMPARE(h->valor("CodiUsuari").toString(), "PERE");
}

void HistoricTest::failedDeleteWritesNothing()
{
    SessioProva t;
    audit(t, "Perfils", {0});
    auto rs = open(t.c(), "SELECT * FROM Perfils WHERE CodiPerfil = 'ADMIN'");
    // Leaves an edit pending, to show what a failed delete does with it.
    QVERIFY(rs->setValor("DescripcioPerfil", "pendiente"));
    const Result<> result = BorraAmbHistoric(t.sessio, *rs, "Perfils");
    QVERIFY(!result);
    QVERIFY(!result.failure().message().isEmpty());
    QVERIFY(t.dialegs.missatges.isEmpty());
    QCOMPARE(count(t.c(), "HistoricBorrats"), 0);
    QCOMPARE(rs->recordCount(), 1);
    // The failed delete drops the pending edit, so the description reads as stored and not
    // "pendiente". A save leaves that choice to its last argument; a delete has no such argument.
    QCOMPARE(rs->valor("DescripcioPerfil").toString(), "Administrador");
}

// table is the one opened and edited, while auditName is what the routine is told. The second
// alone decides about the history, so Companyies passed as "companyies" goes unaudited.
void HistoricTest::unauditedTableWritesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("auditName");
    QTest::addColumn<bool>("monitored");
    QTest::newRow("not listed") << "Monedes"
                                << "NomMoneda"
                                << "Monedes" << true;
    QTest::newRow("other letter case") << "Companyies"
                                       << "Nom"
                                       << "companyies" << true;
    QTest::newRow("not monitored") << "Companyies"
                                   << "Nom"
                                   << "Companyies" << false;
}

void HistoricTest::unauditedTableWritesNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, auditName);
    QFETCH(bool, monitored);
    SessioProva t;
    if (!monitored) {
        ExecutaSQL(t.c(), "UPDATE HistoricTaules SET Monitoritzar = 0");
        // Without this the session would keep the flags it had loaded and still treat Companyies
        // as monitored.
        CarregaHistoricProva(t.sessio);
    }
    seedCompany(t.c());
    auto rs = open(t.c(), "SELECT * FROM " + table);
    QVERIFY(rs->setValor(field, "cambiado"));
    QVERIFY(GravaAmbHistoric(t.sessio, *rs, auditName, false));
    QCOMPARE(ValorProva(t.c(), "SELECT " + field + " FROM " + table).toString(), "cambiado");
    // Saving and deleting work as usual on a table that is not audited; only the history is left
    // out. The table holds one record here, so a single delete empties it.
    QVERIFY(BorraAmbHistoric(t.sessio, *rs, auditName));
    QCOMPARE(count(t.c(), table), 0);
    QCOMPARE(count(t.c(), "HistoricModificacions"), 0);
    QCOMPARE(count(t.c(), "HistoricBorrats"), 0);
    QVERIFY(t.dialegs.missatges.isEmpty());
}

// The number has to be the whole first word of the error: "42P01" gives no number, not 42.
// Negative numbers are accepted, except -1, which is read as an error without a number.
void HistoricTest::errorNumbers_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("number");
    QTest::newRow("SQLite code") << "2067 UNIQUE constraint failed: Companyies.CodiCompanyia"
                                 << 2067;
    QTest::newRow("numeric SQLSTATE") << "23505 duplicate key value" << 23505;
    QTest::newRow("SQLSTATE with letters") << "42P01 relation does not exist" << ErrorSenseNumero;
    QTest::newRow("no number") << "El registro ha sido modificado" << ErrorSenseNumero;
    QTest::newRow("the declined delete's -1") << "-1 raro" << ErrorSenseNumero;
    QTest::newRow("negative") << "-2147217873 violación" << -2147217873;
}

void HistoricTest::errorNumbers()
{
    QFETCH(QString, error);
    QFETCH(int, number);
    QCOMPARE(NumeroError(error), number);
}
