#include "SaldosCompteCorrentTest.h"

#include "ProvaDocuments.h"
#include "ProvaExtractes.h"
#include "ProvaMes.h"
#include "documents/CompteAgrupat.h"
#include "documents/CompteFinancerCedent.h"
#include "documents/CompteFinancerReas.h"
#include "documents/DocumentsBorder.h"
#include "settlements/LiniesLiquidacio.h"

#include <QFileInfo>
#include <QTest>

namespace {

// A movement of 10.000,00 or a claim of 1.000,00 of the contract placed 60 %
// with SURRE directly and 40 % with OTRA RE through MEDIA, the cedent's
// commission 20 % and the reinsurers' 25 %: a brokerage of 5 % of each
// share. Its bordereau of 31/03/2006, gathered, verified and finalised,
// then what passes through the office settled on 15/03/2006 with the
// company that pays it.
struct CasCompteCorrent {
    int tipusLiquidacio;
    QString tipusBorder;
    QString productor;
    QList<std::pair<QString, QString>> liquidacions; // (TipusCia, CodiCia)
};

const QString ContracteCompteCorrent = "MAD-12/0000001/05/01-FQS";

void preparaCas(ProvaExtracte& p, const CasCompteCorrent& cas)
{
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00005', 'D', 'Productora SL', 'PRODUCTORA')");
    const ContracteMes k{.codi = ContracteCompteCorrent,
                         .ram = "12",
                         .colocacio = {{"00003", 60}, {"00004", 40, "00002"}},
                         .productor = cas.productor};
    creaContracteMes(p.c(), k);
    const bool primes = cas.tipusBorder == "P";
    creaMovimentMes(p.c(), k,
                    {1, primes ? 10000.0 : 1000.0, cas.tipusBorder, !primes, QDate(2006, 3, 1),
                     cas.tipusLiquidacio});
    fesBorderMes(p, {1, cas.tipusBorder, "FQS", "12", DataExtracte, "2005/4", "00001",
                     cas.productor});
    int numero = 0;
    for (const auto& [tipusCia, codiCia] : cas.liquidacions)
        fesLiquidacioMes(p, {.numero = ++numero,
                             .data = QDate(2006, 3, 15),
                             .tipusCia = tipusCia,
                             .codiCia = codiCia,
                             .contracte = ContracteCompteCorrent,
                             .moviments = {1},
                             .tipusLiquidacio = cas.tipusLiquidacio});
}

// The template of each document written and the amounts it shows, in its
// order: a zero shows as a blank, so not at all.
QStringList importsDocuments(const DocumentsFets& fets)
{
    QStringList out;
    for (const QString& cami : fets.escrits()) {
        QStringList imports;
        for (const QString& paragraf : paragrafsDocument(cami))
            if (paragraf.endsWith(QString::fromUtf8(" €"))) imports << paragraf;
        out << (QStringList{QFileInfo(cami).completeBaseName().section('_', 0, 0)} + imports)
                   .join(' ');
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(CasCompteCorrent)

void SaldosCompteCorrentTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void SaldosCompteCorrentTest::onlyTheBrokerageIsOwed_data()
{
    QTest::addColumn<CasCompteCorrent>("cas");
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QStringList>("registres");
    QTest::addColumn<QStringList>("agrupats");
    const QStringList agrupats{"Sur Re AG: 0.00", "Media Brokers Ltd: 0.00"};
    QTest::newRow("premium by the cedent's account")
        << CasCompteCorrent{CompteCorrentCedent, "P", "", {{"C", "00001"}}}
        << QStringList{"CuentasFinancierasCedente 500,00 € 500,00 €", "CuentasFinancierasReas",
                       "CuentasFinancierasRea2"}
        << QStringList{"00001 [|] 31/03/2006: 500,00 0,00 500,00 0,00",
                       "00003 [|] 31/03/2006: 0,00 0,00 0,00 0,00",
                       "00002 [|00004] 31/03/2006: 0,00 0,00 0,00 0,00"}
        << agrupats;
    QTest::newRow("premium by the reinsurers' account")
        << CasCompteCorrent{CompteCorrentReasseguradora, "P", "", {{"R", "00003"}, {"B", "00002"}}}
        << QStringList{"CuentasFinancierasCedente", "CuentasFinancierasReas 300,00 € 300,00 €",
                       "CuentasFinancierasRea2 200,00 € 200,00 €"}
        << QStringList{"00001 [|] 31/03/2006: 0,00 0,00 0,00 0,00",
                       "00003 [|] 31/03/2006: 300,00 0,00 300,00 0,00",
                       "00002 [|00004] 31/03/2006: 200,00 0,00 200,00 0,00"}
        << agrupats;
    const QStringList documentsSinistre{"CuentasFinancierasCedente", "CuentasFinancierasReas",
                                        "CuentasFinancierasRea2"};
    QTest::newRow("claim by the cedent's account")
        << CasCompteCorrent{CompteCorrentCedent, "S", "", {}} << documentsSinistre
        << QStringList{"00001 [|] 31/03/2006: 0,00 0,00 0,00 0,00",
                       "00003 [|] 31/03/2006: 0,00 0,00 0,00 0,00",
                       "00002 [|00004] 31/03/2006: 0,00 0,00 0,00 0,00"}
        << agrupats;
    QTest::newRow("producer's claim by the reinsurers' account")
        << CasCompteCorrent{CompteCorrentReasseguradora, "S", "00005", {}} << documentsSinistre
        << QStringList{"00001 [00005|] 31/03/2006: 0,00 0,00 0,00 0,00",
                       "00003 [00005|] 31/03/2006: 0,00 0,00 0,00 0,00",
                       "00002 [00005|00004] 31/03/2006: 0,00 0,00 0,00 0,00"}
        << agrupats;
}

// On a movement settled by the cedent's or the reinsurers' current account
// the two settle the share between themselves: only the brokerage passes
// through the office, owed by the side whose account it is, and a claim,
// which bears none, passes nothing. Once what passes is settled, every
// statement, balance record and grouped account stands at nothing owed.
void SaldosCompteCorrentTest::onlyTheBrokerageIsOwed()
{
    QFETCH(CasCompteCorrent, cas);
    ProvaExtracte p;
    preparaCas(p, cas);
    const Result<BorderActual> border = LlegeixBorderActual(p.c(), 1);
    QVERIFY(border);
    QStringList documents;
    for (const DocumentsFets& fets : {GeneraCuentasFinancierasCedente(p.sessio, *border),
                                      GeneraCuentasFinancierasReas(p.sessio, *border)}) {
        QVERIFY2(fets.fallits().isEmpty(), qPrintable(fets.fallits().value(0).motiu));
        documents += importsDocuments(fets);
    }
    QStringList registres;
    for (const QString codi : {"00001", "00003", "00002"})
        for (const QString& registre : registresSaldo(p, codi))
            registres << codi + ' ' + registre;
    QStringList agrupats;
    for (const QString& cami :
         GeneraCompteAgrupat(p.sessio, *border, [](const Question&) { return true; }).escrits())
        agrupats << SaldoAgrupatMes(cami);
    QTEST(documents, "documents");
    QTEST(registres, "registres");
    QTEST(agrupats, "agrupats");
}
