/*
 * Checks how counters kept as rows of Configuracio hand out numbers, one at a time or in blocks.
 * Each test works on its own BaseDadesProva, stores a starting value, marks some numbers as used
 * in the tables the counter probes, takes a number and compares both the result and the stored
 * value. Locks and races are made with further connections, threads and a second process, all on
 * the same database. Most tests use the calls that report through dialogs and return a negative
 * number on failure; the last uses those that return a Result.
 */
#include "ComptadorsTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ResultProva.h"
#include "ScriptedDialegs.h"
#include "foundation/Comptadors.h"
#include "foundation/ComptadorsDialegs.h"

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <future>
#include <numeric>
#include <thread>

namespace {

// Short enough that a test which waits in vain ends soon.
const EsperaBloqueig PocaEspera{5, std::chrono::milliseconds(10)};

QVariant stored(Connexio& c, const QString& nom)
{
    return ValorProva(c, "SELECT Valor FROM Configuracio WHERE Parametre = ?", {nom});
}

// Tells a missing row from one whose value is Null, which reading the value alone would not show
// clearly.
bool hasRow(Connexio& c, const QString& nom)
{
    return ValorProva(c, "SELECT COUNT(*) FROM Configuracio WHERE Parametre = ?", {nom}).toInt() ==
           1;
}

void store(Connexio& c, const QString& nom, const QVariant& valor)
{
    ExecutaSQL(c, "INSERT INTO Configuracio (Parametre, Valor) VALUES (?, ?)", {nom, valor});
}

void addContracts(Connexio& c, const QList<int>& risks)
{
    for (const int risk : risks)
        ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, CodiRisc) VALUES (?, ?)",
                   {QString("C%1").arg(risk), risk});
}

// Marks numbers as used where the counter looks for them: Borders for idBorder, MovimentsEconomics
// for any other name. Each movement gets a contract of its own, so 44 makes contract C44 with risk
// 44 and a movement with idMEC 44.
void useNumbers(Connexio& c, const QString& counter, const QList<int>& numbers)
{
    for (const int n : numbers) {
        if (counter == "idBorder") {
            ExecutaSQL(c, "INSERT INTO Borders (idBorder) VALUES (?)", {n});
            continue;
        }
        addContracts(c, {n});
        ExecutaSQL(c,
                   "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) "
                   "VALUES (?, 1, ?)",
                   {QString("C%1").arg(n), n});
    }
}

// Holds a counter's lock as another user's save of the counter row does.
void lockCounter(Connexio& holder, const QString& nom)
{
    QVERIFY(holder.comenca());
    ExecutaSQL(holder, "UPDATE Configuracio SET Valor = Valor WHERE Parametre = ?", {nom});
}

// Command line for the second process to reach the same database: SQLite needs only the file,
// other engines the server, database and user.
QStringList connectionArgs(const ParametresConnexio& p)
{
    if (p.motor == Motor::SQLite) return {"--fitxer", p.fitxer};
    return {"--servidor", p.servidor, "--dades", p.nomDades, "--usuari", p.usuari};
}

// Opens its own connection and dialogs because it runs in another thread. If the connection fails
// the list comes back empty, and the caller's comparison with the full sequence fails.
QList<int> takeMany(const ParametresConnexio& p, int count)
{
    QList<int> out;
    const auto c = Connexio::obre(p);
    ScriptedDialegs d;
    for (int i = 0; c && i < count; ++i)
        out << SeguentComptador(*c.value(), d, comptadors::idMEC);
    return out;
}

// Every number of `blocks` blocks of `size`, taken on a connection kept for
// them, as an import takes its numbers.
QList<int> takeBlocks(const ParametresConnexio& p, int blocks, int size)
{
    QList<int> out;
    const auto c = Connexio::obre(p);
    ScriptedDialegs d;
    for (int i = 0; c && i < blocks; ++i) {
        const int first = BlocComptadorA(*c.value(), d, comptadors::idMEC, size);
        // A failed block adds its negative result once for each number it should have had, so the
        // failure shows in the sorted list instead of only shortening it.
        for (int n = 0; n < size; ++n)
            out << (first < 0 ? first : first + n);
    }
    return out;
}

// Adds the numbers the other workstation printed; false when it failed.
bool numbersPrinted(QProcess& workstation, QList<int>& all)
{
    // Waits up to two minutes. A process that did not start, did not end in time or ended with an
    // error code counts as failed, and nothing is added to the list.
    if (!workstation.waitForFinished(120000) || workstation.exitCode() != 0) return false;
    for (const QByteArray& line : workstation.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) all << line.toInt();
    return true;
}

QList<int> upTo(int count)
{
    QList<int> all(count);
    std::iota(all.begin(), all.end(), 1);
    return all;
}

} // namespace

void ComptadorsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ComptadorsTest::nextNumber_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing row is created") << false << QVariant() << 1;
    QTest::newRow("Null counts as 0") << true << QVariant() << 1;
    QTest::newRow("stored 41") << true << QVariant("41") << 42;
    QTest::newRow("blanks around the digits") << true << QVariant(" 7 ") << 8;
}

void ComptadorsTest::nextNumber()
{
    QFETCH(bool, withRow);
    QFETCH(QVariant, before);
    QFETCH(int, expected);
    BaseDadesProva db;
    ScriptedDialegs d;
    if (withRow) store(db.connexio(), "idMEC", before);
    QCOMPARE(SeguentComptador(db.connexio(), d, comptadors::idMEC), expected);
    QCOMPARE(stored(db.connexio(), "idMEC").toString(), QString::number(expected));
    // The second call must continue from the value the first one stored: with " 7 " the results
    // are 8 and then 9.
    QCOMPARE(SeguentComptador(db.connexio(), d, comptadors::idMEC), expected + 1);
    QVERIFY(d.missatges.isEmpty());
}

// All rows start from 41, so the first candidate is 42. With 42 and 43 in use the answer is 44;
// with 40 and 44 in use 42 is free and is taken at once.
void ComptadorsTest::probeSkipsNumbersInUse_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("expected");
    QTest::newRow("movement, next free") << "idMEC" << QList<int>{40, 44} << 42;
    QTest::newRow("movement, two in use") << "idMEC" << QList<int>{42, 43} << 44;
    QTest::newRow("bordereau, two in use") << "idBorder" << QList<int>{42, 43, 45} << 44;
}

void ComptadorsTest::probeSkipsNumbersInUse()
{
    QFETCH(QString, counter);
    QFETCH(QList<int>, used);
    QFETCH(int, expected);
    BaseDadesProva db;
    ScriptedDialegs d;
    store(db.connexio(), counter, "41");
    useNumbers(db.connexio(), counter, used);
    const Comptador& k = counter == "idBorder" ? comptadors::idBorder : comptadors::idMEC;
    QCOMPARE(SeguentComptador(db.connexio(), d, k), expected);
    // The row keeps the number handed out, not the first candidate, so the next call does not
    // probe the skipped ones again.
    QCOMPARE(stored(db.connexio(), counter).toString(), QString::number(expected));
}

void ComptadorsTest::riskNumberIsLowestFree()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    Connexio& c = db.connexio();
    // The stored 17 has no part in the result: with 1, 2 and 4 in use the lowest free number is 3,
    // and the row is then set back to 3.
    store(c, "ComptadorRisc", "17");
    addContracts(c, {1, 2, 4});
    QCOMPARE(SeguentComptador(c, d, comptadors::ComptadorRisc), 3);
    QCOMPARE(stored(c, "ComptadorRisc").toString(), "3");
    addContracts(c, {3});
    QCOMPARE(SeguentComptador(c, d, comptadors::ComptadorRisc), 5);
    // The risk is compared as the number it is, whatever its written width.
    ExecutaSQL(c, "UPDATE CapcaComu SET CodiRisc = 1000005 WHERE Codi = 'C4'");
    // Contract C4 has left number 4, so 1, 2, 3 and 1000005 are in use and 4 is the lowest free.
    // The 5 handed out before was never given to a contract.
    QCOMPARE(SeguentComptador(c, d, comptadors::ComptadorRisc), 4);
}

void ComptadorsTest::wrapStartsAgainAtOne_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("expected");
    QTest::newRow("past the last") << "9999999" << QList<int>{} << 1;
    QTest::newRow("1 in use") << "9999999" << QList<int>{1} << 2;
    // From 9999997 the next two numbers are in use, the count starts again at 1, which is in use
    // too, and 2 is the first one free.
    QTest::newRow("last numbers in use") << "9999997" << QList<int>{9999998, 9999999, 1} << 2;
}

void ComptadorsTest::wrapStartsAgainAtOne()
{
    QFETCH(QString, before);
    QFETCH(QList<int>, used);
    QFETCH(int, expected);
    BaseDadesProva db;
    ScriptedDialegs d;
    store(db.connexio(), "Risc7", before);
    addContracts(db.connexio(), used);
    // The pattern of seven zeros bounds this counter at 9999999; the value after it is 1.
    const Comptador risc{"Risc7", "CapcaComu", "CodiRisc", "0000000"};
    QCOMPARE(SeguentComptador(db.connexio(), d, risc), expected);
    QCOMPARE(stored(db.connexio(), "Risc7").toString(), QString::number(expected));
    // One message is expected however many used numbers are passed on the way round.
    QCOMPARE(d.texts(), QStringList{"El contador ha dado la vuelta: Reempezamos en el 1"});
    QCOMPARE(d.missatges[0].icona, Dialegs::Icona::Informacio);
    // A counter written with "#" never wraps.
    store(db.connexio(), "Pla", "9999999");
    // With no table or column there is nothing to probe, and with no pattern given the number
    // grows to eight digits.
    QCOMPARE(SeguentComptador(db.connexio(), d, {"Pla", {}, {}}), 10000000);
}

void ComptadorsTest::failureHandsOutNoNumber_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("no row, none created") << "norow"
                                          << "No existe el contador idMEC";
    QTest::newRow("not a number") << "text"
                                  << "El contador idMEC no contiene un número: 4x";
    QTest::newRow("locked past the wait") << "locked"
                                          << "El contador idMEC está bloqueado por otro usuario";
    // The empty message means that the wording is not compared; the test still requires exactly
    // one message.
    QTest::newRow("new value not saved") << "refused" << QString();
}

void ComptadorsTest::failureHandsOutNoNumber()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    BaseDadesProva db;
    ScriptedDialegs d;
    Connexio& c = db.connexio();
    // A copy, so that clearing crea for one row leaves the shared counter definition as it was for
    // the other tests.
    Comptador k = comptadors::idMEC;
    const auto holder = db.altra();
    if (failure == "norow")
        k.crea = false;
    else
        store(c, "idMEC", failure == "text" ? "4x" : "41");
    if (failure == "locked") lockCounter(*holder, "idMEC");
    // Set after the row is stored and only for UPDATE, so the failure falls on saving the new
    // value and not on preparing the test.
    if (failure == "refused") RefusaEscriptura(c, "Configuracio", "UPDATE", {}, "refused");

    QCOMPARE(SeguentComptador(c, d, k, PocaEspera), -1);
    // The lock is released before the checks below read the row, and undoing leaves 41 in place.
    if (failure == "locked") DOVREL_VERIFY_OK(holder->desfa());
    QCOMPARE(d.missatges.size(), 1);
    if (!message.isEmpty()) QCOMPARE(d.missatges[0].text, message);
    // Failing must change nothing: the missing row is not created, and an existing one keeps its
    // 4x or 41.
    QCOMPARE(hasRow(c, "idMEC"), failure != "norow");
    if (failure != "norow")
        QCOMPARE(stored(c, "idMEC").toString(), failure == "text" ? "4x" : "41");
}

// Another user saves 50 and confirms it only after 300 ms. The taker must wait for that and then
// read the new value, giving 51; a number worked out from the old 41 would be 42.
void ComptadorsTest::waitsForAnotherUsersLock()
{
    BaseDadesProva db;
    ScriptedDialegs d;
    store(db.connexio(), "idMEC", "41");
    std::promise<void> locked;
    QString otherFailed; // told in the test's own thread
    std::thread otherUser([&, params = db.parametres()] {
        const auto c = Connexio::obre(params);
        Result<> held = c.value()->comenca();
        if (held)
            held =
                c.value()->escriu("UPDATE Configuracio SET Valor = '50' WHERE Parametre = 'idMEC'");
        // Signalled even when the update failed, otherwise the test would wait for ever; the
        // failure is kept in held and told after the join.
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (held) held = c.value()->confirma();
        if (!held) otherFailed = held.failure().message();
    });
    // Ensures the other user already holds the lock when the number is asked for.
    locked.get_future().wait();
    const int n = SeguentComptador(db.connexio(), d, comptadors::idMEC);
    // Joined before any check, because a failing check returns from the test and destroying a
    // thread still joinable ends the program. It also makes otherFailed ready to read.
    otherUser.join();
    QVERIFY2(otherFailed.isEmpty(), qPrintable(otherFailed));
    QCOMPARE(n, 51);
    QVERIFY(d.missatges.isEmpty());
}

// Two threads and a second process take 60 numbers each from a counter with no row yet, so
// creating the row is contended too. Sorted, the numbers must be exactly 1 to 180: a repeated,
// missing or negative one breaks the comparison.
void ComptadorsTest::concurrentTakersGetDistinctNumbers()
{
    constexpr int PerTaker = 60;
    BaseDadesProva db;
    QProcess otherWorkstation;
    otherWorkstation.start(
        DOVREL_PREN_COMPTADOR,
        connectionArgs(db.parametres()) +
            QStringList{"--comptador", "idMEC", "--quants", QString::number(PerTaker)});
    auto first = std::async(std::launch::async, takeMany, db.parametres(), PerTaker);
    auto second = std::async(std::launch::async, takeMany, db.parametres(), PerTaker);
    QList<int> all = first.get() + second.get();
    QVERIFY(numbersPrinted(otherWorkstation, all));
    std::sort(all.begin(), all.end());
    QCOMPARE(all, upTo(3 * PerTaker));
    QCOMPARE(stored(db.connexio(), "idMEC").toInt(), 3 * PerTaker);
}

void ComptadorsTest::blockOfNumbers_data()
{
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("a thousand at once") << "idMEC"
                                        << "41" << QList<int>{} << 1000 << 42 << false;
    // The block 42 to 51 would contain 45, so the whole block moves past it and starts at 46; it
    // is never split around a used number.
    QTest::newRow("a number in use inside the block")
        << "idMEC"
        << "41" << QList<int>{45} << 10 << 46 << false;
    QTest::newRow("numbers in use before and after")
        << "idMEC"
        << "41" << QList<int>{42, 50} << 5 << 43 << false;
    // Three in a row are needed: 42 and 43 are only two before 44, and 45 and 46 only two before
    // 47, so the block is 48 to 50.
    QTest::newRow("a gap too short is passed") << "idBorder"
                                               << "41" << QList<int>{44, 47} << 3 << 48 << false;
    // Only 9999996 to 9999999 remain, four numbers for a block of ten. They are left unused and
    // the block starts at 1, not running across the limit.
    QTest::newRow("past the last, from 1") << "Risc7"
                                           << "9999995" << QList<int>{} << 10 << 1 << true;
    // Nine numbers remain, one too few, so the count starts again; 2 is in use and the block
    // becomes 3 to 12.
    QTest::newRow("past the last, after the numbers in use")
        << "Risc7"
        << "9999990" << QList<int>{2} << 10 << 3 << true;
}

// The counter keeps the block's last number, stored before it is handed out.
void ComptadorsTest::blockOfNumbers()
{
    QFETCH(QString, counter);
    QFETCH(QString, before);
    QFETCH(QList<int>, used);
    QFETCH(int, size);
    QFETCH(int, first);
    QFETCH(bool, wraps);
    BaseDadesProva db;
    ScriptedDialegs d;
    Connexio& c = db.connexio();
    store(c, counter, before);
    const Comptador risc{"Risc7", "CapcaComu", "CodiRisc", "0000000"};
    // Risc7 probes the risk numbers of CapcaComu, so contracts alone are enough to mark its used
    // numbers.
    if (counter == "Risc7")
        addContracts(c, used);
    else
        useNumbers(c, counter, used);
    const Comptador& k = counter == "Risc7"      ? risc
                         : counter == "idBorder" ? comptadors::idBorder
                                                 : comptadors::idMEC;
    QCOMPARE(BlocComptador(c, d, k, size), first);
    // A block of 1000 from 42 leaves 1041 in the row, and the single number taken next is 1042.
    QCOMPARE(stored(c, counter).toString(), QString::number(first + size - 1));
    QCOMPARE(d.missatges.size(), wraps ? 1 : 0);
    // The next number follows the block.
    QCOMPARE(SeguentComptador(c, d, k), first + size);
}

// Three takers ask for 20 blocks of 50 each, so the sorted result must be 1 to 3000 with no gap or
// repeat. For the second process --quants counts blocks, not numbers, once --bloc is given.
void ComptadorsTest::concurrentBlocksNeverOverlap()
{
    constexpr int Blocks = 20;
    constexpr int Size = 50;
    BaseDadesProva db;
    QProcess otherWorkstation;
    otherWorkstation.start(DOVREL_PREN_COMPTADOR,
                           connectionArgs(db.parametres()) +
                               QStringList{"--comptador", "idMEC", "--quants",
                                           QString::number(Blocks), "--bloc",
                                           QString::number(Size)});
    auto first = std::async(std::launch::async, takeBlocks, db.parametres(), Blocks, Size);
    auto second = std::async(std::launch::async, takeBlocks, db.parametres(), Blocks, Size);
    QList<int> all = first.get() + second.get();
    QVERIFY(numbersPrinted(otherWorkstation, all));
    std::sort(all.begin(), all.end());
    QCOMPARE(all, upTo(3 * Blocks * Size));
    QCOMPARE(stored(db.connexio(), "idMEC").toInt(), 3 * Blocks * Size);
}

// Without dialogs: the wrap comes back as a notice to show, a refused save
// or an unreadable counter as the failure, and no number is handed out.
void ComptadorsTest::theWrapAndAFailureAreHandedBack()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    store(c, "Risc7", "9999999");
    // Called without dialogs, the counter returns the number together with its notices, and
    // showing them is left to the caller.
    const Result<Numeracio> volta = SeguentComptador(c, {"Risc7", "CapcaComu", "CodiRisc", "0000000"});
    // The text is chosen by the same condition so that failure() is not asked of a successful
    // result while the message is being built.
    QVERIFY2(volta, qPrintable(volta ? QString() : volta.failure().message()));
    QCOMPARE(volta->numero, 1);
    QCOMPARE(volta->avisos, (Notices{{Notice::Kind::Information,
                                      "El contador ha dado la vuelta: Reempezamos en el 1"}}));

    store(c, "idMEC", "41");
    RefusaEscriptura(c, "Configuracio", "UPDATE", {}, "comptador refusat");
    const Result<Numeracio> refusat = BlocComptador(c, comptadors::idMEC, 3);
    QVERIFY(!refusat);
    QVERIFY(!refusat.failure().code().isEmpty());
    QVERIFY2(refusat.failure().text().contains("comptador refusat"),
             qPrintable(refusat.failure().message()));
    // The refused save leaves the row at 41, so none of the three numbers of the block counts as
    // taken.
    QCOMPARE(stored(c, "idMEC").toString(), "41");

    // Comes last because stored() reads the same table and could not be relied on after this.
    TallaLectura(c, "Configuracio");
    const Result<Numeracio> sensTaula = SeguentComptador(c, comptadors::idMEC);
    QVERIFY(!sensTaula);
    QVERIFY(!sensTaula.failure().text().trimmed().isEmpty());
}
