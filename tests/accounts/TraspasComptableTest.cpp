#include "TraspasComptableTest.h"

#include "ImportProva.h"
#include "ProvaMesTraspas.h"
#include "accounts/ConfigCompta.h"
#include "accounts/TraspasComptable.h"
#include "settlements/LiniesLiquidacio.h"

#include <QMap>
#include <QTest>

namespace {

const PeriodeTraspas PeriodeProva{QDate(2024, 1, 1), QDate(2024, 5, 31), QDate(2024, 3, 31)};
const PeriodeTraspas PeriodeJuny{QDate(2024, 6, 1), QDate(2024, 6, 30), QDate(2024, 6, 30)};

ConfigCompta configTraspas()
{
    ConfigCompta cfg;
    cfg.Empresa = "ABC";
    cfg.CComis = "62300000";
    cfg.CIRPF = "47510000";
    return cfg;
}

// A settlement 1/5 of the sub-agent 7 on two shares.
void creaApuntSubAgent(ProvaTraspas& p)
{
    creaApunt(p.c(), {1, 5, "S", "7", 1, {}, 0, 85});
    creaLiniaSubAgent(p.c(), {1, 5}, {201, 60, 9});
    creaLiniaSubAgent(p.c(), {1, 5}, {202, 40, 6});
}

Traspas composaProva(ProvaTraspas& p, const PeriodeTraspas& periode = PeriodeProva)
{
    const Result<Traspas> t = ComposaTraspas(p.c(), configTraspas(), periode);
    if (!t) qFatal("%s", qPrintable(t.failure().message()));
    return *t;
}

// The run composed and stamped.
Traspas traspassa(ProvaTraspas& p, const PeriodeTraspas& periode)
{
    const Traspas t = composaProva(p, periode);
    ServidorComptable servidor;
    const std::unique_ptr<ConnexioComptabilitat> compta = FabricaFalsa(servidor)();
    if (!compta->obre({}) || !SegellaTraspas(p.c(), *compta, t)) qFatal("not stamped");
    return t;
}

// A journal posted into a ledger: each account's Debe less Haber, and what
// a journal must never show (an entry whose sides differ, a negative
// amount).
struct Llibre {
    QMap<QString, Import> saldos;
    QStringList faltes;

    void posa(const QList<LiniaAssentament>& linies)
    {
        Import entrada;
        const auto tanca = [&] {
            if (!entrada.esZero()) faltes << "entry out by " + entrada.textC();
        };
        for (const LiniaAssentament& l : linies) {
            if (l.primera) {
                tanca();
                entrada = Import();
            }
            if (l.import < Import()) faltes << "negative line of " + l.compte;
            const Import signat = l.deure ? l.import : -l.import;
            saldos[l.compte] += signat;
            entrada += signat;
        }
        tanca();
    }
    // The accounts whose balance is not zero, as "account=balance".
    QStringList oberts() const
    {
        QStringList out;
        for (auto i = saldos.cbegin(); i != saldos.cend(); ++i)
            if (!i.value().esZero()) out << i.key() + '=' + i.value().textC();
        return out;
    }
};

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
// bordereau and the period; a reinsurer's rows of both in one line with
// what it is owed, its brokerage beside it, and the cedent at Debe with
// what it owes: a premium's return and a claim are owed to it. A share
// placed through an intermediary and its brokerage are the intermediary's,
// and a movement with a producer is owed by the producer, in the same
// entry. Open, stamped and unjoined bordereaux stay out.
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
    creaLiniaBorderTraspas(p.c(), {1, 2, "00006", 300, 30, 0, 15});
    creaLiniaBorderTraspas(p.c(), {1, 8, "00006", -60, -6, -1, -3});
    creaLiniaBorderTraspas(p.c(), {2, 3, "00003", 50, 5, -1});
    creaLiniaBorderTraspas(p.c(), {3, 4, "00003", 200, 20});
    creaLiniaBorderTraspas(p.c(), {4, 5});
    creaLiniaBorderTraspas(p.c(), {5, 6});
    creaLiniaBorderTraspas(p.c(), {6, 7, "00099"});
    creaLiniaBorderTraspas(p.c(), {1, 9, "00003", 200, 20, 0, 10});
    p.executa("UPDATE MovimentsEconomics SET CodiDovrel = '00002' WHERE idMEC = 9");
    p.executa("UPDATE MovimentsEconomicsDesglos SET CodiDovrel = '00004' WHERE idMED = 9");

    const Traspas t = composaProva(p);
    QCOMPARE(Resum(t.linies), (QStringList{"+H 43000003 180 Saldo Tecnico a 31/12/2019",
                                           " D 43000001 180 Saldo Tecnico a 31/12/2019",
                                           "+H 43000003 45 Saldo Tecnico a 31/03/2024",
                                           " H 43000004 170 Saldo Tecnico a 31/03/2024",
                                           " H 70500004 10 Saldo Tecnico a 31/03/2024",
                                           " H 43000006 204 Saldo Tecnico a 31/03/2024",
                                           " H 70500006 12 Saldo Tecnico a 31/03/2024",
                                           " D 43000001 261 Saldo Tecnico a 31/03/2024",
                                           " D 43000002 180 Saldo Tecnico a 31/03/2024"}));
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

// What each entry of the month posts: the bordereaux' technical balance,
// then each settlement as the money it moved between the bank and the
// company, the total typed over the lines on the company's line (entries of
// another period, open or without lines left alone), then the sub-agent's
// commission and its payment.
void TraspasComptableTest::monthEntries()
{
    ProvaTraspas p;
    creaMesTraspas(p);
    creaApunt(p.c(), {2, 6, "C", "00001", 0});
    creaApunt(p.c(), {2, 7, "C", "00001", 1});
    const Traspas t = composaProva(p);
    QCOMPARE(Resum(t.linies),
             (QStringList{"+H 43000003 2880 Saldo Tecnico a 10/05/2024",
                          " H 70500003 270 Saldo Tecnico a 10/05/2024",
                          " H 43000006 1920 Saldo Tecnico a 10/05/2024",
                          " H 70500006 180 Saldo Tecnico a 10/05/2024",
                          " D 43000001 5250 Saldo Tecnico a 10/05/2024",
                          "+D 57200002 5260 ", " H 43000001 5260 ",
                          "+H 57200002 3780 ", " D 43000003 3780 ",
                          "+H 57200002 2520 ", " D 43000006 2520 ",
                          "+D 57200002 900 ", " H 43000003 900 ",
                          "+D 62300000 45 ", " H 41000007 38.25 ", " H 47510000 6.75 ",
                          "+H 57200001 38.25 ", " D 41000007 38.25 "}));
    QCOMPARE(t.borders, (QList<qint64>{1, 2}));
    QStringList apunts;
    for (const ClauApunt& a : t.apunts)
        apunts << QString("%1/%2").arg(a.CodiBanc).arg(a.NumApunt);
    QCOMPARE(apunts, (QStringList{"2/1", "2/2", "2/3", "2/4", "1/1"}));
}

void TraspasComptableTest::monthLedger_data()
{
    QTest::addColumn<QString>("productor");
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QStringList>("oberts");
    const QStringList comuns{"47510000=-6.75", "57200001=-38.25", "57200002=460", "62300000=45"};
    QTest::newRow("the cedent and the reinsurers")
        << "" << ""
        << QStringList{"43000001=-10"} + comuns + QStringList{"70500003=-270", "70500006=-180"};
    QTest::newRow("a producer and an intermediary")
        << "00002" << "00004"
        << QStringList{"43000002=-10"} + comuns + QStringList{"70500004=-270", "70500006=-180"};
}

// The month's journals, May's and then June's with the claim collected
// late, posted into a ledger: every entry balances, the banks hold what
// came in less what went out (5.260,00 + 900,00 + 600,00 - 3.780,00 -
// 2.520,00 in the account 2, the sub-agent's 38,25 out of the account 1),
// the office's brokerage is its income, on the account of whoever settles
// the share it was earned on, and every company and the sub-agent are left
// owing nothing, but for whoever settles the cedent's side, which paid
// 10,00 over what it owed. A producer settles the cedent's side, an
// intermediary the share placed through it.
void TraspasComptableTest::monthLedger()
{
    QFETCH(QString, productor);
    QFETCH(QString, dovrel);
    QFETCH(QStringList, oberts);
    ProvaTraspas p;
    creaMesTraspas(p, {productor, dovrel});
    Llibre llibre;
    llibre.posa(traspassa(p, PeriodeProva).linies);
    QCOMPARE(llibre.saldos.value("43000006"), imp("600"));
    llibre.posa(traspassa(p, PeriodeJuny).linies);
    QCOMPARE(llibre.faltes, QStringList());
    QCOMPARE(llibre.oberts(), oberts);
}

void TraspasComptableTest::currentAccountLedger_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("productor");
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QStringList>("companyies"); // kind and code
    QTest::addColumn<QString>("corretatge");     // 00003's share's brokerage account
    QTest::newRow("the cedent's")
        << int(CompteCorrentCedent) << "" << "" << QStringList{"C00001"} << "70500003";
    QTest::newRow("each reinsurer's") << int(CompteCorrentReasseguradora) << "" << ""
                                      << QStringList{"R00003", "R00006"} << "70500003";
    QTest::newRow("the producer's, a share placed through an intermediary")
        << int(CompteCorrentCedent) << "00002" << "00004" << QStringList{"D00002"} << "70500004";
    QTest::newRow("the intermediary's and the reinsurer's, with a producer")
        << int(CompteCorrentReasseguradora) << "00002" << "00004"
        << QStringList{"B00004", "R00006"} << "70500004";
}

// A premium of a contract settled by current account, the cedent's side
// paying the reinsurers' directly and the office collecting only its
// brokerage, from the cedent's side or from each reinsurer's, and a claim
// the reinsurers' side pays the cedent's directly, with no brokerage and so
// no settlement line: posted into a ledger with their bordereaux, the bank
// holds the brokerage collected, which is the office's income, and no
// company owes anything, a producer or an intermediary standing for the
// side or the share it settles. The claims bordereau, none of whose shares
// is posted, is transferred all the same.
void TraspasComptableTest::currentAccountLedger()
{
    QFETCH(int, tipus);
    QFETCH(QString, productor);
    QFETCH(QString, dovrel);
    QFETCH(QStringList, companyies);
    QFETCH(QString, corretatge);
    ProvaTraspas p;
    const ContracteMes k = contracteTraspas({productor, dovrel});
    creaContracteMes(p.c(), k);
    creaMovimentMes(p.c(), k,
                    {.id = 1, .total = 10000, .inici = IniciTraspas, .tipusLiquidacio = tipus});
    creaMovimentMes(p.c(), k, {2, 1000, "S", true, IniciTraspas, tipus});
    fesBorderMes(p, borderTraspas(1, "P", productor));
    fesBorderMes(p, borderTraspas(2, "S", productor));
    int numero = 0;
    for (const QString& companyia : companyies)
        fesLiquidacioMes(p, apuntTraspas(++numero, companyia.left(1), companyia.mid(1), {}, tipus));
    const Traspas t = composaProva(p);
    Llibre llibre;
    llibre.posa(t.linies);
    QCOMPARE(llibre.faltes, QStringList());
    QCOMPARE(llibre.oberts(), (QStringList{"57200002=500", corretatge + "=-300", "70500006=-200"}));
    QCOMPARE(t.borders, (QList<qint64>{1, 2}));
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
    Llibre llibre;
    llibre.posa(composaProva(p).linies);
    QCOMPARE(llibre.oberts(), (QStringList{"47510000=-9", "57200001=-51", "62300000=60"}));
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
    creaMesTraspas(p);
    p.executa(canvi + "999999999999999");
    const Result<Traspas> t = ComposaTraspas(p.c(), configTraspas(), PeriodeProva);
    QVERIFY(!t);
    QCOMPARE(t.failure().message(), "Desbordamiento: el importe está fuera de límites");
}

void TraspasComptableTest::commissionWithoutAccount_data()
{
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QString>("companyia");
    QTest::newRow("the reinsurer's") << " " << "00006";
    QTest::newRow("the intermediary's") << "00004" << "00004";
}

// A brokerage whose company has no ledger account for it stops the run
// before it shows a line: the reinsurer's, or the intermediary's when the
// share is placed through one.
void TraspasComptableTest::commissionWithoutAccount()
{
    QFETCH(QString, dovrel);
    QFETCH(QString, companyia);
    ProvaTraspas p;
    creaBorderTraspas(p.c(), {1});
    creaLiniaBorderTraspas(p.c(), {1, 1});
    creaLiniaBorderTraspas(p.c(), {1, 2, "00006", 300, 30, 0, 15});
    p.executa("UPDATE MovimentsEconomicsDesglos SET CodiDovrel = ? WHERE idMED = 2", {dovrel});
    p.executa("UPDATE Companyies SET CompteComptableCorretatge = NULL WHERE CodiCompanyia = ?",
              {companyia});
    QStringList vistes;
    const Result<Traspas> t = ComposaTraspas(
        p.c(), configTraspas(), PeriodeProva,
        [&vistes](const LiniaAssentament& l) { vistes << l.compte; });
    QVERIFY(!t.ok());
    QCOMPARE(t.failure().message(), QString("Es necesario asignar una cuenta contable de "
                                            "corretaje a la compañía %1 antes de traspasar a "
                                            "contabilidad general")
                                        .arg(companyia));
    QCOMPARE(vistes, QStringList());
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
// transaction is rolled back with it: the month's bordereaux and entries,
// and a finalised bordereau 3 still modifiable.
void TraspasComptableTest::allOrNothing()
{
    QFETCH(QString, mentrestant);
    QFETCH(bool, fallaConfirma);
    QFETCH(QString, missatge);
    ProvaTraspas p;
    creaMesTraspas(p);
    creaBorderTraspas(p.c(), {3});
    creaLiniaBorderTraspas(p.c(), {3, 9});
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
    QCOMPARE(p.valor("SELECT Modificable FROM Borders WHERE idBorder = 3").toInt(), 1);
    QCOMPARE(servidor.confirmades, 0);
    QCOMPARE(servidor.desfetes, fallaConfirma ? 0 : 1);
}
