#include "SaldoCompanyiaTest.h"

#include "FallesProva.h"
#include "ImportProva.h"
#include "ProvaLiquidacions.h"
#include "ProvaMes.h"
#include "ProvaSaldos.h"
#include "documents/CompteAgrupat.h"
#include "documents/CompteFinancerCedent.h"
#include "documents/CompteFinancerReas.h"
#include "masters/frmCies.h"
#include "platform/Dialegs.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/SaldoCompanyia.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(QList<RegistreSaldo>)

namespace {

// What the window shows of a balance: the date, the four amounts, and which
// way the balance runs.
QStringList mostrat(QWidget& w)
{
    QStringList textos;
    for (const char* nom : {"lblCia", "lblDataSaldoAnt", "lblSaldoAnt", "lblSaldoTecnic",
                            "lblCobPag", "lblSaldoFinal", "lblSentitSaldo"})
        textos << textDe(w, nom);
    return textos;
}

// The cedent's and the reinsurers' statements of the bordereau's date, each
// made.
void extractesDelMes(ProvaSessio& p, qint64 idBorder)
{
    const Result<BorderActual> border = LlegeixBorderActual(p.c(), idBorder);
    QVERIFY(border);
    for (const DocumentsFets& fets : {GeneraCuentasFinancierasCedente(p.sessio, *border),
                                      GeneraCuentasFinancierasReas(p.sessio, *border)})
        QVERIFY2(fets.fallits().isEmpty() && !fets.escrits().isEmpty(),
                 qPrintable(fets.fallits().value(0).motiu));
}

// "company: previous technical collections final" of the cedent, the two
// reinsurers and the intermediary.
QStringList saldosDelMes(ProvaSessio& p)
{
    QStringList out;
    for (const auto& [codi, tipus] : {std::pair{"00001", "C"}, {"00003", "R"}, {"00006", "R"},
                                      {"00004", "B"}}) {
        const Result<SaldoCompanyia> s = CalculaSaldoCompanyia(p.c(), codi, tipus);
        if (!s) return {s.failure().message()};
        out << QString("%1: %2 %3 %4 %5")
                   .arg(codi, s->anterior.text(), s->tecnic.text(), s->cobramentsPagaments.text(),
                        s->final().text());
    }
    return out;
}

// The contracts of the months: placed 60/40 with 00003 and 00006, and
// 50/50 with both through the intermediary 00004.
const ContracteMes directe{Contracte, "INC", {{"00003", 60}, {"00006", 40}}};
const ContracteMes perDovrel{
    ContracteCurt, "INC", {{"00003", 50, "00004"}, {"00006", 50, "00004"}}};

// A session whose statements and grouped accounts are written from the
// program's templates into `docs`, with the reinsurer 00006 and the two
// contracts.
void preparaMesSaldos(ProvaLiquidacions& p, const QTemporaryDir& docs)
{
    p.sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    p.sessio.config.DocBase = docs.path() + '/';
    p.sessio.config.DocSaldosCedent = "Saldos/";
    p.sessio.config.DocCompteFinancer = "Comptes/";
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Pais) "
              "VALUES ('00006', 'R', 'Otra Re SE', 'OTRA RE', 'España')");
    creaContracteMes(p.c(), directe);
    creaContracteMes(p.c(), perDovrel);
}

// The balance records of a date, "company/second company: technical
// previous collections final", in the order of their codes.
QStringList registresDe(ProvaSessio& p, const QDate& data)
{
    QStringList out;
    for (QSqlQuery q = ConsultaProva(
             p.c(),
             "SELECT CodiCia, CodiCia2, SaldoTecnic, SaldoFinancerAnterior, TotalCobraments, "
             "SaldoFinancerFinal FROM SaldosFinancers WHERE DataSaldo = ? "
             "ORDER BY CodiCia, CodiCia2",
             {data});
         q.next();) {
        QStringList imports;
        for (int i = 2; i < 6; ++i)
            imports << Import::deValor(q.value(i)).value_or(Import::maxim()).text();
        out << q.value(0).toString() + '/' + q.value(1).toString() + ": " + imports.join(' ');
    }
    return out;
}

// What the database holds of the statements: every balance record and every
// settlement line's stamp.
QString estatSaldos(ProvaSessio& p)
{
    QStringList out;
    for (QSqlQuery q = ConsultaProva(p.c(), "SELECT CodiCia, CodiCia2, DataSaldo, "
                                            "SaldoFinancerFinal FROM SaldosFinancers "
                                            "ORDER BY DataSaldo, CodiCia, CodiCia2");
         q.next();)
        out << q.value(0).toString() + q.value(1).toString() + q.value(2).toString() +
                   q.value(3).toString();
    for (QSqlQuery q = ConsultaProva(p.c(), "SELECT CodiBanc, NumApunt, idMED, "
                                            "DataCartaSaldoFinancer FROM MovimentsFinancersDetall "
                                            "ORDER BY CodiBanc, NumApunt, idMED");
         q.next();)
        out << q.value(0).toString() + '/' + q.value(1).toString() + '/' + q.value(2).toString() +
                   '=' + q.value(3).toString();
    return out.join(' ');
}

// The grouped accounts of the bordereau's date, each as SaldoAgrupatMes.
QStringList agrupatsDe(ProvaSessio& p, qint64 idBorder)
{
    const Result<BorderActual> border = LlegeixBorderActual(p.c(), idBorder);
    if (!border) return {border.failure().message()};
    const DocumentsFets fets =
        GeneraCompteAgrupat(p.sessio, *border, [](const Question&) { return true; });
    QStringList out;
    for (const QString& cami : fets.escrits())
        out << SaldoAgrupatMes(cami);
    return out;
}

// The failure of the run of statements `genera` for the bordereau, none
// when it made them all.
QString refusExtractes(ProvaSessio& p, qint64 idBorder,
                       DocumentsFets (*genera)(Sessio&, const BorderActual&))
{
    const Result<BorderActual> border = LlegeixBorderActual(p.c(), idBorder);
    if (!border) return border.failure().message();
    const DocumentsFets fets = genera(p.sessio, *border);
    return fets.fallits().isEmpty() ? QString() : fets.fallits()[0].motiu;
}

} // namespace

void SaldoCompanyiaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

// The office of the worked example seen by each kind of company: the cedent
// through its bordereau headers, the reinsurer through its shares of the
// lines, a company of another kind with no technical balance at all.
void SaldoCompanyiaTest::workedExamples_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<Import>("anterior");
    QTest::addColumn<Import>("tecnic");
    QTest::addColumn<Import>("cobrat");
    QTest::addColumn<Import>("final");
    QTest::newRow("cedent") << "00001"
                            << "C" << imp("1000") << imp("250") << imp("180") << imp("1070");
    QTest::newRow("reinsurer") << "00003"
                               << "R" << imp("1000") << imp("-250") << imp("180") << imp("570");
    QTest::newRow("other kind") << "00005"
                                << "A" << imp("1000") << imp("0") << imp("0") << imp("1000");
}

void SaldoCompanyiaTest::workedExamples()
{
    QFETCH(QString, codi);
    QFETCH(QString, tipus);
    ProvaBorders p;
    creaOficinaExemple(p.c());
    // Only the latest record of the group counts, and only the company's own.
    creaSaldo(p.c(), {codi, QDate(2023, 12, 31), 700});
    creaSaldo(p.c(), {codi, QDate(2024, 1, 31), 1000});
    creaSaldo(p.c(), {"00002", QDate(2024, 2, 29), 5000});

    const Result<SaldoCompanyia> saldo = CalculaSaldoCompanyia(p.c(), codi, tipus);
    QVERIFY2(saldo, qPrintable(saldo ? QString() : saldo.failure().message()));
    QTEST(saldo->anterior, "anterior");
    QTEST(saldo->tecnic, "tecnic");
    QTEST(saldo->cobramentsPagaments, "cobrat");
    QTEST(saldo->final(), "final");
    QCOMPARE(saldo->data, QDate(2024, 1, 31));
}

// The cedent's groups in the worked example's office: the bordereaux and the
// settlement lines count once for their group, every one of a group without
// a balance record yet; the date is the latest of the groups', shown only
// after 1 January 1980.
void SaldoCompanyiaTest::groupsAndDates_data()
{
    QTest::addColumn<QList<RegistreSaldo>>("registres");
    QTest::addColumn<Import>("anterior");
    QTest::addColumn<Import>("tecnic");
    QTest::addColumn<Import>("cobrat");
    QTest::addColumn<QDate>("data"); // invalid: none shown

    const auto r = [](QDate data, double saldo, QString ram = "INC", QString dovrel = "") {
        return RegistreSaldo{"00001", data, saldo, ram, dovrel};
    };
    QTest::newRow("several groups")
        << QList{r({2024, 1, 31}, 1000), r({2024, 3, 31}, 500, "VID"),
                 r({2023, 6, 30}, 250, "INC", "00002")}
        << imp("1750") << imp("250") << imp("180") << QDate(2024, 3, 31);
    QTest::newRow("producer kept as one blank")
        << QList{r({2024, 1, 31}, 1000, "INC", " ")} << imp("1000") << imp("250") << imp("180")
        << QDate(2024, 1, 31);
    QTest::newRow("on 1 January 1980")
        << QList{r({1980, 1, 1}, 300)} << imp("300") << imp("250") << imp("180") << QDate();
    QTest::newRow("before 1980") << QList{r({1979, 12, 31}, 300)} << imp("300") << imp("250")
                                 << imp("180") << QDate();
    QTest::newRow("no records") << QList<RegistreSaldo>{} << imp("0") << imp("250") << imp("180")
                                << QDate();
}

void SaldoCompanyiaTest::groupsAndDates()
{
    QFETCH(QList<RegistreSaldo>, registres);
    QFETCH(QDate, data);
    ProvaBorders p;
    creaOficinaExemple(p.c());
    for (const RegistreSaldo& r : registres)
        creaSaldo(p.c(), r);

    const Result<SaldoCompanyia> saldo = CalculaSaldoCompanyia(p.c(), "00001", "C");
    QVERIFY2(saldo, qPrintable(saldo ? QString() : saldo.failure().message()));
    QTEST(saldo->anterior, "anterior");
    QTEST(saldo->tecnic, "tecnic");
    QTEST(saldo->cobramentsPagaments, "cobrat");
    QCOMPARE(saldo->teData(), data.isValid());
    if (data.isValid()) QCOMPARE(saldo->data, data);
}

// "Saldo" of the companies window shows the current company's figures and
// which way they run, and a company with neither records nor bordereaux
// shows four zeros and no date.
void SaldoCompanyiaTest::shownFromTheCompaniesWindow()
{
    ProvaBorders p;
    creaOficinaExemple(p.c());
    creaSaldo(p.c(), {"00001", QDate(2024, 1, 31), 1000});
    frmCies w(p.sessio);
    w.show();
    QCOMPARE(textDe(w, "txtFields_1"), "00001");

    QStringList vist;
    alObrirModal([&vist](QWidget* saldo) {
        QCOMPARE(saldo->objectName(), "frmSaldoCia");
        QCOMPARE(saldo->windowTitle(), "Resumen de saldos");
        vist = mostrat(*saldo);
        prem(*saldo, "cmbSortir");
    });
    prem(w, "bSaldo");
    const QString aFavorCedent = "Saldo positivo a nuestro favor; negativo, a favor de la cedente";
    QCOMPARE(vist, QStringList({"CEDENTE", "31/01/2024", "1.000,00 €", "250,00 €", "180,00 €",
                                "1.070,00 €", aFavorCedent}));

    // The next company's code and what its balance shows.
    const auto seguent = [&w] {
        prem(w, "cmbSeguent");
        QStringList vist{textDe(w, "txtFields_1")};
        alObrirModal([&vist](QWidget* saldo) {
            vist += mostrat(*saldo);
            prem(*saldo, "cmbSortir");
        });
        prem(w, "bSaldo");
        return vist;
    };
    QCOMPARE(seguent(), QStringList({"00002", "PRODUCTOR", "", "0,00 €", "0,00 €", "0,00 €",
                                     "0,00 €", aFavorCedent}));
    const QStringList reasseguradora = seguent();
    QCOMPARE(reasseguradora.first(), "00003");
    QCOMPARE(reasseguradora.last(),
             "Saldo positivo a nuestro favor; negativo, a favor del reasegurador");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

void SaldoCompanyiaTest::readsCutShortGiveNoBalance_data()
{
    QTest::addColumn<QString>("taula");
    QTest::addColumn<QString>("condicio");
    QTest::newRow("balance records") << "SaldosFinancers"
                                     << "DataSaldo > '2023-12-31'";
    QTest::newRow("bordereaux") << "Borders"
                                << "idBorder = 2";
    QTest::newRow("settlement lines") << "MovimentsFinancersDetall"
                                      << "1 = 1";
}

// Any of the balance's reads that stops half-way is the balance's failure,
// never a balance summed over the rows read before it.
void SaldoCompanyiaTest::readsCutShortGiveNoBalance()
{
    QFETCH(QString, taula);
    QFETCH(QString, condicio);
    ProvaBorders p;
    creaOficinaExemple(p.c());
    creaSaldo(p.c(), {"00001", QDate(2023, 12, 31), 700});
    creaSaldo(p.c(), {"00001", QDate(2024, 1, 31), 1000});
    TallaLecturaA(p.c(), taula, condicio, "Lectura tallada");
    const Result<SaldoCompanyia> saldo = CalculaSaldoCompanyia(p.c(), "00001", "C");
    QVERIFY(!saldo);
    QVERIFY2(saldo.failure().message().contains("Lectura tallada"),
             qPrintable(saldo.failure().message()));
}

// January: a premium, a return premium and a claim on a contract placed
// 60/40, a premium on one placed through an intermediary with both
// reinsurers behind it; a bordereau of premiums and one of claims, the
// premiums settled with everyone and the claim with the first reinsurer,
// all through the program's gathering and finalising, then the month's
// statements. February carries those balances: a premium and a claim more,
// the cedent's claim paid and the second reinsurer's collected late. Before
// and after February's statements each company shows what it owes (the
// cedent is owed, the reinsurer yet to pay its claim owes), every bordereau
// and line counted once.
void SaldoCompanyiaTest::whatEachCompanyOwesMonthByMonth()
{
    ProvaLiquidacions p;
    QTemporaryDir docs;
    preparaMesSaldos(p, docs);

    creaMovimentMes(p.c(), directe, {1, 10000});
    creaMovimentMes(p.c(), directe, {2, 1000, "P", true});
    creaMovimentMes(p.c(), directe, {3, 5000, "S", true});
    creaMovimentMes(p.c(), perDovrel, {4, 2000});
    const QDate gener(2024, 1, 31);
    fesBorderMes(p, {1, "P", "FQS", "INC", gener, "2024/1"});
    fesBorderMes(p, {2, "S", "FQS", "INC", gener, "2024/1"});
    fesLiquidacioMes(p, {1, QDate(2024, 1, 20), "C", "00001", Contracte, {1, 2}});
    fesLiquidacioMes(p, {2, QDate(2024, 1, 20), "C", "00001", ContracteCurt, {4}});
    fesLiquidacioMes(p, {3, QDate(2024, 1, 25), "R", "00003", Contracte, {1, 2, 3}});
    fesLiquidacioMes(p, {4, QDate(2024, 1, 25), "R", "00006", Contracte, {1, 2}});
    fesLiquidacioMes(p, {5, QDate(2024, 1, 26), "B", "00004", ContracteCurt, {4}});
    extractesDelMes(p, 1);
    QCOMPARE(saldosDelMes(p), QStringList({"00001: -5.000,00 0,00 0,00 -5.000,00",
                                           "00003: 0,00 0,00 0,00 0,00",
                                           "00006: 2.000,00 0,00 0,00 2.000,00",
                                           "00004: 0,00 0,00 0,00 0,00"}));

    const QDate febrer(2024, 2, 29);
    creaMovimentMes(p.c(), directe, {5, 2000, "P", false, QDate(2024, 2, 10)});
    creaMovimentMes(p.c(), perDovrel, {6, 1000, "S", true, QDate(2024, 2, 10)});
    fesBorderMes(p, {3, "P", "FQS", "INC", febrer, "2024/2"});
    fesBorderMes(p, {4, "S", "FQS", "INC", febrer, "2024/2"});
    fesLiquidacioMes(p, {6, QDate(2024, 2, 5), "C", "00001", Contracte, {3}});
    fesLiquidacioMes(p, {7, QDate(2024, 2, 10), "R", "00006", Contracte, {3}});
    QCOMPARE(saldosDelMes(p), QStringList({"00001: -5.000,00 600,00 -5.000,00 600,00",
                                           "00003: 0,00 -900,00 0,00 -900,00",
                                           "00006: 2.000,00 -600,00 2.000,00 -600,00",
                                           "00004: 0,00 1.000,00 0,00 1.000,00"}));
    extractesDelMes(p, 3);
    QCOMPARE(saldosDelMes(p), QStringList({"00001: 600,00 0,00 0,00 600,00",
                                           "00003: -900,00 0,00 0,00 -900,00",
                                           "00006: -600,00 0,00 0,00 -600,00",
                                           "00004: 1.000,00 0,00 0,00 1.000,00"}));
}

// May: premiums of 10.000,00 placed 60/40 with 00003 and 00006 and of
// 2.000,00 placed through the intermediary 00004 with both, on a bordereau
// of 31/05, the first collected from the cedent. Before any statement each
// company is shown at what it owes. June: a premium of 5.000,00 on a
// bordereau of 15/06 whose statements are not made, the May premium paid to
// 00003 on 10/06, a claim of 1.000,00 on a bordereau of 30/06: the statements
// of 30/06 are refused, naming the bordereau of 15/06, and write and stamp
// nothing. Made in order, every record, grouped account and summary holds
// what each company owes: the cedent 8.000 + 1.600 + 4.000 - 1.000 - 8.000
// paid, 00003 -4.500 - 2.250 + 600 + 4.500 paid, 00006 -3.000 - 1.500 +
// 400, the intermediary -1.500.
void SaldoCompanyiaTest::aDateLeftWithoutStatementsIsStatedFirst()
{
    ProvaLiquidacions p;
    QTemporaryDir docs;
    preparaMesSaldos(p, docs);
    creaMovimentMes(p.c(), directe, {1, 10000, "P", false, QDate(2024, 5, 2)});
    creaMovimentMes(p.c(), perDovrel, {2, 2000, "P", false, QDate(2024, 5, 2)});
    fesBorderMes(p, {1, "P", "FQS", "INC", QDate(2024, 5, 31), "2024/5"});
    fesLiquidacioMes(p, {1, QDate(2024, 5, 20), "C", "00001", Contracte, {1}});
    const QStringList maig{"00001: 0,00 9.600,00 8.000,00 1.600,00",
                           "00003: 0,00 -4.500,00 0,00 -4.500,00",
                           "00006: 0,00 -3.000,00 0,00 -3.000,00",
                           "00004: 0,00 -1.500,00 0,00 -1.500,00"};
    QCOMPARE(saldosDelMes(p), maig);
    extractesDelMes(p, 1);

    creaMovimentMes(p.c(), directe, {3, 5000, "P", false, QDate(2024, 6, 5)});
    creaMovimentMes(p.c(), directe, {4, 1000, "S", true, QDate(2024, 6, 20)});
    fesBorderMes(p, {2, "P", "FQS", "INC", QDate(2024, 6, 15), "2024/6"});
    fesLiquidacioMes(p, {2, QDate(2024, 6, 10), "R", "00003", Contracte, {1}});
    fesBorderMes(p, {3, "S", "FQS", "INC", QDate(2024, 6, 30), "2024/7"});
    const QStringList juny{"00001: 1.600,00 3.000,00 0,00 4.600,00",
                           "00003: -4.500,00 -1.650,00 -4.500,00 -1.650,00",
                           "00006: -3.000,00 -1.100,00 0,00 -4.100,00",
                           "00004: -1.500,00 0,00 0,00 -1.500,00"};
    QCOMPARE(saldosDelMes(p), juny);

    const QString abans = estatSaldos(p);
    const Result<BorderActual> finalDeMes = LlegeixBorderActual(p.c(), 3);
    QVERIFY(finalDeMes);
    const QString refus = "Faltan las cuentas financieras del bordereau 2024/6 de fecha "
                          "15/06/2024: deben generarse antes que las de esta fecha";
    for (const DocumentsFets& fets : {GeneraCuentasFinancierasCedente(p.sessio, *finalDeMes),
                                      GeneraCuentasFinancierasReas(p.sessio, *finalDeMes)}) {
        QCOMPARE(fets.escrits(), QStringList());
        QCOMPARE(fets.fallits().size(), 1);
        QCOMPARE(fets.fallits()[0].motiu, refus);
    }
    QCOMPARE(estatSaldos(p), abans);

    extractesDelMes(p, 2);
    extractesDelMes(p, 3);
    QCOMPARE(registresDe(p, QDate(2024, 6, 30)),
             QStringList({"00001/: -1.000,00 5.600,00 0,00 4.600,00",
                          "00003/: 600,00 -2.250,00 0,00 -1.650,00",
                          "00006/: 400,00 -4.500,00 0,00 -4.100,00"}));
    QCOMPARE(agrupatsDe(p, 3), QStringList({"Reaseguros AG: -1650.00", "Otra Re SE: -4100.00"}));
    const QStringList alDia{"00001: 4.600,00 0,00 0,00 4.600,00",
                            "00003: -1.650,00 0,00 0,00 -1.650,00",
                            "00006: -4.100,00 0,00 0,00 -4.100,00",
                            "00004: -1.500,00 0,00 0,00 -1.500,00"};
    QCOMPARE(saldosDelMes(p), alDia);
}

// A statement of a date is held back only by an earlier bordereau whose
// balance it would carry past: not for an account's first statement (the
// intermediary's, with no record yet), nor for an account with no lines on
// that bordereau (the reinsurers, when only shares placed through the
// intermediary stand on the bordereau of 15/06), nor by a bordereau older
// than the account's previous record (one of 10/06 finalised after the
// statements of 15/06).
void SaldoCompanyiaTest::onlyABalanceThatWouldBeLostHoldsAStatementBack()
{
    ProvaLiquidacions p;
    QTemporaryDir docs;
    preparaMesSaldos(p, docs);
    creaMovimentMes(p.c(), directe, {1, 10000, "P", false, QDate(2024, 5, 2)});
    fesBorderMes(p, {1, "P", "FQS", "INC", QDate(2024, 5, 31), "2024/5"});
    extractesDelMes(p, 1);
    creaMovimentMes(p.c(), perDovrel, {2, 2000, "P", false, QDate(2024, 6, 5)});
    fesBorderMes(p, {2, "P", "FQS", "INC", QDate(2024, 6, 15), "2024/6"});
    creaMovimentMes(p.c(), directe, {3, 5000, "P", false, QDate(2024, 6, 20)});
    fesBorderMes(p, {3, "P", "FQS", "INC", QDate(2024, 6, 30), "2024/7"});
    const QString refus = "Faltan las cuentas financieras del bordereau 2024/6 de fecha "
                          "15/06/2024: deben generarse antes que las de esta fecha";

    QCOMPARE(refusExtractes(p, 3, GeneraCuentasFinancierasReas), QString());
    QCOMPARE(refusExtractes(p, 3, GeneraCuentasFinancierasCedente), refus);
    QCOMPARE(refusExtractes(p, 2, GeneraCuentasFinancierasReas), QString());
    QCOMPARE(refusExtractes(p, 2, GeneraCuentasFinancierasCedente), QString());
    creaMovimentMes(p.c(), directe, {4, 1000, "P", false, QDate(2024, 6, 8)});
    fesBorderMes(p, {4, "P", "FQS", "INC", QDate(2024, 6, 10), "2024/8"});
    QCOMPARE(refusExtractes(p, 3, GeneraCuentasFinancierasCedente), QString());
}

// May, every movement settled by current account, where the cedent and the
// reinsurers settle the shares between themselves and only the brokerage
// passes through the office: a premium of 10.000,00 by the cedent's account,
// whose brokerage of 500 the cedent pays, less 50 on a return of 1.000,00;
// premiums of 5.000,00 and 2.000,00 by the reinsurers' accounts, whose
// brokerage each reinsurer (150, 100) and the intermediary (50 for each
// reinsurer behind it) pays; claims of 1.000,00 and 2.000,00 with no
// brokerage, on which nothing passes at all.
// Before the brokerages are collected each company is shown owing its own
// and nothing more; once they are, every statement, balance record, grouped
// account and the summary stand at nothing.
void SaldoCompanyiaTest::currentAccountsOweOnlyTheBrokerage()
{
    ProvaLiquidacions p;
    QTemporaryDir docs;
    preparaMesSaldos(p, docs);
    const QDate inici(2024, 5, 2);
    creaMovimentMes(p.c(), directe, {1, 10000, "P", false, inici, CompteCorrentCedent});
    creaMovimentMes(p.c(), directe, {2, 5000, "P", false, inici, CompteCorrentReasseguradora});
    creaMovimentMes(p.c(), perDovrel, {3, 2000, "P", false, inici, CompteCorrentReasseguradora});
    creaMovimentMes(p.c(), directe, {4, 1000, "S", true, inici, CompteCorrentCedent});
    creaMovimentMes(p.c(), perDovrel, {5, 2000, "S", true, inici, CompteCorrentReasseguradora});
    creaMovimentMes(p.c(), directe, {6, 1000, "P", true, inici, CompteCorrentCedent});
    const QDate maig(2024, 5, 31);
    fesBorderMes(p, {1, "P", "FQS", "INC", maig, "2024/5"});
    fesBorderMes(p, {2, "S", "FQS", "INC", maig, "2024/5"});
    QCOMPARE(saldosDelMes(p), QStringList({"00001: 0,00 450,00 0,00 450,00",
                                           "00003: 0,00 150,00 0,00 150,00",
                                           "00006: 0,00 100,00 0,00 100,00",
                                           "00004: 0,00 100,00 0,00 100,00"}));

    const QDate cobrament(2024, 5, 20);
    fesLiquidacioMes(p, {1, cobrament, "C", "00001", Contracte, {1, 6}, 1, 1, CompteCorrentCedent});
    for (const auto& [numero, tipusCia, codiCia, contracte, moviment] :
         {std::tuple{2, "R", "00003", Contracte, 2}, {3, "R", "00006", Contracte, 2},
          {4, "B", "00004", ContracteCurt, 3}}) {
        LiquidacioMes l{numero, cobrament, tipusCia, codiCia, contracte, {moviment}};
        l.tipusLiquidacio = CompteCorrentReasseguradora;
        fesLiquidacioMes(p, l);
    }
    extractesDelMes(p, 1);
    QCOMPARE(registresDe(p, maig), QStringList({"00001/: 450,00 0,00 450,00 0,00",
                                                "00003/: 150,00 0,00 150,00 0,00",
                                                "00004/00003: 50,00 0,00 50,00 0,00",
                                                "00004/00006: 50,00 0,00 50,00 0,00",
                                                "00006/: 100,00 0,00 100,00 0,00"}));
    QCOMPARE(agrupatsDe(p, 1),
             QStringList({"Reaseguros AG: 0.00", "Otra Re SE: 0.00", "Proveedor SL: 0.00"}));
    QCOMPARE(saldosDelMes(p), QStringList({"00001: 0,00 0,00 0,00 0,00",
                                           "00003: 0,00 0,00 0,00 0,00",
                                           "00006: 0,00 0,00 0,00 0,00",
                                           "00004: 0,00 0,00 0,00 0,00"}));
}
