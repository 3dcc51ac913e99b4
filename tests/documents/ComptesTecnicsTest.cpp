#include "ComptesTecnicsTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "ProvaDocuments.h"
#include "ProvaDocumentsBorder.h"
#include "documents/ComptesTecnics.h"
#include "documents/frmImpressionsBorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Contracte = "MAD-12/0000001/05/01-FQS";
const QString Sufix = ".FQS.12.20060331";
const QDate Avui(2024, 6, 1);

// Sister bordereaux of premiums (1), claims (2) and reserves (3) without
// producer, and of the same date two others: one of type FXL (4), one of
// branch 13 (5). The accounts are written under "Tecnicas/".
struct ProvaComptes : ProvaDocumentsBorder {
    QTemporaryDir docs;

    ProvaComptes()
    {
        sessio.CamiPrograma = DOVREL_SOURCE_DIR;
        sessio.config.DocBase = docs.path() + '/';
        sessio.config.DocComptesTecnics = "Tecnicas/";
        executa(
            "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) VALUES "
            "('00005', 'R', 'Tercera Re', 'TERCERA'), ('00006', 'R', 'Sur Re Madrid', 'SURRE')");
        creaGermansProva(c());
    }

    // A line of the movement kind on the bordereau of that kind, with the
    // amount and the reinsurer's commission given.
    void linia(int idMED, const QString& reasseguradora, const QString& dovrel,
               const QString& tipusBorder, double import, double comissio, int idBorder = 0)
    {
        if (!idBorder) idBorder = QStringList{"P", "S", "R"}.indexOf(tipusBorder) + 1;
        creaLiniaProva(
            c(), {idBorder, idMED, Contracte, reasseguradora, dovrel, 2005, tipusBorder});
        executa("UPDATE BordersMoviments SET ImportBorder = ?, RetencioReasseguradora = ? "
                "WHERE idMED = ?",
                {import, comissio, idMED});
    }

    QList<CompteTecnic> comptes()
    {
        const Result<QList<CompteTecnic>> r = ComptesTecnicsBorder(c(), BorderProvaActual(), Avui);
        if (!r) qWarning() << r.failure().message();
        return r ? *r : QList<CompteTecnic>{};
    }

    // The accounts of the finalised bordereau, made as the user makes them.
    void creaDesDeLaFinestra()
    {
        BorderActual b = BorderProvaActual();
        b.Finalitzat = true;
        const auto w = obreImpressionsBorder(*this, b);
        prem(*w, "optFields_2");
        prem(*w, "cmbImprimir_2");
    }

    QStringList fitxers() const
    {
        return QDir(docs.filePath("Tecnicas")).entryList(QDir::Files, QDir::Name);
    }
};

// The addressee, the totals, the reinsurer and "Darrer" of each record.
QStringList resum(const MergeData& d)
{
    return CampsRegistres(d, {"NomReass", "ContacteReass", "TotalPrimes", "TotalComissions",
                              "TotalSinistres", "SaldoFinal", "NomReasseguradora", "Darrer"});
}

} // namespace

void ComptesTecnicsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void ComptesTecnicsTest::totalsOfAReinsurerPlacedDirectly_data()
{
    QTest::addColumn<QStringList>("linies"); // kind:amount:commission
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("premium and claim")
        << QStringList{"P:10000:2500", "S:4000:0"}
        << QStringList{"10.000,00 €", "2.500,00 €", "4.000,00 €", "3.500,00 €"};
    QTest::newRow("claims only") << QStringList{"S:4000:0", "S:500:0"}
                                 << QStringList{" ", " ", "4.500,00 €", "-4.500,00 €"};
    QTest::newRow("a reserve counts as a claim, signs as stored")
        << QStringList{"P:10000:2500", "R:1000:100", "S:-200:0"}
        << QStringList{"10.000,00 €", "2.500,00 €", "700,00 €", "6.800,00 €"};
}

// Premiums, claims and reserves of the date counted together in one
// account to the reinsurer (its line's intermediary a blank); the lines of
// another type or branch never.
void ComptesTecnicsTest::totalsOfAReinsurerPlacedDirectly()
{
    QFETCH(QStringList, linies);
    QFETCH(QStringList, totals);
    ProvaComptes p;
    int id = 0;
    for (const QString& l : linies)
        p.linia(++id, "00003", " ", l.section(':', 0, 0), l.section(':', 1, 1).toDouble(),
                l.section(':', 2, 2).toDouble());
    p.linia(20, "00003", " ", "P", 99999, 1, 4);
    p.linia(21, "00003", " ", "P", 88888, 1, 5);
    p.executa("UPDATE ColocacioComu SET ContacteReasseguradora = 'Luis'");
    const QList<CompteTecnic> comptes = p.comptes();
    QCOMPARE(comptes.size(), 1);
    QCOMPARE(comptes[0].plantilla, "CuentasTecnicas");
    QCOMPARE(comptes[0].codi, "NORTE.SURRE(00003)" + Sufix);
    const MergeData& d = comptes[0].dades;
    QCOMPARE(d.fields.join(','),
             "NomReass,ContacteReass,AdrecaReass,CPReass,PoblacioReass,ProvinciaReass,PaisReass,"
             "DataActual,NumBorder,NomNegoci,NomNegociAngles,NomRam,NomRamAngles,NomCedent,"
             "TotalPrimes,TotalComissions,TotalSinistres,SaldoFinal,NomReasseguradora,Darrer");
    QCOMPARE(d.rows.size(), 1);
    QCOMPARE(d.rows[0], QStringList({"Sur Re AG", "Luis", "", "", "", "", "", "01-jun-24", "2005/4",
                                     "Reaseguro Facultativo Proporcional",
                                     "Facultative Proportional Reinsurance", "Incendios", "Fire",
                                     "Norte Seguros SA"}) +
                            totals + QStringList({"", ""}));
}

// Placed directly, through the intermediary without a reinsurer, and three
// reinsurers through it: two accounts of one record, then the
// intermediary's list of its reinsurers in code order, all to it.
void ComptesTecnicsTest::intermediaryAccounts()
{
    ProvaComptes p;
    p.linia(1, "00003", " ", "P", 1000, 100);
    p.linia(2, "", "00002", "P", 2000, 200);
    p.linia(3, "00004", "00002", "P", 3000, 300);
    p.linia(4, "00004", "00002", "S", 500, 0);
    p.linia(5, "00003", "00002", "P", 4000, 400);
    p.linia(6, "00005", "00002", "P", 5000, 500);
    p.executa("UPDATE ColocacioComu SET ContacteReasseguradora = 'Luis', ContacteDovrel = ?",
              {"Ana"});
    const QList<CompteTecnic> comptes = p.comptes();
    QCOMPARE(comptes.size(), 3);
    QStringList noms;
    for (const CompteTecnic& c : comptes)
        noms << c.plantilla + '_' + c.codi;
    QCOMPARE(noms, QStringList({"CuentasTecnicas_NORTE.SURRE(00003)" + Sufix,
                                "CuentasTecnicas_NORTE.MEDIA" + Sufix,
                                "CuentasTecnica2_NORTE.MEDIA" + Sufix}));
    QCOMPARE(resum(comptes[0].dades),
             QStringList{"Sur Re AG|Luis|1.000,00 €|100,00 €| |900,00 €||"});
    QCOMPARE(resum(comptes[1].dades),
             QStringList{"Media Brokers Ltd|Ana|2.000,00 €|200,00 €| |1.800,00 €||"});
    QCOMPARE(resum(comptes[2].dades),
             QStringList({"Media Brokers Ltd|Ana|4.000,00 €|400,00 €| |3.600,00 €|Sur Re AG|N",
                          "Media Brokers Ltd|Ana|3.000,00 €|300,00 €|500,00 €|2.200,00 €|"
                          "Otra Re SE|N",
                          "Media Brokers Ltd|Ana|5.000,00 €|500,00 €| |4.500,00 €|Tercera Re|S"}));
}

// The window's option on a finalised bordereau writes every account; two
// reinsurers of one short name are each named after its code as well. What
// Word's format holds and what LibreOffice reads of the intermediary's list.
void ComptesTecnicsTest::createdFromTheWindowAndReadBack()
{
    ProvaComptes p;
    p.linia(1, "00003", " ", "P", 1000, 100);
    p.linia(2, "00006", " ", "S", 300, 0);
    p.linia(3, "00003", "00002", "P", 4000, 400);
    p.linia(4, "00004", "00002", "P", 3000, 300);
    p.creaDesDeLaFinestra();
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    QCOMPARE(p.fitxers(), QStringList({"CuentasTecnica2_NORTE.MEDIA" + Sufix + ".docx",
                                       "CuentasTecnicas_NORTE.SURRE(00003)" + Sufix + ".docx",
                                       "CuentasTecnicas_NORTE.SURRE(00006)" + Sufix + ".docx"}));
    const QString llista =
        p.docs.filePath("Tecnicas/CuentasTecnica2_NORTE.MEDIA" + Sufix + ".docx");
    const QString text = TextDocx(llista);
    for (const char* valor : {"Media Brokers Ltd", "Sur Re AG", "Otra Re SE", "3.600,00 €",
                              "2.700,00 €", "2005/4", "Norte Seguros SA"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), qPrintable(text));
    QVERIFY2(
        TextDocx(p.docs.filePath("Tecnicas/CuentasTecnicas_NORTE.SURRE(00006)" + Sufix + ".docx"))
            .contains("-300,00 €"),
        "the second reinsurer's own account");

    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString llegit = textLibreOffice(llista, p.docs.filePath("txt"), &error);
    QVERIFY2(!llegit.isEmpty(), qPrintable(error));
    for (const char* valor : {"Otra Re SE", "2.700,00 €", "Media Brokers Ltd"})
        QVERIFY2(llegit.contains(QString::fromUtf8(valor)), qPrintable(llegit));
}

// Of three accounts the second exists under the old name: the first and
// the third are written, the message told once, the existing one untouched.
void ComptesTecnicsTest::anExistingAccountIsLeftAlone()
{
    ProvaComptes p;
    p.linia(1, "00003", " ", "P", 1000, 100);
    p.linia(2, "00004", " ", "P", 2000, 200);
    p.linia(3, "00003", "00002", "P", 3000, 300);
    const QString existent = "CuentasTecnicas_NORTE.OTRA-RE" + Sufix + ".doc";
    creaDocumentsBuits(p.docs, {"Tecnicas/" + existent});
    Notices avisos;
    const QList<DocumentFet> fets =
        documentsDe(GeneraCuentasTecnicas(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(avisos, Notices({{Notice::Kind::Information, "El documento ya existe"}}));
    QCOMPARE(fets.size(), 3);
    using E = DocumentFet::Estat;
    QVERIFY(fets[0].estat == E::Escrit && fets[1].estat == E::Omes && fets[2].estat == E::Escrit);
    QCOMPARE(p.fitxers(), QStringList({"CuentasTecnica2_NORTE.MEDIA" + Sufix + ".docx", existent,
                                       "CuentasTecnicas_NORTE.SURRE(00003)" + Sufix + ".docx"}));
    QCOMPARE(QFileInfo(p.docs.filePath("Tecnicas/" + existent)).size(), 0);
}

// No lines: nothing and no message. A missing template: told once, with
// where it was looked for, and no account written.
void ComptesTecnicsTest::failuresListed()
{
    ProvaComptes p;
    Notices avisos;
    QVERIFY(documentsDe(GeneraCuentasTecnicas(p.sessio, BorderProvaActual()), avisos).isEmpty());
    QVERIFY(avisos.isEmpty());
    p.linia(1, "00003", " ", "P", 1000, 100);
    p.linia(2, "00003", "00002", "P", 3000, 300);
    QTemporaryDir programa;
    p.sessio.CamiPrograma = programa.path();
    const QList<DocumentFet> fets =
        documentsDe(GeneraCuentasTecnicas(p.sessio, BorderProvaActual()), avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == DocumentFet::Estat::Fallit);
    QVERIFY(fets[0].fitxer.isEmpty());
    QVERIFY2(fets[0].motiu.startsWith("Documento inexistente: " + programa.path() +
                                      "/templates/CuentasTecnica"),
             qPrintable(fets[0].motiu));
    QVERIFY(avisos.isEmpty());
    QVERIFY(p.fitxers().isEmpty());
}

// Lines whose reading stops half-way are told with the engine's word from
// the window, and no account is written from the lines read before.
void ComptesTecnicsTest::linesCutShortFromTheWindow()
{
    ProvaComptes p;
    p.linia(1, "00003", " ", "P", 1000, 100);
    p.linia(2, "00006", " ", "S", 300, 0);
    p.linia(3, "00003", "00002", "P", 4000, 400);
    p.linia(4, "00004", "00002", "P", 3000, 300);
    TallaLecturaA(p.sessio.connexio(), "MovimentsEconomicsDesglos", "idMED = 4", "Lectura tallada");
    p.creaDesDeLaFinestra();
    const QStringList texts = p.dialegs.texts();
    QVERIFY2(texts.size() == 2 && texts[0].contains("Lectura tallada"),
             qPrintable(texts.join('|')));
    QCOMPARE(texts[1], "Proceso finalizado");
    QVERIFY(p.fitxers().isEmpty());
}
