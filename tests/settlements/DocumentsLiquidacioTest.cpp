#include "DocumentsLiquidacioTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "ProvaMes.h"
#include "ResultProva.h"
#include "platform/office/XlsxWorkbook.h"
#include "settlements/DocumentsLiquidacio.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmImpressionsLiquidacions.h"

#include "app/Finestres.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

const QString Llibre = "Liquidacio_7_CEDENTE SA.20240131.xlsx";

// Opens the print window on entry 7, chooses the option and presses print.
void imprimeix(ProvaDocuments& p, int opcio)
{
    auto w = std::make_unique<frmImpressionsLiquidacions>(p.sessio);
    w->CodiBanc = 1;
    w->NumApunt = 7;
    w->show();
    QTest::mouseClick(w->findChild<QWidget*>(QString("optFields_%1").arg(opcio)), Qt::LeftButton);
    prem(*w, "cmbImprimir");
    QVERIFY(w->isVisible());
    prem(*w, "cmbSortir");
}

// The values of a row of the sheet from column A to P, as read back.
QVariantList fila(const XlsxSheet& full, int fila)
{
    QVariantList valors;
    for (int columna = 1; columna <= 16; ++columna)
        valors << full.value({fila, columna});
    return valors;
}

} // namespace

void DocumentsLiquidacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

// Three lines fill rows 13 to 15 on the template of the entry's type; the
// totals move to row 16 over them.
void DocumentsLiquidacioTest::workbookOfThreeLines_data()
{
    QTest::addColumn<QVariant>("tipusLiquidacio");
    QTest::addColumn<QString>("tipus");      // B10
    QTest::addColumn<QVariantList>("linia"); // K to P of the first line
    QTest::addColumn<QString>("totalP");
    QTest::newRow("standard") << QVariant(0) << "1.- Standard"
                              << QVariantList{100.0, 10.0, 10.0, 90.0, 5.0, 5.0} << "=Sum(P13:P15)";
    QTest::newRow("no type") << QVariant() << "1.- Standard"
                             << QVariantList{100.0, 10.0, 10.0, 90.0, 5.0, 5.0} << "=Sum(P13:P15)";
    QTest::newRow("3- C.C.Reaseg.")
        << QVariant(2) << "3- C.C.Reaseg." << QVariantList{100.0, 5.0, 5.0, {}, {}, {}} << "";
}

void DocumentsLiquidacioTest::workbookOfThreeLines()
{
    QFETCH(QVariant, tipusLiquidacio);
    QFETCH(QVariantList, linia);
    ProvaDocuments p;
    const ApuntDoc a{.tipusLiquidacio = tipusLiquidacio};
    creaApuntDoc(p.c(), a);
    for (int id : {1, 2, 3})
        creaLiniaDoc(p.c(), a, {.id = id});

    imprimeix(p, 0);
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    const QString cami = p.carpeta() + Llibre;
    QCOMPARE(p.llancador.oberts, QStringList{cami});
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(llibre.open(cami));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QCOMPARE(full.value("B7"), QVariant("Cedente SA"));
    QCOMPARE(full.value("B8"), QVariant("31/01/2024"));
    QCOMPARE(full.value("B9"), QVariant("7"));
    QTEST(full.value("B10").toString(), "tipus");
    for (int row : {13, 14, 15}) {
        QCOMPARE(full.value({row, 1}), QVariant(Contracte));
        QCOMPARE(full.value({row, 7}), QVariant(double(row - 12)));
        QCOMPARE(fila(full, row).mid(10, 6), linia);
    }
    QCOMPARE(full.value("C13"), QVariant("REASEG"));
    QCOMPARE(full.value("E13"), QVariant(QDate(2024, 1, 1)));
    QCOMPARE(full.value("H13"), QVariant("Asegurado SA"));
    // Every line row is lined inside over A to P, and all round up to the
    // template's last column.
    QCOMPARE(full.cellEdges("P15") & 8, !tipusLiquidacio.isValid() || tipusLiquidacio == 0 ? 8 : 0);
    QCOMPARE(full.cellEdges("N15"), 15);
    QCOMPARE(full.formula("K16"), "=Sum(K13:K15)");
    QCOMPARE(full.formula("M16"), "=Sum(M13:M15)");
    QCOMPARE(full.formula("N16"), "=Sum(N13:N15)");
    QTEST(full.formula("P16"), "totalP");
    QCOMPARE(full.value("A16"), QVariant("Totales"));
    QVERIFY(!full.isColumnHidden(3));
}

// A settlement long enough to print on three pages or more repeats its
// column headings atop each one, as LibreOffice prints it.
void DocumentsLiquidacioTest::headingsOnEveryPage()
{
    ProvaDocuments p;
    const ApuntDoc a;
    creaApuntDoc(p.c(), a);
    for (int id = 1; id <= 150; ++id)
        creaLiniaDoc(p.c(), a, {.id = id});
    imprimeix(p, 0);
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QList<QStringList> pagines =
        fixtures::printedPages(p.carpeta() + Llibre, p.docs.filePath("pdf"), &error);
    QVERIFY2(pagines.size() >= 3, qPrintable(QString::number(pagines.size()) + ' ' + error));
    for (const QStringList& pagina : pagines)
        QVERIFY2(pagina.contains("Contrato") && pagina.contains("Referencia"),
                 qPrintable(pagina.join('|')));
    QVERIFY(pagines.last().contains("Totales"));
}

// Who stands on the other side of each line, by the kind of the entry's
// company; a column C that no line fills is hidden.
void DocumentsLiquidacioTest::counterpartNames_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QString>("codiCia");
    QTest::addColumn<QString>("reasseguradora");
    QTest::addColumn<QString>("dovrelCed");
    QTest::addColumn<QVariant>("B");
    QTest::addColumn<QVariant>("C");
    QTest::newRow("cedent, intermediary on the reinsurer side")
        << "C"
        << "00001"
        << "00003"
        << " " << QVariant("PROV--NORTE") << QVariant("REASEG");
    QTest::newRow("cedent, no reinsurer") << "C"
                                          << "00001"
                                          << " "
                                          << " " << QVariant("PROV--NORTE") << QVariant();
    QTest::newRow("reinsurer, producer and cedent")
        << "R"
        << "00003"
        << "00003"
        << "00002" << QVariant("PRODUCTOR / CEDENTE") << QVariant();
    QTest::newRow("providing intermediary") << "B"
                                            << "00004"
                                            << "00003"
                                            << " " << QVariant("CEDENTE") << QVariant("REASEG");
}

void DocumentsLiquidacioTest::counterpartNames()
{
    QFETCH(QString, tipusCia);
    QFETCH(QString, codiCia);
    QFETCH(QString, reasseguradora);
    QFETCH(QString, dovrelCed);
    QFETCH(QVariant, C);
    ProvaDocuments p;
    const ApuntDoc a{.tipusCia = tipusCia, .codiCia = codiCia};
    creaApuntDoc(p.c(), a);
    creaLiniaDoc(p.c(), a,
                 {.id = 1,
                  .reasseguradora = reasseguradora,
                  .dovrelRea = "00004",
                  .dovrelCed = dovrelCed,
                  .observacions = "Primera línea\r\nsegunda línea"});

    const DocumentsFets fets = GeneraFullLiquidacio(p.sessio, 1, 7);
    QVERIFY2(fets.escrits().size() == 1, qPrintable(fets.fallits().value(0).motiu));
    const QString fet = fets.escrits().value(0);
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(llibre.open(fet));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QTEST(full.value("B13"), "B");
    QCOMPARE(full.value("C13"), C);
    QCOMPARE(full.isColumnHidden(3), !C.isValid());
}

// A sub-agent's entry lists its commission lines with the share and the
// reinsurer's commission, under the name the entry gives the sub-agent.
void DocumentsLiquidacioTest::subAgentEntry()
{
    ProvaDocuments p;
    const ApuntDoc a{.tipusCia = "S", .codiCia = "00001", .nomCia = "AGENTE1"};
    creaApuntDoc(p.c(), a);
    creaLiniaSubAgent(p.c(), a,
                      {.id = 1, .codi = "MAD-01/0000009/24/01-OBL", .import = 200, .retencio = 50},
                      12.5);

    const DocumentsFets fets = GeneraFullLiquidacio(p.sessio, 1, 7);
    QVERIFY2(fets.escrits().size() == 1, qPrintable(fets.fallits().value(0).motiu));
    const QString fet = fets.escrits().value(0);
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(llibre.open(fet));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QCOMPARE(full.value("B7"), QVariant("AGENTE1"));
    QCOMPARE(full.value("B13"), QVariant("CEDENTE"));
    // A treaty's line shows the first line of the movement's observations.
    QCOMPARE(full.value("H13"), QVariant("Primera línea"));
    QCOMPARE(fila(full, 13).mid(10, 6),
             (QVariantList{200.0, 25.0, 50.0, 12.5, QVariant(), QVariant()}));
    QCOMPARE(full.formula("P14"), "=Sum(P13:P13)");
}

// A premium and its return on a contract paying a sub-agent, gathered,
// finalised and settled with the cedent, then with the sub-agent, as the
// office does: the sub-agent's workbook shows the return's share and
// commission with its sign, as its commission has it, and its amounts add
// up to the net premium the commission was earned on, as LibreOffice works
// the total out.
void DocumentsLiquidacioTest::subAgentReturnPremiumWithItsSign()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    ProvaDocuments p;
    const ContracteMes k{.codi = Contracte,
                         .ram = "INC",
                         .colocacio = {{"00003", 100}},
                         .subAgent = 1,
                         .percentSubAgent = 10};
    creaContracteMes(p.c(), k);
    creaMovimentMes(p.c(), k, {1, 10000});
    creaMovimentMes(p.c(), k, {2, 1000, "P", true});
    fesBorderMes(p, {1, "P", "FQS", "INC", QDate(2024, 1, 31), "2024/1"});
    fesLiquidacioMes(p, {1, QDate(2024, 1, 20), "C", "00001", Contracte, {1, 2}});
    fesLiquidacioSubAgentMes(p, 2, QDate(2024, 1, 31), 1, Contracte);

    const DocumentsFets fets = GeneraFullLiquidacio(p.sessio, 1, 2);
    QVERIFY2(fets.escrits().size() == 1, qPrintable(fets.fallits().value(0).motiu));
    XlsxWorkbook llibre;
    DOVREL_VERIFY_OK(llibre.open(fets.escrits().value(0)));
    const XlsxSheet& full = *llibre.sheet(0).value();
    QCOMPARE(fila(full, 13).mid(10, 4), (QVariantList{10000.0, 25.0, 2500.0, 50.0}));
    QCOMPARE(fila(full, 14).mid(10, 4), (QVariantList{-1000.0, 25.0, -250.0, -5.0}));
    QCOMPARE(full.formula("K15"), "=Sum(K13:K14)");
    QString error;
    const QString csv =
        ConverteixAmbLibreOffice(fets.escrits().value(0), "csv", p.docs.path(), &error);
    QVERIFY2(!csv.isEmpty(), qPrintable(error));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList files = QString::fromUtf8(f.readAll()).split('\n');
    QCOMPARE(files.value(14), "Totales" + QString(10, ',') + "9000,,2250,45,,0");
}

void DocumentsLiquidacioTest::nameWithASlashStaysInTheFolder()
{
    ProvaDocuments p;
    const ApuntDoc a{.nomCia = "../A/B RE"};
    creaApuntDoc(p.c(), a);
    creaLiniaDoc(p.c(), a, {.id = 1});

    const DocumentsFets fets = GeneraFullLiquidacio(p.sessio, 1, 7);
    QVERIFY2(fets.escrits().size() == 1, qPrintable(fets.fallits().value(0).motiu));
    const QString fet = fets.escrits().value(0);
    QCOMPARE(QFileInfo(fet).absolutePath() + "/", p.carpeta());
    QVERIFY(QFileInfo(fet).fileName().startsWith("Liquidacio_7_"));
    QVERIFY(QFile::exists(fet));
}

void DocumentsLiquidacioTest::failedSaveIsReported()
{
    ProvaDocuments p;
    creaApuntDoc(p.c(), {});
    QVERIFY(BloquejaCarpeta(p.docs.filePath("Cuentas")));

    imprimeix(p, 0);
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith("No se ha podido generar el documento: "), qPrintable(texts[0]));
    QVERIFY(p.llancador.oberts.isEmpty());
}

// Companies that cannot be read stop the workbook with the engine's word,
// never a workbook whose names are blank.
void DocumentsLiquidacioTest::companiesUnreadable()
{
    ProvaDocuments p;
    const ApuntDoc a;
    creaApuntDoc(p.c(), a);
    creaLiniaDoc(p.c(), a, {.id = 1});
    // SQLite empties a dropped table first, which the rows referring to it forbid.
    if (p.c().motor() == Motor::SQLite) p.executa("PRAGMA foreign_keys = OFF");
    TallaLectura(p.c(), "Companyies");

    imprimeix(p, 0);
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith("No se ha podido generar el documento: ") &&
                 texts[0].contains("Companyies", Qt::CaseInsensitive),
             qPrintable(texts[0]));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QVERIFY(p.llancador.oberts.isEmpty());
    QVERIFY(!QFile::exists(p.carpeta() + Llibre));
}

// Lines whose reading stops half-way stop the workbook with the engine's
// word, never a workbook of the lines read before.
void DocumentsLiquidacioTest::linesCutShort()
{
    ProvaDocuments p;
    const ApuntDoc a;
    creaApuntDoc(p.c(), a);
    creaLiniaDoc(p.c(), a, {.id = 1});
    creaLiniaDoc(p.c(), a, {.id = 2});
    TallaLecturaA(p.sessio.connexio(), "MovimentsFinancersDetall", "idMED = 2", "Lectura tallada");

    imprimeix(p, 0);
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith("No se ha podido generar el documento: ") &&
                 texts[0].contains("Lectura tallada"),
             qPrintable(texts[0]));
    QVERIFY(p.llancador.oberts.isEmpty());
    QVERIFY(!QFile::exists(p.carpeta() + Llibre));
}

// The new workbook replaces one of the same name, or of the old binary
// name, only once the user agrees; No is the default.
void DocumentsLiquidacioTest::existingWorkbookReplacedOnlyWhenAgreed()
{
    ProvaDocuments p;
    creaApuntDoc(p.c(), {});
    QVERIFY(QDir().mkpath(p.carpeta()));
    QFile antic(p.carpeta() + "Liquidacio_7_CEDENTE SA.20240131.xls");
    QVERIFY(antic.open(QIODevice::WriteOnly));
    antic.close();

    p.dialegs.respostes.enqueue(Dialegs::No);
    imprimeix(p, 0);
    const QString pregunta = "El fichero Liquidacio_7_CEDENTE SA.20240131.xls ya existe. "
                             "¿Quiere reemplazarlo?";
    QCOMPARE(p.dialegs.texts(), QStringList{pregunta});
    QVERIFY(!QFile::exists(p.carpeta() + Llibre));

    p.dialegs.respostes.enqueue(Dialegs::Si);
    imprimeix(p, 0);
    QCOMPARE(p.dialegs.texts(), (QStringList{pregunta, pregunta, "Proceso finalizado"}));
    QVERIFY(QFile::exists(p.carpeta() + Llibre));
}

// The record of the payment order: the default account's holder and bank,
// the account code from the IBAN or its four parts, the entry's amount the
// other way round.
void DocumentsLiquidacioTest::paymentOrderValues_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<double>("importApunt");
    QTest::addColumn<QStringList>("valors");
    const QString concepte = "Liquidación CEDENTE SA Nº 7";
    QTest::newRow("IBAN")
        << "C"
        << "ES91 2100 0418 4502 0005 1332" << -1500.0
        << QStringList{"Cedente \"El Norte\" SA",       "Banco Uno", "Calle 1",  "28001", "Madrid",
                       "ES91 2100 0418 4502 0005 1332", "EURO",      "1.500,00", concepte};
    QTest::newRow("four parts")
        << "C"
        << "  " << 1500.0
        << QStringList{"Cedente \"El Norte\" SA", "Banco Uno", "Calle 1",   "28001", "Madrid",
                       "21000418450200051332",    "EURO",      "-1.500,00", concepte};
    QTest::newRow("sub-agent") << "S"
                               << "ES91" << -1234.567
                               << QStringList{"CEDENTE SA", "",     "",          "",      "",
                                              "",           "EURO", "1.234,567", concepte};
}

void DocumentsLiquidacioTest::paymentOrderValues()
{
    QFETCH(QString, tipusCia);
    QFETCH(QString, iban);
    QFETCH(double, importApunt);
    ProvaDocuments p;
    p.executa("INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, BancDefecte, Titular, "
              "NomBanc, Adreca, CP, Poblacio, IBAN, CodBanc, CodAgencia, DC, Compte) VALUES "
              "('00001', 1, 0, 'Otro', 'Banco Dos', '', '', '', 'ES00', '', '', '', ''), "
              "('00001', 2, 1, 'Cedente \"El Norte\" SA', 'Banco Uno', 'Calle 1', '28001', "
              "'Madrid', ?, '2100', '0418', '45', '0200051332')",
              {iban});
    const ApuntDoc a{.tipusCia = tipusCia, .importApunt = importApunt};
    creaApuntDoc(p.c(), a);

    const Result<ApuntLiquidacio> apunt = LlegeixApunt(p.c(), 1, 7);
    QVERIFY(apunt);
    const Result<QStringList> valors = ValorsOrdrePagament(p.c(), *apunt);
    QVERIFY(valors);
    QTEST(*valors, "valors");
}

// The order is merged from the project's template with the record intact,
// once: a second order of the same company and date, or one made under the
// old .doc name, is refused without "Proceso finalizado".
void DocumentsLiquidacioTest::paymentOrderMergedOnce()
{
    ProvaDocuments p;
    p.executa("INSERT INTO CompanyiesBancs (CodiCompanyia, NumBanc, BancDefecte, Titular, "
              "NomBanc, IBAN) VALUES ('00001', 1, 1, 'Cedente \"El Norte\", SA', 'Banco Uno', "
              "'ES91 2100')");
    creaApuntDoc(p.c(), {});

    imprimeix(p, 1);
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
    const QString orden = p.carpeta() + "OrdrePagament_CEDENTE SA.20240131.docx";
    QCOMPARE(p.llancador.oberts, QStringList{orden});
    const QString text = fixtures::paragraphs(fixtures::part(orden, "word/document.xml")).join('|');
    QVERIFY2(text.contains("Cedente \"El Norte\", SA|Banco"), qPrintable(text));
    QVERIFY2(text.contains("ES91 2100"), qPrintable(text));
    QVERIFY2(text.contains("1.500,00"), qPrintable(text));

    imprimeix(p, 1);
    QCOMPARE(p.dialegs.texts(), (QStringList{"Proceso finalizado", "El documento ya existe"}));

    QFile antic(p.carpeta() + "AutoritzacioOrdrePagament_CEDENTE SA.20240131.doc");
    QVERIFY(antic.open(QIODevice::WriteOnly));
    antic.close();
    imprimeix(p, 2);
    QCOMPARE(p.dialegs.texts().last(), "El documento ya existe");
    QCOMPARE(p.dialegs.texts().size(), 3);
    QCOMPARE(p.llancador.oberts.size(), 1);
}

// Two companies of one short name, an entry each of one number and date in
// two accounts: each entry's workbook and payment order are named after its
// company's code as well, none taken for the other's nor offered for
// replacing.
void DocumentsLiquidacioTest::companiesOfOneShortName()
{
    ProvaDocuments p;
    p.executa("INSERT INTO Bancs (Codi, Nom) VALUES (2, 'Banco')");
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00006', 'R', 'Reaseguros Madrid', 'REASEG')");
    creaApuntDoc(p.c(), {.tipusCia = "R", .codiCia = "00003", .nomCia = "REASEG"});
    creaApuntDoc(p.c(), {.tipusCia = "R", .codiCia = "00006", .nomCia = "REASEG", .banc = 2});
    QStringList preguntes;
    const Asks pregunta = [&](const Question& q) {
        preguntes << q.text;
        return false;
    };
    QStringList fets;
    Notices avisos;
    for (const int banc : {1, 2})
        for (const DocumentsFets& d : {GeneraFullLiquidacio(p.sessio, banc, 7, pregunta),
                                       GeneraOrdrePagament(p.sessio, banc, 7, 1)}) {
            fets << d.escrits();
            avisos << d.avisos;
        }
    QCOMPARE(preguntes, QStringList());
    QCOMPARE(avisos, Notices());
    QStringList esperats;
    for (const QString codi : {"00003", "00006"})
        esperats << p.carpeta() + "Liquidacio_7_REASEG(" + codi + ").20240131.xlsx"
                 << p.carpeta() + "OrdrePagament_REASEG(" + codi + ").20240131.docx";
    QCOMPARE(fets, esperats);
}
