/*
 * Checks the rules behind a company record without opening a window: the next free code, the
 * checks made before saving, and the number of digits of a ledger account. The code and digit
 * rules read a new database for each row of test data, while the save checks work on plain values.
 * Expected failures are checked as failed results, apart from valid values.
 */
#include "CompanyiaReglesTest.h"

#include "BaseDadesProva.h"
#include "CompanyiesProva.h"
#include "FallesProva.h"
#include "masters/CompanyiaRegles.h"

#include <QTest>

void CompanyiaReglesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CompanyiaReglesTest::generatedCodes_data()
{
    QTest::addColumn<QStringList>("codis");
    QTest::addColumn<QString>("seguent");
    QTest::newRow("empty table") << QStringList{} << "00001";
    // Only codes of five digits count: the highest is 00007, so 00008 follows. Counting the typed
    // 9 would have given 00010.
    QTest::newRow("after a typed 9") << QStringList{"00007", "9"} << "00008";
    // Codes of five characters that include letters are passed over as well, which leaves 00003 as
    // the highest.
    QTest::newRow("other forms passed over") << QStringList{"00003", "0012A", "ABCDE"} << "00004";
    // An empty expected code stands for a failed result, as 99999 is the last number that fits in
    // five digits.
    QTest::newRow("no code left after 99999") << QStringList{"00001", "99999"} << "";
}

void CompanyiaReglesTest::generatedCodes()
{
    QFETCH(QStringList, codis);
    QFETCH(QString, seguent);
    BaseDadesProva db;
    for (const QString& codi : codis)
        creaCompanyia(db.connexio(), codi);
    const Result<QString> codi = SeguentCodiCompanyia(db.connexio());
    QCOMPARE(codi ? *codi : QString(), seguent);
    QCOMPARE(codi.ok(), !seguent.isEmpty());
}

void CompanyiaReglesTest::saveChecks_data()
{
    QTest::addColumn<QStringList>("camps"); // kind, name, country, short name, accounts
    QTest::addColumn<QList<int>>("errors"); // which of the six messages, in order
    QTest::newRow("all missing") << QStringList{"", "", "", "", "", ""} << QList{1, 2, 3, 4, 5, 6};
    QTest::newRow("blanks count as missing")
        << QStringList{" ", "  ", "C", "x", "40000001", "41000001"} << QList{1, 2};
    // The accounts are measured without their outer blanks: the first has eleven characters here
    // but eight digits.
    QTest::newRow("complete, accounts trimmed")
        << QStringList{"C", "Nom", "España", "NB", "  40000001 ", "41000001  "} << QList<int>{};
    // Seven and nine digits against the eight required: a wrong length gives the same messages as
    // a missing account.
    QTest::newRow("short and long accounts")
        << QStringList{"R", "Nom", "España", "NB", "4000001", "410000001"} << QList{5, 6};
}

void CompanyiaReglesTest::saveChecks()
{
    QFETCH(QStringList, camps);
    QFETCH(QList<int>, errors);
    const QStringList missatges{
        "Es obligatorio indicar un tipo de compañía",
        "Es obligatorio indicar un nombre de compañía",
        "Es obligatorio indicar el pais de compañía",
        "Es obligatorio indicar un nombre abreviado de compañía",
        "Es obligatorio indicar la cuenta contable asignada a la compañía",
        "Es obligatorio indicar la cuenta contable de corretaje asignada a la compañía"};
    // Kept in the same order as the messages and the values, because one error number indexes both
    // lists.
    const QStringList columnes{
        "TipusCia", "Nom", "Pais", "NomBreu", "CompteComptable", "CompteComptableCorretatge"};
    QStringList esperats;
    // Error numbers start at 1: the pair 5, 6 picks the messages at positions 4 and 5, and the
    // focus goes to CompteComptable.
    for (int e : errors)
        esperats << missatges[e - 1];
    const DadesCompanyia f{camps[0], camps[1], camps[2], camps[3], camps[4], camps[5]};
    const Result<> comprovada = ComprovaCompanyia(f, 8);
    QCOMPARE(comprovada ? QStringList() : comprovada.failure().linies(), esperats);
    // The focus goes to the box of the first.
    if (!comprovada) QCOMPARE(comprovada.failure().field(), columnes[errors.first() - 1]);
}

void CompanyiaReglesTest::ledgerAccountLength_data()
{
    QTest::addColumn<QVariant>("parametre");
    QTest::addColumn<int>("digits");
    // An invalid QVariant means that no row is stored, and the length then falls back to 8.
    QTest::newRow("not configured") << QVariant() << 8;
    QTest::newRow("six") << QVariant("6") << 6;
    // A stored text that is no number is read successfully as 0, and does not fall back to 8.
    QTest::newRow("not a number") << QVariant("vuit") << 0;
}

void CompanyiaReglesTest::ledgerAccountLength()
{
    QFETCH(QVariant, parametre);
    QFETCH(int, digits);
    BaseDadesProva db;
    // Any row already there is removed first, so the parameter is either absent or has just the
    // value under test.
    ExecutaSQL(db.connexio(), "DELETE FROM Configuracio WHERE Parametre = 'ComptaDigits'");
    if (parametre.isValid())
        ExecutaSQL(db.connexio(),
                   "INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaDigits', ?)",
                   {parametre});
    const Result<int> llegits = DigitsCompte(db.connexio());
    QVERIFY(llegits);
    QCOMPARE(*llegits, digits);
    // A configuration that cannot be read is told, never read as 8 digits.
    TallaLectura(db.connexio(), "Configuracio");
    QVERIFY(!DigitsCompte(db.connexio()));
}
