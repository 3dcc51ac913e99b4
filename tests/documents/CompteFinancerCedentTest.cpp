#include "CompteFinancerCedentTest.h"

#include "LibreOfficeProva.h"
#include "ProvaDocuments.h"
#include "ProvaExtractes.h"
#include "documents/CompteFinancerCedent.h"
#include "documents/frmImpressionsBorder.h"
#include "documents/SaldosFinancers.h"
#include "settlements/SaldoCompanyia.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

const QString NomExtracte = "CuentasFinancierasCedente_NORTE.FQS.12.20060331.docx";
const QString ContracteProductor = "MAD-12/0000002/05/01-FQS";

// The cedent's statement of the name under the statements' folder.
QString fitxerCedent(const ProvaExtracte& p, const QString& nom = NomExtracte)
{
    return p.fitxer("Saldos", nom);
}

void posaImportsCedent(ProvaSessio& p, int idMED, double import, double comisio)
{
    p.executa("UPDATE BordersMoviments SET ImportBorder = ?, RetencioCedent = ? WHERE idMED = ?",
              {import, comisio, idMED});
}

// A premiums bordereau (1) whose line is 1.000,00 less a commission of
// 150,00 and a claims bordereau (2) whose line is 400,00, both of the cedent
// without producer on 31/03/2006: a technical balance of 450,00.
void creaBordersExtracte(ProvaSessio& p)
{
    creaBorderProva(p.c(), {1, QString("")});
    creaBorderProva(p.c(), {2, QString(""), DataExtracte, "S"});
    creaLiniaProva(p.c(), {1, 1});
    creaLiniaProva(p.c(), {2, 2, "MAD-12/0000001/05/01-FQS", "00003", " ", 2005, "S"});
    posaImportsCedent(p, 1, 1000, 150);
    posaImportsCedent(p, 2, 400, 0);
}

// The two bordereaux and the settlement entry 1 of 90,00 net (100,00 less
// 10,00), finalised on 15/03/2006.
struct ProvaExtracteCobrat : ProvaExtracte {
    ProvaExtracteCobrat()
    {
        creaBordersExtracte(*this);
        creaCobrament(*this, {1});
    }
};

// A record of an account of the cedent's, FQS, branch 12.
void creaSaldoCedent(ProvaSessio& p, const QDate& data, double final,
                     const QString& codiCia2 = QStringLiteral(""))
{
    p.executa("INSERT INTO SaldosFinancers (CodiCedent, CodiDovrel, Tipus, CodiRam, CodiCia, "
              "CodiCia2, DataSaldo, SaldoFinancerFinal) "
              "VALUES ('00001', '', 'FQS', '12', '00001', ?, ?, ?)",
              {codiCia2, data, final});
}

QStringList registresCedent(ProvaSessio& p)
{
    return registresSaldo(p, "00001");
}

QList<DocumentFet> generaExtracte(ProvaSessio& p, Notices& avisos,
                                  const BorderActual& b = BorderProvaActual())
{
    return documentsDe(GeneraCuentasFinancierasCedente(p.sessio, b), avisos);
}

using Estat = DocumentFet::Estat;

} // namespace

void CompteFinancerCedentTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CompteFinancerCedentTest::previousBalanceIsTheLatestEarlier_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("anterior");
    QTest::newRow("not its own date nor a later one") << DataExtracte << "70,00";
    QTest::newRow("between two records") << QDate(2006, 1, 15) << "999,00";
    QTest::newRow("first statement") << QDate(2005, 12, 31) << "0,00";
    QTest::newRow("after every record") << QDate(2006, 7, 31) << "5.000,00";
}

// The records of the account around the date, and one of another account
// (the same cedent for a reinsurer behind it) that falls in between.
void CompteFinancerCedentTest::previousBalanceIsTheLatestEarlier()
{
    QFETCH(QDate, data);
    QFETCH(QString, anterior);
    ProvaExtracte p;
    creaSaldoCedent(p, QDate(2005, 12, 31), 999);
    creaSaldoCedent(p, QDate(2006, 1, 31), 70);
    creaSaldoCedent(p, DataExtracte, 123);
    creaSaldoCedent(p, QDate(2006, 6, 30), 5000);
    creaSaldoCedent(p, QDate(2006, 2, 28), 888, "00003");
    const Result<Import> llegit =
        LlegeixSaldoAnterior(p.c(), CompteCedent(BorderProvaActual()), data);
    QVERIFY(llegit);
    QCOMPARE(llegit->text(), anterior);
}

// Premiums less claims, the previous record's balance, and the lines
// counted: collections and payments alike (a payment's amounts are stored
// negative), one stamped with this date already. Not counted: a line stamped
// with another date, of an open entry, entered after the date, or settled
// with the producer.
void CompteFinancerCedentTest::statementRollsTheBalanceForward()
{
    ProvaExtracte p;
    creaBordersExtracte(p);
    creaSaldoCedent(p, QDate(2006, 1, 31), 70);
    creaSaldoCedent(p, QDate(2006, 6, 30), 5000);
    creaCobrament(p, {1});
    creaCobrament(p, {2, -40, -10});
    creaCobrament(p, {3, 100, 0, QDate(2006, 1, 31)});
    creaCobrament(p, {.numero = 4, .finalitzat = false});
    creaCobrament(p, {.numero = 5, .data = QDate(2006, 4, 15)});
    creaCobrament(p, {.numero = 6, .tipusCia = "D"});
    creaCobrament(p, {7, 50, 0, DataExtracte});
    Notices avisos;
    const QList<DocumentFet> fets = generaExtracte(p, avisos);
    QCOMPARE(fets.size(), 1);
    QCOMPARE(fets[0].fitxer, fitxerCedent(p));
    QVERIFY2(fets[0].estat == Estat::Escrit, qPrintable(fets[0].motiu));
    QVERIFY(avisos.isEmpty());
    QCOMPARE(registresCedent(p), QStringList({"[|] 31/01/2006: 0,00 0,00 0,00 70,00",
                                              "[|] 31/03/2006: 450,00 70,00 110,00 410,00",
                                              "[|] 30/06/2006: 0,00 0,00 0,00 5.000,00"}));
    QCOMPARE(segells(p),
             QStringList({"1:31/03", "2:31/03", "3:31/01", "4:-", "5:-", "6:-", "7:31/03"}));
    const QStringList text = paragrafsDocument(fets[0].fitxer);
    for (const char* valor :
         {"Norte Seguros SA", "Madrid, 01-jun-24", "2005/4", "Reaseguro Facultativo Proporcional",
          "Facultative Proportional Reinsurance", "Incendios", "Fire", "450,00 €", "70,00 €",
          "110,00 €", "410,00 €"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), valor);
}

// The second run finds the document made and keeps it with the record and
// stamps it states: the line finalised since is left for a statement that
// states it.
void CompteFinancerCedentTest::rerunRewritesOneRecord()
{
    ProvaExtracteCobrat p;
    Notices avisos;
    QVERIFY(generaExtracte(p, avisos)[0].estat == Estat::Escrit);
    creaCobrament(p, {2, 100, 0, {}, "C", QDate(2006, 3, 20)});
    const QList<DocumentFet> fets = generaExtracte(p, avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == Estat::Omes);
    QCOMPARE(avisos, Notices({{Notice::Kind::Information, "El documento ya existe"}}));
    QCOMPARE(registresCedent(p), QStringList{"[|] 31/03/2006: 450,00 0,00 90,00 360,00"});
    QCOMPARE(segells(p), QStringList({"1:31/03", "2:-"}));
}

// Amounts add up in fixed point: no drift is carried into the record, and
// the zeros show as a blank.
void CompteFinancerCedentTest::centsAddUpExactly()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    creaLiniaProva(p.c(), {1, 1});
    posaImportsCedent(p, 1, 0.3, 0);
    creaCobrament(p, {1, 0.1, 0});
    creaCobrament(p, {2, 0.2, 0});
    Notices avisos;
    const QList<DocumentFet> fets = generaExtracte(p, avisos);
    QVERIFY(fets[0].estat == Estat::Escrit);
    QCOMPARE(Import::deValor(p.valor("SELECT SaldoFinancerFinal FROM SaldosFinancers")),
             std::optional(Import{}));
    const QStringList text = paragrafsDocument(fets[0].fitxer);
    QVERIFY(text.contains("0,30 €"));
    QVERIFY(!text.contains("0,00 €"));
}

// Two bordereaux of the cedent, type, branch and date, the second of the
// producer whose contract it is: two accounts, two records and two
// documents, the producer's addressed to it.
void CompteFinancerCedentTest::addressedToTheProducerElseTheCedent()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    creaBorderProva(p.c(), {3, QString("00002")});
    creaLiniaProva(p.c(), {1, 1});
    creaLiniaProva(p.c(), {3, 3, ContracteProductor});
    p.executa("UPDATE CapcaComu SET CodiDovrel = '00002', ContacteDovrel = 'Ana Ruiz' "
              "WHERE Codi = ?",
              {ContracteProductor});
    p.executa("UPDATE MovimentsEconomics SET CodiDovrel = '00002' WHERE Codi = ?",
              {ContracteProductor});
    creaCobrament(p, {1});
    creaCobrament(p, {.numero = 2, .import = 30, .retencio = 0, .idMED = 3});
    BorderActual ambProductor = BorderProvaActual();
    ambProductor.CodiDovrel = "00002";
    Notices avisos;
    const QList<DocumentFet> cedent = generaExtracte(p, avisos);
    const QList<DocumentFet> productor = generaExtracte(p, avisos, ambProductor);
    QVERIFY(avisos.isEmpty());
    QCOMPARE(cedent[0].fitxer, fitxerCedent(p));
    QCOMPARE(productor[0].fitxer,
             fitxerCedent(p, "CuentasFinancierasCedente_NORTE.MEDIA.FQS.12.20060331.docx"));
    QVERIFY(productor[0].estat == Estat::Escrit);
    QCOMPARE(registresCedent(p), QStringList({"[|] 31/03/2006: 25,00 0,00 90,00 -65,00",
                                              "[00002|] 31/03/2006: 25,00 0,00 30,00 -5,00"}));
    const QStringList aCedent = paragrafsDocument(cedent[0].fitxer);
    QVERIFY(aCedent.contains("Norte Seguros SA"));
    const QStringList aProductor = paragrafsDocument(productor[0].fitxer);
    QVERIFY(aProductor.contains("Media Brokers Ltd"));
    QVERIFY(aProductor.contains("Att. Ana Ruiz"));
    const Result<QStringList> trobats =
        DocumentsBorder(p.sessio, BorderProvaActual(), TipusDocumentsBordereaux()[3]);
    QVERIFY(trobats);
    QCOMPARE(*trobats, QStringList({cedent[0].fitxer, productor[0].fitxer}));
}

// A template that cannot be merged: the document is not made, and neither
// the stamps nor the record it would have stated stay.
void CompteFinancerCedentTest::failedMergeLeavesNoStampNorRecord()
{
    ProvaExtracteCobrat p;
    QTemporaryDir sensePlantilles;
    p.sessio.CamiPrograma = sensePlantilles.path();
    Notices avisos;
    const QList<DocumentFet> fets = generaExtracte(p, avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == Estat::Fallit);
    QCOMPARE(fets[0].fitxer, fitxerCedent(p));
    QVERIFY(!fets[0].motiu.isEmpty());
    QVERIFY(!QFile::exists(fitxerCedent(p)));
    QVERIFY(registresCedent(p).isEmpty());
    QCOMPARE(segells(p), QStringList{"1:-"});
}

void CompteFinancerCedentTest::amountThatDoesNotFitMakesNothing_data()
{
    QTest::addColumn<QString>("sentencia");
    QTest::newRow("a bordereau line's")
        << "UPDATE BordersMoviments SET ImportBorder = 999999999999999 WHERE idMED = 2";
    QTest::newRow("a settlement line's")
        << "UPDATE MovimentsFinancersDetall SET Retencio = 999999999999999";
    QTest::newRow("the previous balance")
        << "INSERT INTO SaldosFinancers (CodiCedent, CodiDovrel, Tipus, CodiRam, CodiCia, CodiCia2,"
           " DataSaldo, SaldoFinancerFinal) VALUES ('00001', '', 'FQS', '12', '00001', '',"
           " '2006-01-31', 999999999999999)";
}

// A stored amount that cannot be read is the statement's failure, never a
// zero in its balance: no document, no stamp, no record of the date.
void CompteFinancerCedentTest::amountThatDoesNotFitMakesNothing()
{
    QFETCH(QString, sentencia);
    ProvaExtracteCobrat p;
    p.executa(sentencia);
    Notices avisos;
    const QList<DocumentFet> fets = generaExtracte(p, avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == Estat::Fallit);
    QCOMPARE(fets[0].motiu, QString::fromUtf8("Desbordamiento: el importe está fuera de límites"));
    QVERIFY(!QFile::exists(fitxerCedent(p)));
    QVERIFY(!registresCedent(p).join('\n').contains("31/03/2006"));
    QCOMPARE(segells(p), QStringList{"1:-"});
}

// A document already there, which this run did not write: left alone, and
// neither record nor stamp without a document of this run that states them.
void CompteFinancerCedentTest::existingDocumentWritesNoBalance()
{
    ProvaExtracteCobrat p;
    creaDocumentsBuits(p.docs, {"Saldos/" + NomExtracte});
    Notices avisos;
    const QList<DocumentFet> fets = generaExtracte(p, avisos);
    QVERIFY(fets[0].estat == Estat::Omes);
    QCOMPARE(avisos, Notices({{Notice::Kind::Information, "El documento ya existe"}}));
    QCOMPARE(QFileInfo(fitxerCedent(p)).size(), 0);
    QVERIFY(registresCedent(p).isEmpty());
    QCOMPARE(segells(p), QStringList{"1:-"});
}

// A statement of 31/03 has read its lines when another session's statement
// of 30/04 stamps one of them: the line counts in the one that stamped it.
void CompteFinancerCedentTest::statementsOfTwoDatesCountALineOnce()
{
    ProvaExtracteCobrat p;
    creaCobrament(p, {2, 20, 0});
    const CompteSaldo compte = CompteCedent(BorderProvaActual());
    Connexio& primera = p.sessio.connexio();
    const Result<QList<LiniaCobrament>> llegides = LiniesCobrament(primera, compte, DataExtracte);
    QVERIFY(llegides);
    QCOMPARE(llegides->size(), 2);
    const std::unique_ptr<Connexio> altra = p.db.altra();
    {
        Transaccio tx(*altra);
        const Result<Import> cobrat = CalculaCobraments(*altra, compte, QDate(2006, 4, 30));
        QVERIFY(cobrat);
        QCOMPARE(cobrat->text(), "110,00");
        QVERIFY(tx.confirma());
    }
    Transaccio tx(primera);
    const Result<Import> cobrat = SegellaCobraments(primera, *llegides, DataExtracte);
    QVERIFY(cobrat);
    QCOMPARE(*cobrat, Import{});
    QVERIFY(tx.confirma());
    QCOMPARE(segells(p), QStringList({"1:30/04", "2:30/04"}));
    Notices avisos;
    QVERIFY(generaExtracte(p, avisos)[0].estat == Estat::Escrit);
    QCOMPARE(registresCedent(p), QStringList{"[|] 31/03/2006: 450,00 0,00 0,00 450,00"});
}

// Two users record the balances of one account for two dates at once: the
// later record starts from the earlier one, which the first user has written
// but not yet committed when the second begins.
void CompteFinancerCedentTest::twoUsersRollOneAccountInTurn()
{
    ProvaExtracte p;
    const CompteSaldo compte = CompteCedent(BorderProvaActual());
    Connexio& primer = p.c();
    Transaccio tx(primer);
    QVERIFY(tx.ok());
    QVERIFY(RodaSaldo(primer, compte, QDate(2006, 3, 31), *Import::llegeix("100")));
    std::atomic<bool> acabat = false;
    Result<ImportsSaldo> segon = Failure("no ha corregut");
    std::thread altre([&] {
        const Result<std::unique_ptr<Connexio>> c = Connexio::obre(p.db.parametres());
        if (c) {
            Transaccio seu(**c);
            segon = RodaSaldo(**c, compte, QDate(2006, 6, 30), *Import::llegeix("50"));
            if (segon)
                if (Result<> fet = seu.confirma(); !fet) segon = fet.failure();
        } else {
            segon = c.failure();
        }
        acabat = true;
    });
    // Until the second user waits for the first (PostgreSQL tells a lock
    // not granted on this database), or is done without waiting.
    Connexio& tercer = p.sessio.connexio();
    const QString esperant = "SELECT count(*) FROM pg_locks WHERE NOT granted AND database = "
                             "(SELECT oid FROM pg_database WHERE datname = current_database())";
    for (int i = 0; i < 1000 && !acabat; ++i) {
        if (tercer.motor() == Motor::PostgreSQL ? ValorProva(tercer, esperant).toInt() > 0
                                                : i >= 20)
            break;
        QTest::qWait(10);
    }
    QVERIFY(tx.confirma());
    altre.join();
    QVERIFY2(segon, qPrintable(segon ? QString() : segon.failure().message()));
    QCOMPARE(segon->SaldoFinancerAnterior.text(), "100,00");
}

// Bordereaux whose lines reach no contract: nothing to state, nothing written.
void CompteFinancerCedentTest::noLinesWritesNothing()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    creaLiniaProva(p.c(), {1, 1});
    creaCobrament(p, {1});
    p.executa("DELETE FROM BordersMoviments");
    Notices avisos;
    QVERIFY(generaExtracte(p, avisos).isEmpty());
    QCOMPARE(avisos,
             Notices({{Notice::Kind::Information, "No hay datos para generar el documento"}}));
    QVERIFY(registresCedent(p).isEmpty());
    QCOMPARE(segells(p), QStringList{"1:-"});
}

// The company's balance starts from the record the statement wrote, and
// the lines it stamped are no longer pending.
void CompteFinancerCedentTest::balanceSummaryReadsTheRecord()
{
    ProvaExtracteCobrat p;
    Notices avisos;
    QVERIFY(generaExtracte(p, avisos)[0].estat == Estat::Escrit);
    const Result<SaldoCompanyia> saldo = CalculaSaldoCompanyia(p.c(), "00001", "C");
    QVERIFY(saldo);
    QCOMPARE(saldo->anterior.text(), "360,00");
    QCOMPARE(saldo->cobramentsPagaments, Import{});
    QCOMPARE(saldo->data, DataExtracte);
}

// "Crear el documento" on the option of the cedent's statement, twice; the
// document as the office will open it.
void CompteFinancerCedentTest::madeFromTheWindowAndReadByLibreOffice()
{
    ProvaExtracteCobrat p;
    BorderActual b = BorderProvaActual();
    b.Finalitzat = true;
    const auto w = obreImpressionsBorder(p, b);
    prem(*w, "optFields_3");
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    QVERIFY(QFile::exists(fitxerCedent(p)));
    p.dialegs.missatges.clear();
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList({"El documento ya existe", "Proceso finalizado"}));
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(fitxerCedent(p), p.docs.path(), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QVERIFY2(text.contains("360,00 €"), qPrintable(text));
    QVERIFY(text.contains("Norte Seguros SA"));
}
