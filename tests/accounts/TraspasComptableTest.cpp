#include "TraspasComptableTest.h"

#include "ImportProva.h"
#include "ProvaComptes.h"
#include "accounts/ConfigCompta.h"
#include "accounts/TraspasComptable.h"

#include <QMap>
#include <QTest>

namespace {

const PeriodeTraspas PeriodeProva{QDate(2024, 1, 1), QDate(2024, 5, 31), QDate(2024, 3, 31)};

ConfigCompta configTraspas()
{
    ConfigCompta cfg;
    cfg.Empresa = "ABC";
    cfg.CComis = "62300000";
    cfg.CIRPF = "47510000";
    return cfg;
}

// A collection entry 1/1 with lines of the cedent and of the reinsurer 00003
// (one with commission); a payment 2/1; and entries the run leaves alone:
// one after the period, one open, one without lines.
void creaApuntsCompanyies(ProvaTraspas& p)
{
    creaApunt(p.c(), {1, 1, "C", "00001", 1, {}, 0, 1550});
    p.executa("UPDATE MovimentsFinancers SET Descripcio = 'Cobro marzo' WHERE NumApunt = 1");
    creaLinia(p.c(), {1, 1, "C", "00001"}, Linia{101, "C", "R", 1000, 100, 0});
    creaLinia(p.c(), {1, 1, "R", "00003"}, Linia{102, "C", "R", 500, 50, 25});
    creaLinia(p.c(), {1, 1, "R", "00003"}, Linia{103, "C", "R", 200, 0, 5});
    creaApunt(p.c(), {2, 1, "R", "00003", 1, {}, 0, 270});
    Linia pagat{104, "C", "R", 300, 30, 0};
    pagat.pagamentCobrament = "P";
    creaLinia(p.c(), {2, 1, "R", "00003"}, pagat);
    creaApunt(p.c(), {1, 2, "C", "00001", 1});
    creaLinia(p.c(), {1, 2, "C", "00001"}, Linia{105, "C", "R", 10});
    p.executa("UPDATE MovimentsFinancers SET DataApunt = '2024-06-01' WHERE NumApunt = 2");
    creaApunt(p.c(), {1, 3, "C", "00001", 0});
    creaLinia(p.c(), {1, 3, "C", "00001"}, Linia{106, "C", "R", 10});
    creaApunt(p.c(), {1, 4, "C", "00001", 1});
}

// A settlement 1/5 of the sub-agent 7 on two shares.
void creaApuntSubAgent(ProvaTraspas& p)
{
    creaApunt(p.c(), {1, 5, "S", "7", 1, {}, 0, 85});
    creaLiniaSubAgent(p.c(), {1, 5}, {201, 60, 9});
    creaLiniaSubAgent(p.c(), {1, 5}, {202, 40, 6});
}

Traspas composaProva(ProvaTraspas& p)
{
    const Result<Traspas> t = ComposaTraspas(p.c(), configTraspas(), PeriodeProva);
    if (!t) qFatal("%s", qPrintable(t.failure().message()));
    return *t;
}

} // namespace

void TraspasComptableTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void TraspasComptableTest::stamp_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("segell");
    QTest::newRow("three letters") << "ABC"
                                   << "ABC 0000001 31/03/24";
    QTest::newRow("none") << ""
                          << " 0000000001 31/03/24";
    QTest::newRow("ten letters") << "ABCDEFGHIJ"
                                 << "ABCDEFGHIJ 1 31/03/24";
}

void TraspasComptableTest::stamp()
{
    QFETCH(QString, empresa);
    QFETCH(QString, segell);
    QCOMPARE(SegellTraspas(empresa, QDate(2024, 3, 31)), segell);
}

// The amount grouped with its euro sign, a zero one blank.
void TraspasComptableTest::lineText()
{
    const Import import = *Import::llegeix("-1234,5");
    QCOMPARE(TextLiniaAssentament({true, "43000001", import, true, "Saldo"}),
             "Nou Assentament:\n-1.234,50 € al Debe  del compte 43000001\nSaldo");
    QCOMPARE(TextLiniaAssentament({false, "43000003", Import(), false, {}}),
             "Seguim assentament:\n  al Haber  del compte 43000003\n");
}

// One entry per date, cedent, type and branch whatever the kind of
// bordereau and the period; a reinsurer's rows of both in one line, signed
// as money flows. Open, stamped and unjoined bordereaux stay out.
void TraspasComptableTest::bordereauEntries()
{
    ProvaTraspas p;
    creaBorderTraspas(p.c(), {1});
    creaBorderTraspas(p.c(), {2, QDate(2024, 3, 31), "S"});
    creaBorderTraspas(p.c(), {3, QDate(2019, 12, 31)});
    creaBorderTraspas(p.c(), {4, QDate(2024, 3, 31), "P", 0});
    creaBorderTraspas(p.c(), {5, QDate(2024, 3, 31), "P", 1, "OTRO"});
    creaBorderTraspas(p.c(), {6});
    creaLiniaBorderTraspas(p.c(), {1, 1});
    creaLiniaBorderTraspas(p.c(), {1, 2, "00006", 300, 30});
    creaLiniaBorderTraspas(p.c(), {2, 3, "00003", 50, 5, -1});
    creaLiniaBorderTraspas(p.c(), {3, 4, "00003", 200, 20});
    creaLiniaBorderTraspas(p.c(), {4, 5});
    creaLiniaBorderTraspas(p.c(), {5, 6});
    creaLiniaBorderTraspas(p.c(), {6, 7, "00099"});

    const Traspas t = composaProva(p);
    QCOMPARE(Resum(t.linies), (QStringList{"+H 43000003 180 Saldo Tecnico a 31/12/2019",
                                           " D 43000001 180 Saldo Tecnico a 31/12/2019",
                                           "+H 43000003 45 Saldo Tecnico a 31/03/2024",
                                           " H 43000006 270 Saldo Tecnico a 31/03/2024",
                                           " D 43000001 315 Saldo Tecnico a 31/03/2024"}));
    QCOMPARE(t.borders, (QList<qint64>{3, 1, 2}));
    QVERIFY(t.apunts.isEmpty());

    ServidorComptable servidor;
    const std::unique_ptr<ConnexioComptabilitat> compta = FabricaFalsa(servidor)();
    QVERIFY(compta->obre({}).ok());
    QVERIFY(SegellaTraspas(p.c(), *compta, t).ok());
    QCOMPARE(servidor.confirmades, 1);
    QCOMPARE(Segells(p.c()), "1=ABC 0000001 31/03/24 2=ABC 0000001 31/03/24 "
                             "3=ABC 0000001 31/03/24 4=- 5=OTRO 6=-");
    QCOMPARE(p.valor("SELECT count(*) FROM Borders WHERE Modificable = 0").toInt(), 3);
    QVERIFY(Resum(composaProva(p).linies).isEmpty());
}

// The bank on the side money moves, each company on the other with its
// commission back on the bank's side; a sub-agent settlement as a
// commission entry and then a payment entry.
void TraspasComptableTest::settlementEntries()
{
    ProvaTraspas p;
    creaApuntsCompanyies(p);
    creaApuntSubAgent(p);
    const Traspas t = composaProva(p);
    QCOMPARE(
        Resum(t.linies),
        (QStringList{"+D 57200001 1550 Cobro marzo", " H 43000001 900 Cobro marzo",
                     " H 43000003 680 Cobro marzo", " D 70500003 30 Cobro marzo",
                     "+H 57200002 270 ", " D 43000003 270 ", "+D 62300000 100 ", " H 41000007 85 ",
                     " H 47510000 15 ", "+H 57200001 85 ", " D 41000007 85 "}));
    QVERIFY(t.borders.isEmpty());
    QStringList apunts;
    for (const ClauApunt& a : t.apunts)
        apunts << QString("%1/%2").arg(a.CodiBanc).arg(a.NumApunt);
    QCOMPARE(apunts, (QStringList{"1/1", "2/1", "1/5"}));
}

// What each account of a sub-agent's settlement is left at by its two
// entries (Debe less Haber): the commission an expense, the withholding owed
// to the tax office, the sub-agent paid what it earned and the bank what it
// paid out.
void TraspasComptableTest::subAgentJournalBalances()
{
    ProvaTraspas p;
    creaApunt(p.c(), {1, 5, "S", "7", 1, {}, 0, 51});
    creaLiniaSubAgent(p.c(), {1, 5}, {201, 60, 9});
    QMap<QString, Import> saldos;
    for (const LiniaAssentament& l : composaProva(p).linies)
        saldos[l.compte] += l.deure ? l.import : -l.import;
    QCOMPARE(saldos.value("62300000"), imp("60"));
    QCOMPARE(saldos.value("47510000"), imp("-9"));
    QCOMPARE(saldos.value("41000007"), Import());
    QCOMPARE(saldos.value("57200001"), imp("-51"));
}

// The sub-agent settlements are read for their commission entries and again
// for their payments: one that another user's run stamps in between refuses
// the run, so that no payment is shown or stamped without its commission.
void TraspasComptableTest::subAgentStampedBetweenReadings()
{
    ProvaTraspas p;
    creaApuntSubAgent(p);
    const std::unique_ptr<Connexio> altre = p.db.altra();
    QStringList comptes;
    const Result<Traspas> t = ComposaTraspas(
        p.c(), configTraspas(), PeriodeProva, [&](const LiniaAssentament& l) {
            if (comptes.isEmpty())
                ExecutaSQL(*altre, "UPDATE MovimentsFinancers SET Traspassat = 'OTRO' "
                                   "WHERE CodiBanc = 1 AND NumApunt = 5");
            comptes << l.compte;
        });
    QVERIFY(!t.ok());
    QCOMPARE(t.failure().message(), MissatgeTraspasConcurrent);
    QCOMPARE(comptes, (QStringList{"62300000", "41000007", "47510000"}));
}

void TraspasComptableTest::storedAmountThatDoesNotFit_data()
{
    QTest::addColumn<QString>("canvi");
    QTest::newRow("a bordereau's received amount") << "UPDATE BordersMoviments SET ImportBorder = ";
    QTest::newRow("a settlement line's amount") << "UPDATE MovimentsFinancersDetall SET Import = ";
    QTest::newRow("an entry's total") << "UPDATE MovimentsFinancers SET ImportApunt = ";
    QTest::newRow("a sub-agent's commission")
        << "UPDATE MovimentsFinancersDetallSubAgent SET Comissio = ";
}

// An amount stored beyond what an amount holds stops the run: it is never
// read as zero.
void TraspasComptableTest::storedAmountThatDoesNotFit()
{
    QFETCH(QString, canvi);
    ProvaTraspas p;
    creaBorderTraspas(p.c(), {1});
    creaLiniaBorderTraspas(p.c(), {1, 1});
    creaApuntsCompanyies(p);
    creaApuntSubAgent(p);
    p.executa(canvi + "999999999999999");
    const Result<Traspas> t = ComposaTraspas(p.c(), configTraspas(), PeriodeProva);
    QVERIFY(!t);
    QCOMPARE(t.failure().message(), "Desbordamiento: el importe está fuera de límites");
}

// A commission the company has no ledger account for stops the run before
// anything is stamped.
void TraspasComptableTest::commissionWithoutAccount()
{
    ProvaTraspas p;
    creaApunt(p.c(), {1, 1, "C", "00001", 1});
    creaLinia(p.c(), {1, 1, "C", "00001"}, Linia{101, "C", "R", 100, 0, 5});
    p.executa(
        "UPDATE Companyies SET CompteComptableCorretatge = NULL WHERE CodiCompanyia = '00001'");
    const Result<Traspas> t = ComposaTraspas(p.c(), configTraspas(), PeriodeProva);
    QVERIFY(!t.ok());
    QCOMPARE(t.failure().message(), "Es necesario asignar una cuenta contable de corretaje a la "
                                    "compañía 00001 antes de traspasar a contabilidad general");
}

void TraspasComptableTest::ledgerAccounts_data()
{
    QTest::addColumn<QString>("canvi");
    QTest::addColumn<QString>("missatge"); // empty: accepted
    const QString cies = "Es necesario asignar una cuenta contable a TODAS las compañías antes de "
                         "traspasar a contabilidad general";
    QTest::newRow("all set") << ""
                             << "";
    QTest::newRow("company one short")
        << "UPDATE Companyies SET CompteComptable = '4300002' WHERE CodiCompanyia = '00002'"
        << cies;
    QTest::newRow("company without")
        << "UPDATE Companyies SET CompteComptable = NULL WHERE CodiCompanyia = '00005'" << cies;
    QTest::newRow("blanks around")
        << "UPDATE Companyies SET CompteComptable = ' 43000002 ' WHERE CodiCompanyia = '00002'"
        << "";
    QTest::newRow("cedent without commission account")
        << "UPDATE Companyies SET CompteComptableCorretatge = NULL WHERE TipusCia <> 'R'"
        << "";
    QTest::newRow("reinsurer without commission account")
        << "UPDATE Companyies SET CompteComptableCorretatge = '' WHERE CodiCompanyia = '00006'"
        << "Es necesario asignar una cuenta contable de corretaje a TODAS las reaseguradoras "
           "antes de traspasar a contabilidad general";
    QTest::newRow("sub-agent") << "UPDATE SubAgents SET CompteComptable = '410000071'"
                               << "Es necesario asignar una cuenta contable a TODOS los "
                                  "subagentes antes de traspasar a contabilidad general";
    QTest::newRow("financial account")
        << "UPDATE Bancs SET CompteComptable = NULL WHERE Codi = 2"
        << "Es necesario asignar una cuenta contable a TODAS las cuentas financieras antes de "
           "traspasar a contabilidad general";
}

void TraspasComptableTest::ledgerAccounts()
{
    QFETCH(QString, canvi);
    QFETCH(QString, missatge);
    ProvaTraspas p;
    if (!canvi.isEmpty()) p.executa(canvi);
    const Result<> r = ComprovaComptesComptables(p.c(), 8);
    QCOMPARE(r.ok() ? QString() : r.failure().message(), missatge);
}

void TraspasComptableTest::allOrNothing_data()
{
    QTest::addColumn<QString>("mentrestant"); // run after composing
    QTest::addColumn<bool>("fallaConfirma");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("accounting commit fails") << "" << true << "08S01 Conexión perdida";
    QTest::newRow("bordereau stamped meanwhile")
        << "UPDATE Borders SET Traspassat = 'OTRO' WHERE idBorder = 2" << false
        << MissatgeTraspasConcurrent;
    QTest::newRow("entry stamped meanwhile")
        << "UPDATE MovimentsFinancers SET Traspassat = 'OTRO' WHERE CodiBanc = 2" << false
        << MissatgeTraspasConcurrent;
}

// Nothing of a run stays stamped when any part fails, and the accounting
// transaction is rolled back with it.
void TraspasComptableTest::allOrNothing()
{
    QFETCH(QString, mentrestant);
    QFETCH(bool, fallaConfirma);
    QFETCH(QString, missatge);
    ProvaTraspas p;
    creaBorderTraspas(p.c(), {1});
    creaBorderTraspas(p.c(), {2});
    creaLiniaBorderTraspas(p.c(), {1, 1});
    creaLiniaBorderTraspas(p.c(), {2, 2});
    creaApuntsCompanyies(p);
    const Traspas t = composaProva(p);
    if (!mentrestant.isEmpty()) p.executa(mentrestant);
    const QString abans = Segells(p.c());
    ServidorComptable servidor;
    servidor.fallaConfirma = fallaConfirma;
    const std::unique_ptr<ConnexioComptabilitat> compta = FabricaFalsa(servidor)();
    QVERIFY(compta->obre({}).ok());
    const Result<> r = SegellaTraspas(p.c(), *compta, t);
    QVERIFY(!r.ok());
    QCOMPARE(r.failure().message(), missatge);
    QCOMPARE(Segells(p.c()), abans);
    QCOMPARE(p.valor("SELECT count(*) FROM Borders WHERE Modificable = 0").toInt(), 0);
    QCOMPARE(servidor.confirmades, 0);
    QCOMPARE(servidor.desfetes, fallaConfirma ? 0 : 1);
}
