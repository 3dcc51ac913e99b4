#include "CompteFinancerReasTest.h"

#include "LibreOfficeProva.h"
#include "ProvaDocuments.h"
#include "ProvaExtractes.h"
#include "documents/CompteAgrupat.h"
#include "documents/CompteFinancerCedent.h"
#include "documents/CompteFinancerReas.h"
#include "documents/ComptesTecnics.h"
#include "documents/frmImpressionsBorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ContracteReas = "MAD-12/0000001/05/01-FQS";

// The statement of the kind `plantilla` of the party's short name.
QString fitxerReas(const ProvaExtracte& p, const QString& plantilla, const QString& part)
{
    return p.fitxer("Comptes", plantilla + "_NORTE." + part + ".FQS.12.20060331.docx");
}

// A line of the bordereau on the breakdown row `idMED` of the reinsurer
// and intermediary given ("" or " " for none): 25,00 less a commission of
// 5,00, that is -20,00 for a premium and 20,00 for a claim.
void liniaReas(ProvaSessio& p, int idBorder, int idMED, const QString& reasseguradora,
               const QString& dovrel, const QString& tipusBorder = "P")
{
    creaLiniaProva(p.c(), {idBorder, idMED, ContracteReas, reasseguradora, dovrel, 2005,
                           tipusBorder});
}

// A settlement line of `codiCia` on the breakdown row, net 90,00 unless
// the amounts are given.
CobramentProva cobramentReas(int numero, const QString& tipusCia, const QString& codiCia,
                             int idMED, double import = 100, double retencio = 10)
{
    return {.numero = numero,
            .import = import,
            .retencio = retencio,
            .tipusCia = tipusCia,
            .idMED = idMED,
            .codiCia = codiCia};
}

QList<DocumentFet> generaReas(ProvaSessio& p, Notices& avisos)
{
    return documentsDe(GeneraCuentasFinancierasReas(p.sessio, BorderProvaActual()), avisos);
}

// A field's value in every record.
QStringList columnaRegistres(const MergeData& d, const QString& camp)
{
    QStringList valors;
    for (int fila = 0; fila < d.rows.size(); ++fila)
        valors << d.value(fila, d.fieldIndex(camp));
    return valors;
}

// A second reinsurer of the short name of 00003, Sur Re AG.
void creaSurReMadrid(ProvaSessio& p)
{
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00006', 'R', 'Sur Re Madrid', 'SURRE')");
}

// The program run from `programa`, whose templates are that one only.
bool nomesPlantilla(ProvaExtracte& p, const QTemporaryDir& programa, const QString& plantilla)
{
    p.sessio.CamiPrograma = programa.path();
    return QDir(programa.path()).mkpath("templates") &&
           QFile::copy(QString(DOVREL_TEMPLATES_DIR) + '/' + plantilla,
                       programa.filePath("templates/" + plantilla));
}

using Estat = DocumentFet::Estat;

} // namespace

void CompteFinancerReasTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Three reinsurers behind the intermediary: one document of three records,
// the last one marked, and an account for each counting only the lines of
// its own reinsurer's breakdown rows.
void CompteFinancerReasTest::intermediaryWithThreeReinsurers()
{
    ProvaExtracte p;
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00005', 'R', 'Tercera Re', 'TERCERA')");
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", "00002");
    liniaReas(p, 1, 2, "00004", "00002");
    liniaReas(p, 1, 3, "00005", "00002");
    liniaReas(p, 1, 4, "00003", "00002");
    creaCobrament(p, cobramentReas(1, "B", "00002", 1));
    creaCobrament(p, cobramentReas(2, "B", "00002", 2, 50, 0));
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(fets.size(), 1);
    QCOMPARE(fets[0].fitxer, fitxerReas(p, "CuentasFinancierasRea2", "MEDIA"));
    QVERIFY2(fets[0].estat == Estat::Escrit, qPrintable(fets[0].motiu));
    QCOMPARE(registresSaldo(p, "00002"),
             QStringList({"[|00003] 31/03/2006: -40,00 0,00 90,00 -130,00",
                          "[|00004] 31/03/2006: -20,00 0,00 50,00 -70,00",
                          "[|00005] 31/03/2006: -20,00 0,00 0,00 -20,00"}));
    QCOMPARE(segells(p), QStringList({"1:31/03", "2:31/03"}));
    const Result<QList<ExtracteReas>> extractes = LlegeixExtractesReas(p.c(), BorderProvaActual());
    QVERIFY(extractes);
    QCOMPARE(extractes->size(), 1);
    NomsCompanyies noms(p.c());
    Destinataris destinataris(p.c());
    const Result<MergeData> dades =
        RegistresExtracteReas(noms, destinataris, BorderProvaActual(), extractes->first(),
                              QList<ImportsSaldo>(3), AvuiDocs);
    QVERIFY(dades);
    QCOMPARE(dades->fields.size(), 20);
    QCOMPARE(columnaRegistres(*dades, "NomReasseguradora"),
             QStringList({"Sur Re AG", "Otra Re SE", "Tercera Re"}));
    QCOMPARE(columnaRegistres(*dades, "Darrer"), QStringList({"N", "N", "S"}));
    QCOMPARE(columnaRegistres(*dades, "NomReass").first(), "Media Brokers Ltd");
    QCOMPARE(columnaRegistres(*dades, "NomCedent").first(), "Norte Seguros SA");
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(fets[0].fitxer, p.docs.path(), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const char* valor : {"Tercera Re", "-130,00 €", "-70,00 €", "Media Brokers Ltd"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), valor);
}

void CompteFinancerReasTest::intermediaryWithAndWithoutReinsurers_data()
{
    QTest::addColumn<QString>("reasseguradora");
    QTest::newRow("a reinsurer") << "00003";
    // A code to the engines, which keep only blanks for none.
    QTest::newRow("a tab as the reinsurer's code") << "\t";
}

// The intermediary's lines without reinsurer make its own account and
// document; those with one the accounts by reinsurer, each with its
// settlement: no line in both.
void CompteFinancerReasTest::intermediaryWithAndWithoutReinsurers()
{
    QFETCH(QString, reasseguradora);
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "", "00002");
    liniaReas(p, 1, 2, reasseguradora, "00002");
    creaCobrament(p, cobramentReas(1, "B", "00002", 1));
    creaCobrament(p, cobramentReas(2, "B", "00002", 2, 50, 0));
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(fets.size(), 2);
    QCOMPARE(fets[0].fitxer, fitxerReas(p, "CuentasFinancierasReas", "MEDIA"));
    QCOMPARE(fets[1].fitxer, fitxerReas(p, "CuentasFinancierasRea2", "MEDIA"));
    QVERIFY(fets[0].estat == Estat::Escrit && fets[1].estat == Estat::Escrit);
    QCOMPARE(registresSaldo(p, "00002"),
             QStringList({"[|] 31/03/2006: -20,00 0,00 90,00 -110,00",
                          "[|" + reasseguradora + "] 31/03/2006: -20,00 0,00 50,00 -70,00"}));
    QCOMPARE(segells(p), QStringList({"1:31/03", "2:31/03"}));
}

// A reinsurer placed directly and through the intermediary: what was
// settled with the reinsurer counts in its own account, what was settled
// with the intermediary in the intermediary's.
void CompteFinancerReasTest::directAndIntermediaryLinesApart()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", " ");
    liniaReas(p, 1, 2, "00003", "00002");
    creaCobrament(p, cobramentReas(1, "R", "00003", 1));
    creaCobrament(p, cobramentReas(2, "B", "00002", 2, 50, 0));
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(fets.size(), 2);
    QCOMPARE(fets[0].fitxer, fitxerReas(p, "CuentasFinancierasReas", "SURRE"));
    QCOMPARE(fets[1].fitxer, fitxerReas(p, "CuentasFinancierasRea2", "MEDIA"));
    QCOMPARE(registresSaldo(p, "00003"),
             QStringList{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00"});
    QCOMPARE(registresSaldo(p, "00002"),
             QStringList{"[|00003] 31/03/2006: -20,00 0,00 50,00 -70,00"});
}

// A premiums bordereau and an open claims sister of the date make one
// statement; no earlier record and nothing settled show as blanks.
void CompteFinancerReasTest::premiumsLowerClaimsRaise()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    creaBorderProva(p.c(), {2, QString(""), DataExtracte, "S"});
    p.executa("UPDATE Borders SET Finalitzat = 1 WHERE idBorder = 1");
    liniaReas(p, 1, 1, "00003", " ");
    liniaReas(p, 2, 2, "00003", " ", "S");
    p.executa("UPDATE BordersMoviments SET ImportBorder = 100, RetencioReasseguradora = 0 "
              "WHERE idMED = 2");
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == Estat::Escrit);
    QCOMPARE(registresSaldo(p, "00003"), QStringList{"[|] 31/03/2006: 80,00 0,00 0,00 80,00"});
    const QStringList text = paragrafsDocument(fets[0].fitxer);
    QVERIFY(text.contains("80,00 €"));
    QVERIFY(!text.contains("0,00 €"));
}

// Entered after the date, of an open entry, stamped with another date: left.
void CompteFinancerReasTest::linesNotCounted()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", " ");
    creaCobrament(p, cobramentReas(1, "R", "00003", 1));
    CobramentProva despres = cobramentReas(2, "R", "00003", 1);
    despres.data = QDate(2006, 4, 15);
    CobramentProva obert = cobramentReas(3, "R", "00003", 1);
    obert.finalitzat = false;
    CobramentProva segellat = cobramentReas(4, "R", "00003", 1);
    segellat.carta = QDate(2006, 1, 31);
    for (const CobramentProva& c : {despres, obert, segellat})
        creaCobrament(p, c);
    Notices avisos;
    QVERIFY(generaReas(p, avisos)[0].estat == Estat::Escrit);
    QCOMPARE(registresSaldo(p, "00003"),
             QStringList{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00"});
    QCOMPARE(segells(p), QStringList({"1:31/03", "2:-", "3:-", "4:31/01"}));
}

// "Crear el documento" on the option twice: the same amounts, and each
// statement already made.
void CompteFinancerReasTest::rerunFromTheWindow()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", " ");
    liniaReas(p, 1, 2, "00004", " ");
    creaCobrament(p, cobramentReas(1, "R", "00003", 1));
    BorderActual b = BorderProvaActual();
    b.Finalitzat = true;
    const auto w = obreImpressionsBorder(p, b);
    prem(*w, "optFields_4");
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    QVERIFY(QFile::exists(fitxerReas(p, "CuentasFinancierasReas", "SURRE")));
    QVERIFY(QFile::exists(fitxerReas(p, "CuentasFinancierasReas", "OTRA-RE")));
    const QStringList abans = registresSaldo(p, "00003") + registresSaldo(p, "00004");
    QCOMPARE(abans, QStringList({"[|] 31/03/2006: -20,00 0,00 90,00 -110,00",
                                 "[|] 31/03/2006: -20,00 0,00 0,00 -20,00"}));
    p.dialegs.missatges.clear();
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), QStringList({"El documento ya existe", "El documento ya existe",
                                             "Proceso finalizado"}));
    QCOMPARE(registresSaldo(p, "00003") + registresSaldo(p, "00004"), abans);
    QCOMPARE(segells(p), QStringList{"1:31/03"});
}

void CompteFinancerReasTest::missingTemplate_data()
{
    QTest::addColumn<QString>("plantilla"); // the only template there
    QTest::addColumn<QList<bool>>("fets");  // of SURRE, OTRA-RE, MEDIA
    QTest::addColumn<QStringList>("segellats");
    QTest::newRow("the intermediary's")
        << "CuentasFinancierasReas.docx" << QList<bool>{true, true, false}
        << QStringList{"1:31/03", "2:31/03", "3:-"};
    QTest::newRow("the reinsurers' placed directly, met first")
        << "CuentasFinancierasRea2.docx" << QList<bool>{false, false, true}
        << QStringList{"1:-", "2:-", "3:31/03"};
}

// A statement whose template is missing is listed as not made, with its
// reason, and leaves neither record nor stamp; the others, before it or
// after, are made all the same.
void CompteFinancerReasTest::missingTemplate()
{
    QFETCH(QString, plantilla);
    QFETCH(QList<bool>, fets);
    QFETCH(QStringList, segellats);
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", " ");
    liniaReas(p, 1, 2, "00004", " ");
    liniaReas(p, 1, 3, "00004", "00002");
    creaCobrament(p, cobramentReas(1, "R", "00003", 1));
    creaCobrament(p, cobramentReas(2, "R", "00004", 2, 50, 0));
    creaCobrament(p, cobramentReas(3, "B", "00002", 3));
    QTemporaryDir programa;
    QVERIFY(nomesPlantilla(p, programa, plantilla));
    Notices avisos;
    const QList<DocumentFet> documents = generaReas(p, avisos);
    const QStringList models{"CuentasFinancierasReas", "CuentasFinancierasReas",
                             "CuentasFinancierasRea2"};
    const QStringList fitxers{fitxerReas(p, models[0], "SURRE"),
                              fitxerReas(p, models[1], "OTRA-RE"),
                              fitxerReas(p, models[2], "MEDIA")};
    const QStringList parts{"00003", "00004", "00002"};
    const QStringList registres{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00",
                                "[|] 31/03/2006: -20,00 0,00 50,00 -70,00",
                                "[|00004] 31/03/2006: -20,00 0,00 90,00 -110,00"};
    QCOMPARE(documents.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const DocumentFet& d = documents[i];
        QCOMPARE(d.fitxer, fitxers[i]);
        QVERIFY(d.estat == (fets[i] ? Estat::Escrit : Estat::Fallit));
        QCOMPARE(QFile::exists(fitxers[i]), fets[i]);
        if (!fets[i]) QVERIFY2(d.motiu.contains(models[i] + ".docx"), qPrintable(d.motiu));
        QCOMPARE(registresSaldo(p, parts[i]), fets[i] ? QStringList{registres[i]} : QStringList());
    }
    QCOMPARE(segells(p), segellats);
}

// Two reinsurers of one short name: a statement each, both named after
// their codes as well, so that neither is taken for the other's and each
// states and stamps its own settlement.
void CompteFinancerReasTest::reinsurersOfOneShortName()
{
    ProvaExtracte p;
    creaSurReMadrid(p);
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", " ");
    liniaReas(p, 1, 2, "00006", " ");
    creaCobrament(p, cobramentReas(1, "R", "00006", 2));
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(avisos, Notices{});
    QCOMPARE(fets.size(), 2);
    QCOMPARE(fets[0].fitxer, fitxerReas(p, "CuentasFinancierasReas", "SURRE(00003)"));
    QCOMPARE(fets[1].fitxer, fitxerReas(p, "CuentasFinancierasReas", "SURRE(00006)"));
    for (const DocumentFet& fet : fets)
        QVERIFY2(fet.estat == Estat::Escrit, qPrintable(fet.motiu));
    QVERIFY(paragrafsDocument(fets[1].fitxer).join('\n').contains("Sur Re Madrid"));
    QCOMPARE(registresSaldo(p, "00006"),
             QStringList{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00"});
    QCOMPARE(segells(p), QStringList{"1:31/03"});
}

// A third reinsurer whose short name reads as the second's with its code
// ("SURRE-00006"): three statements, each under a name of its own, and the
// third states and stamps its settlement.
void CompteFinancerReasTest::shortNameThatReadsAsAnothersWithItsCode()
{
    ProvaExtracte p;
    creaSurReMadrid(p);
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00007', 'R', 'Sur Re Bilbao', 'SURRE-00006')");
    creaBorderProva(p.c(), {1, QString("")});
    const QStringList reasseguradores{"00003", "00006", "00007"};
    for (int i = 0; i < reasseguradores.size(); ++i)
        liniaReas(p, 1, i + 1, reasseguradores[i], " ");
    creaCobrament(p, cobramentReas(1, "R", "00007", 3));
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(avisos, Notices{});
    const QString model = "CuentasFinancierasReas";
    QCOMPARE(fets, (QList<DocumentFet>{{Estat::Escrit, fitxerReas(p, model, "SURRE(00003)"), {}},
                                       {Estat::Escrit, fitxerReas(p, model, "SURRE(00006)"), {}},
                                       {Estat::Escrit, fitxerReas(p, model, "SURRE-00006"), {}}}));
    QVERIFY(paragrafsDocument(fets[2].fitxer).join('\n').contains("Sur Re Bilbao"));
    QCOMPARE(registresSaldo(p, "00007"), QStringList{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00"});
    QCOMPARE(segells(p), QStringList{"1:31/03"});
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(fets[1].fitxer, p.docs.path(), &error);
    QVERIFY2(text.contains("Sur Re Madrid"), qPrintable(text + error));
}

// A premium owed to SURRE: the technical account shows it positive, owed to
// the reinsurer, as its text says; the statement and the grouped account,
// kept from the office's side, show it negative and say that a negative
// balance is the reinsurer's. The cedent's statement says the same of its
// own side. LibreOffice reads the statement and works out the workbook's
// balance.
void CompteFinancerReasTest::documentsSayWhoIsOwed()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "00003", " ");
    const BorderActual border = BorderProvaActual();
    const QString reasseguradora = "Saldo positivo a nuestro favor; negativo, a favor del "
                                  "reasegurador. / A positive balance is due to us; a negative "
                                  "one, to the reinsurer.";
    const QList<std::tuple<DocumentsFets, QString, QString>> documents = {
        {GeneraCuentasTecnicas(p.sessio, border), "20,00 €",
         "Saldo positivo a favor del reasegurador; negativo, a favor de la cedente. / A positive "
         "balance is due to the reinsurer; a negative one, to the reinsured."},
        {GeneraCuentasFinancierasReas(p.sessio, border), "-20,00 €", reasseguradora},
        {GeneraCuentasFinancierasCedente(p.sessio, border), "25,00 €",
         "Saldo positivo a nuestro favor; negativo, a favor de la cedente. / A positive balance "
         "is due to us; a negative one, to the reinsured."}};
    for (const auto& [fets, saldo, sentit] : documents) {
        QCOMPARE(fets.escrits().size(), 1);
        const QStringList text = paragrafsDocument(fets.escrits()[0]);
        QVERIFY2(text.contains(saldo) && text.contains(sentit), qPrintable(text.join('|')));
    }
    QString error;
    const QString text = textLibreOffice(std::get<0>(documents[1]).escrits()[0], p.docs.path(),
                                         &error);
    QVERIFY2(text.contains("-20,00 €") && text.contains(reasseguradora), qPrintable(text + error));

    const DocumentsFets agrupat =
        GeneraCompteAgrupat(p.sessio, border, [](const Question&) { return true; });
    QCOMPARE(agrupat.escrits().size(), 1);
    const QString csv = ConverteixAmbLibreOffice(agrupat.escrits()[0], "csv", p.docs.path(), &error);
    QVERIFY2(!csv.isEmpty(), qPrintable(error));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList files = QString::fromUtf8(f.readAll()).split('\n');
    QCOMPARE(files.value(16), ",Saldo a la fecha" + QString(16, ',') + "-20");
    QVERIFY2(files.value(17).startsWith(
                 ",\"Saldo positivo a nuestro favor; negativo, a favor del reasegurador\""),
             qPrintable(files.value(17)));
}

// The first run of the date meets only the second reinsurer of the short
// name, the next one both: each keeps the name of its own, the first is
// made with its own settlement, and the second's document, already there,
// keeps the record and stamps of the run that wrote it: the settlement
// entered since is left for a statement that states it.
void CompteFinancerReasTest::reinsurersOfOneShortNameOverTwoRuns()
{
    ProvaExtracte p;
    creaSurReMadrid(p);
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 2, "00006", " ");
    creaCobrament(p, cobramentReas(1, "R", "00006", 2));
    const QString sur = fitxerReas(p, "CuentasFinancierasReas", "SURRE(00003)");
    const QString madrid = fitxerReas(p, "CuentasFinancierasReas", "SURRE(00006)");
    Notices avisos;
    QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(fets, (QList<DocumentFet>{{Estat::Escrit, madrid, {}}}));
    const QStringList registreMadrid{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00"};
    QCOMPARE(registresSaldo(p, "00006"), registreMadrid);

    liniaReas(p, 1, 1, "00003", " ");
    creaCobrament(p, cobramentReas(2, "R", "00003", 1, 50, 0));
    creaCobrament(p, cobramentReas(3, "R", "00006", 2, 30, 0));
    fets = generaReas(p, avisos);
    QCOMPARE(fets, (QList<DocumentFet>{{Estat::Escrit, sur, {}}, {Estat::Omes, madrid, {}}}));
    QCOMPARE(avisos, Notices({{Notice::Kind::Information, "El documento ya existe"}}));
    QVERIFY(paragrafsDocument(sur).join('\n').contains("Sur Re AG"));
    QVERIFY(paragrafsDocument(madrid).join('\n').contains("Sur Re Madrid"));
    QCOMPARE(registresSaldo(p, "00003"),
             QStringList{"[|] 31/03/2006: -20,00 0,00 50,00 -70,00"});
    QCOMPARE(registresSaldo(p, "00006"), registreMadrid);
    QCOMPARE(segells(p), QStringList({"1:31/03", "2:31/03", "3:-"}));
}

// A breakdown row behind the intermediary whose reinsurer code is a tab
// names a reinsurer to the engines, which keep only blanks for none: the
// intermediary's own account, whose selection leaves that row out, neither
// counts nor stamps its settlement.
void CompteFinancerReasTest::tabAsReinsurerCode()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaReas(p, 1, 1, "", "00002");
    liniaReas(p, 1, 2, "\t", "00002");
    p.executa("DELETE FROM BordersMoviments WHERE idMED = 2");
    creaCobrament(p, cobramentReas(1, "B", "00002", 1));
    creaCobrament(p, cobramentReas(2, "B", "00002", 2, 50, 0));
    CompteSaldo compte = CompteCedent(BorderProvaActual());
    compte.TipusCia = "B";
    compte.CodiCia = "00002";
    const Result<QList<LiniaCobrament>> propies = LiniesCobrament(p.c(), compte, DataExtracte);
    QVERIFY(propies);
    QCOMPARE(propies->size(), 1);
    Notices avisos;
    const QList<DocumentFet> fets = generaReas(p, avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY2(fets[0].estat == Estat::Escrit, qPrintable(fets[0].motiu));
    QCOMPARE(registresSaldo(p, "00002"), QStringList{"[|] 31/03/2006: -20,00 0,00 90,00 -110,00"});
    QCOMPARE(segells(p), QStringList({"1:31/03", "2:-"}));
}
