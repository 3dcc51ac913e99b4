#include "SaldoCompanyiaTest.h"

#include "FallesProva.h"
#include "ImportProva.h"
#include "ProvaSaldos.h"
#include "masters/frmCies.h"
#include "platform/Dialegs.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/SaldoCompanyia.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<RegistreSaldo>)

namespace {

// What the window shows of a balance: the date, then the four amounts.
QStringList mostrat(QWidget& w)
{
    QStringList textos;
    for (const char* nom : {"lblCia", "lblDataSaldoAnt", "lblSaldoAnt", "lblSaldoTecnic",
                            "lblCobPag", "lblSaldoFinal"})
        textos << textDe(w, nom);
    return textos;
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
// settlement lines count once for their group, and only when the group has
// a balance record; the date is the latest of the groups', shown only after
// 1 January 1980.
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
    QTest::newRow("no records") << QList<RegistreSaldo>{} << imp("0") << imp("0") << imp("0")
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

// "Saldo" of the companies window shows the current company's figures, and
// a company without records shows four zeros and no date.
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
    QCOMPARE(vist, QStringList({"CEDENTE", "31/01/2024", "1.000,00 €", "250,00 €", "180,00 €",
                                "1.070,00 €"}));

    prem(w, "cmbSeguent");
    QCOMPARE(textDe(w, "txtFields_1"), "00002");
    alObrirModal([&vist](QWidget* saldo) {
        vist = mostrat(*saldo);
        prem(*saldo, "cmbSortir");
    });
    prem(w, "bSaldo");
    QCOMPARE(vist, QStringList({"PRODUCTOR", "", "0,00 €", "0,00 €", "0,00 €", "0,00 €"}));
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
