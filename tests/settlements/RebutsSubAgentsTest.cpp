#include "RebutsSubAgentsTest.h"

#include "FallesProva.h"
#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "ProvaFinestres.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/RebutsSubAgents.h"
#include "settlements/frmRebutSubAgents.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <pugixml.hpp>

namespace {

const QString Generats2 = QStringLiteral("Se han generado 2 recibos de comisiones a subagentes");
const QString CapRebut = QStringLiteral("No se ha generado ningun recibo de comisiones a "
                                        "subagentes para el intervalo de fechas indicado");

// Sub-agent 1 "Agente Uno": commissions of 100,00 € and 50,00 € withholding
// 15,00 € and 7,50 € on the finalised entry 7, and one of 30,00 € on the
// entry 8, not finalised; sub-agent 2 "Agente Dos": 80,00 € on entry 7.
// Receipts go to "Recibos/".
struct ProvaRebuts : ProvaDocuments {
    ProvaRebuts()
    {
        executa("INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu, Adreca, NIF) VALUES"
                " (2, 'Agente Dos', 'AGENTE2', 'Calle Mayor 1', '123X')");
        sessio.config.DocRebutComis = "Recibos/";
        const ApuntDoc finalitzat{.tipusCia = "S", .codiCia = "1"};
        const ApuntDoc obert{.numero = 8, .tipusCia = "S", .codiCia = "1", .finalitzat = 0};
        creaApuntDoc(c(), finalitzat);
        creaApuntDoc(c(), obert);
        creaLiniaSubAgent(c(), finalitzat, {.id = 11}, 100, 15);
        creaLiniaSubAgent(c(), finalitzat, {.id = 12}, 50, 7.5);
        creaLiniaSubAgent(c(), obert, {.id = 13}, 30, 4.5);
        creaLiniaSubAgent(c(), finalitzat, {.id = 14}, 80, 0, 2);
        executa("UPDATE CapcaComu SET NomRam = 'Incendios', NomCedent = 'CEDENTE SA',"
                " DataEfecte = '2024-01-01'");
    }
    QString rebut(int subAgent, const QString& any = {}) const
    {
        return docs.path() + any +
               QString("/Recibos/RebutComissionsSubAgent_%1.2024-06-01.docx")
                   .arg(subAgent, 5, 10, QLatin1Char('0'));
    }
    // The idMED of the lines receipted, in order.
    QStringList segellades()
    {
        QStringList out;
        QSqlQuery q = ConsultaProva(c(), "SELECT idMED FROM MovimentsFinancersDetallSubAgent"
                                         " WHERE DataCartaSaldo IS NOT NULL ORDER BY idMED");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QString dataRebuts()
    {
        return valor("SELECT Valor FROM Configuracio WHERE Parametre = ?", {ClauDataRebuts})
            .toString();
    }
};

QString textDocument(const QString& document)
{
    return fixtures::paragraphs(fixtures::part(document, "word/document.xml")).join('|');
}

// A run from the window as the user makes it, with the box as given.
void executaRebuts(ProvaRebuts& p, bool avisa = true, const char* boto = "cmbImprimir_0")
{
    frmRebutSubAgents w(p.sessio);
    w.show();
    w.findChild<QCheckBox*>("chkFields_0")->setChecked(avisa);
    prem(w, boto);
}

} // namespace

void RebutsSubAgentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

void RebutsSubAgentsTest::proposedDates_data()
{
    QTest::addColumn<QVariant>("guardat");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("fins");
    // Today is 15 February 2024: a first run proposes its month.
    QTest::newRow("no key") << QVariant() << "01/02/2024"
                            << "29/02/2024";
    QTest::newRow("end of January") << QVariant("31/01/2007") << "01/02/2007"
                                    << "28/02/2007";
    QTest::newRow("mid-month") << QVariant("15/03/2007") << "16/03/2007"
                               << "15/04/2007";
    QTest::newRow("no date") << QVariant("abc") << "01/02/2024"
                             << "29/02/2024";
}

void RebutsSubAgentsTest::proposedDates()
{
    QFETCH(QVariant, guardat);
    ProvaRebuts p;
    p.rellotge.fixa(QDateTime(QDate(2024, 2, 15), QTime(9, 0)));
    if (guardat.isValid())
        p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, ?)",
                  {ClauDataRebuts, guardat});
    frmRebutSubAgents w(p.sessio);
    w.show();
    QTEST(textDe(w, "mtxtFields_0"), "desde");
    QTEST(textDe(w, "mtxtFields_1"), "fins");
    QVERIFY(w.findChild<QCheckBox*>("chkFields_0")->isChecked());
}

void RebutsSubAgentsTest::withholdingPercent_data()
{
    QTest::addColumn<double>("comissions");
    QTest::addColumn<double>("irpf");
    QTest::addColumn<QString>("percent");
    QTest::newRow("fifteen") << 150.0 << 22.5 << "15,0000";
    QTest::newRow("half to even, down") << 1000.0 << 123.45 << "12,3400";
    QTest::newRow("half to even, up") << 1000.0 << 123.55 << "12,3600";
    QTest::newRow("a third") << 3.0 << 1.0 << "33,3300";
    QTest::newRow("no commission") << 0.0 << 5.0 << "0,0000";
}

void RebutsSubAgentsTest::withholdingPercent()
{
    QFETCH(double, comissions);
    QFETCH(double, irpf);
    QTEST(PercentatgeIRPF(*Import::deDouble(comissions), *Import::deDouble(irpf)), "percent");
}

// One receipt a sub-agent, its lines with their totals, the last one marked;
// the lines of an entry not finalised wait. A second run finds nothing.
void RebutsSubAgentsTest::oneReceiptPerSubAgent()
{
    ProvaRebuts p;
    executaRebuts(p, true, "cmbImprimir_1");
    QCOMPARE(p.dialegs.texts(), QStringList{Generats2});
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Informacio);
    QCOMPARE(p.llancador.oberts, QStringList({p.rebut(1), p.rebut(2)}));
    QCOMPARE(p.segellades(), QStringList({"11", "12", "14"}));
    QCOMPARE(p.valor("SELECT DataCartaSaldo FROM MovimentsFinancersDetallSubAgent WHERE idMED = 11")
                 .toDate(),
             QDate(2024, 6, 1));
    QCOMPARE(p.dataRebuts(), "30/06/2024");

    const QString u = textDocument(p.rebut(1));
    for (const char* text : {"Agente Uno", "POL-11|Incendios|01/01/2024|CEDENTE SA|100,00 €",
                             "POL-12|Incendios|01/01/2024|CEDENTE SA|50,00 €", "150,00 €",
                             "15,0000", "22,50 €", "127,50 €"})
        QVERIFY2(u.contains(QString::fromUtf8(text)), qPrintable(u));
    QVERIFY2(!u.contains("POL-13") && !u.contains("POL-14"), qPrintable(u));
    const QString dos = textDocument(p.rebut(2));
    QVERIFY2(dos.contains("Agente Dos") && dos.contains("Calle Mayor 1") &&
                 dos.contains("0,0000") && dos.contains(QString::fromUtf8("80,00 €")),
             qPrintable(dos));

    const MergeData registres = RegistresRebut(*LiniesRebuts(p.c())).value();
    QCOMPARE(registres.rows.size(), 0);
    p.dialegs.neteja();
    executaRebuts(p);
    QCOMPARE(p.dialegs.texts(), QStringList{CapRebut});
    QCOMPARE(p.llancador.oberts.size(), 2);

    p.executa("UPDATE MovimentsFinancers SET Finalitzat = 1 WHERE NumApunt = 8");
    const Result<QList<LiniaRebut>> linies = LiniesRebuts(p.c());
    QVERIFY(linies);
    const MergeData un = RegistresRebut(*linies).value();
    QCOMPARE(un.rows.size(), 1);
    QCOMPARE(un.value(0, un.fieldIndex("Darrer")), "S");
    QCOMPARE(un.value(0, un.fieldIndex("Net")), QString::fromUtf8("25,50 €"));
}

// On a desktop with no program for Word documents, the receipts written are
// told once, with their folder, before the run's closing message.
void RebutsSubAgentsTest::unopenedReceiptsToldOnce()
{
    ProvaRebuts p;
    p.llancador.obreOk = false;
    executaRebuts(p);
    QCOMPARE(p.llancador.oberts, QStringList({p.rebut(1), p.rebut(2)}));
    QCOMPARE(p.dialegs.texts(),
             QStringList({"No se pueden abrir estos documentos de la carpeta " + p.docs.path() +
                              "/Recibos:\r\n" + QFileInfo(p.rebut(1)).fileName() + "\r\n" +
                              QFileInfo(p.rebut(2)).fileName(),
                          Generats2}));
}

// A sub-agent's commissions that add up past the largest amount make no
// receipt, with the reason, instead of ending the program.
void RebutsSubAgentsTest::totalsBeyondTheLargestAmount()
{
    LiniaRebut linia;
    // 500,000,000,000,000 euros, as a stored REAL can hold: two of them do not add up.
    linia.Comissio = Import::deDeumilesimes(5'000'000'000'000'000'000);
    const Result<MergeData> un = RegistresRebut({linia});
    QVERIFY(un);
    const Result<MergeData> dos = RegistresRebut({linia, linia});
    QVERIFY(!dos);
    QCOMPARE(dos.failure().message(),
             QString::fromUtf8("Desbordamiento: el importe está fuera de límites"));
}

// A commission stored beyond what an amount holds makes no receipt and
// stamps nothing, with the reason: it is never read as zero.
void RebutsSubAgentsTest::storedCommissionThatDoesNotFit()
{
    ProvaRebuts p;
    p.executa("UPDATE MovimentsFinancersDetallSubAgent SET Comissio = 999999999999999 "
              "WHERE idMED = 12");
    executaRebuts(p);
    QCOMPARE(p.dialegs.texts(),
             QStringList{QString::fromUtf8("Desbordamiento: el importe está fuera de límites")});
    QCOMPARE(p.segellades(), QStringList{});
    QVERIFY(p.llancador.oberts.isEmpty());
}

// With the box ticked, as the window opens, an existing receipt is left
// and told, its lines wait; cleared, it is replaced and its lines go.
void RebutsSubAgentsTest::existingReceiptLeftOrReplaced()
{
    ProvaRebuts p;
    QVERIFY(QDir().mkpath(p.docs.path() + "/Recibos"));
    QFile antic(p.rebut(1));
    QVERIFY(antic.open(QIODevice::WriteOnly));
    antic.write("antic");
    antic.close();
    executaRebuts(p, true);
    QCOMPARE(p.dialegs.texts(),
             QStringList({"El documento ya existe",
                          "Se han generado 1 recibos de comisiones a subagentes"}));
    QCOMPARE(p.segellades(), QStringList{"14"});
    QVERIFY(antic.open(QIODevice::ReadOnly));
    QCOMPARE(antic.readAll(), QByteArray("antic"));
    antic.close();

    p.dialegs.neteja();
    executaRebuts(p, false);
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Se han generado 1 recibos de comisiones a subagentes"});
    QCOMPARE(p.segellades(), QStringList({"11", "12", "14"}));
    QVERIFY(textDocument(p.rebut(1)).contains("POL-12"));
}

// A line another workstation receipted after the lines were read: that
// sub-agent gets no receipt and none of its lines is stamped; the others go,
// those before it as well as after, under the run's year when the documents
// are filed by year.
void RebutsSubAgentsTest::lineReceiptedMeanwhile_data()
{
    QTest::addColumn<int>("linia");
    QTest::addColumn<int>("senseRebut");
    QTest::addColumn<int>("ambRebut");
    QTest::addColumn<QStringList>("segellades");
    QTest::newRow("the first sub-agent's") << 12 << 1 << 2 << QStringList({"12", "14"});
    QTest::newRow("the last sub-agent's") << 14 << 2 << 1 << QStringList({"11", "12", "14"});
}

void RebutsSubAgentsTest::lineReceiptedMeanwhile()
{
    QFETCH(int, linia);
    QFETCH(int, senseRebut);
    QFETCH(int, ambRebut);
    QFETCH(QStringList, segellades);
    ProvaRebuts p;
    p.sessio.config.DocAfegirAny = true;
    const Result<QList<LiniaRebut>> linies = LiniesRebuts(p.sessio.connexio());
    QVERIFY(linies);
    p.executa("UPDATE MovimentsFinancersDetallSubAgent SET DataCartaSaldo = '2024-05-31'"
              " WHERE idMED = ?",
              {linia});
    const DocumentsFets fets = GeneraRebuts(p.sessio, *linies, false);
    QCOMPARE(fets.escrits(), QStringList{p.rebut(ambRebut, "/2024")});
    const Notices esperats{{Notice::Kind::Error,
                            QString("No se ha generado el recibo del subagente %1: sus "
                                    "comisiones ya figuran en otro recibo")
                                .arg(senseRebut, 5, 10, QLatin1Char('0'))}};
    QCOMPARE(fets.avisos, esperats);
    QVERIFY(QFile::exists(p.rebut(ambRebut, "/2024")));
    QVERIFY(!QFile::exists(p.rebut(senseRebut, "/2024")));
    QCOMPARE(p.segellades(), segellades);
    QCOMPARE(p.valor("SELECT DataCartaSaldo FROM MovimentsFinancersDetallSubAgent WHERE idMED = ?",
                     {linia})
                 .toDate(),
             QDate(2024, 5, 31));
}

// Sub-agent 1 with 520 lines more on the entry 7, more than one statement
// stamps: each statement's count is checked, and a line receipted meanwhile
// in the second statement stops its receipt as one in the first does.
void RebutsSubAgentsTest::receiptOfManyLines_data()
{
    QTest::addColumn<int>("receiptedMeanwhile"); // none when 0
    QTest::addColumn<int>("stamped");
    QTest::newRow("none receipted meanwhile") << 0 << 523;
    QTest::newRow("in the second statement") << 2019 << 2;
}

void RebutsSubAgentsTest::receiptOfManyLines()
{
    QFETCH(int, receiptedMeanwhile);
    QFETCH(int, stamped);
    ProvaRebuts p;
    Transaccio t(p.c());
    for (int id = 1500; id < 2020; ++id)
        creaLiniaSubAgent(p.c(), {.tipusCia = "S", .codiCia = "1"}, {.id = id}, 1);
    QVERIFY(t.confirma());
    const Result<QList<LiniaRebut>> linies = LiniesRebuts(p.sessio.connexio());
    QVERIFY(linies);
    if (receiptedMeanwhile)
        p.executa("UPDATE MovimentsFinancersDetallSubAgent SET DataCartaSaldo = '2024-05-31'"
                  " WHERE idMED = ?",
                  {receiptedMeanwhile});
    const DocumentsFets fets = GeneraRebuts(p.sessio, *linies, false);
    const QStringList escrits =
        receiptedMeanwhile ? QStringList{p.rebut(2)} : QStringList{p.rebut(1), p.rebut(2)};
    QCOMPARE(fets.escrits(), escrits);
    QCOMPARE(p.segellades().size(), stamped);
    QVERIFY(QFile::exists(p.rebut(1)) == !receiptedMeanwhile);
}

// A receipt of seventy lines, as the office prints it on several pages: its
// heading row repeated atop each page, then one row a line, none split
// across two pages.
void RebutsSubAgentsTest::longReceiptPrintsWell()
{
    ProvaRebuts p;
    for (int id = 101; id <= 168; ++id) // with the fixture's two, seventy
        creaLiniaSubAgent(p.c(), {.tipusCia = "S", .codiCia = "1"}, {.id = id}, 1);
    executaRebuts(p);
    const QByteArray xml = fixtures::part(p.rebut(1), "word/document.xml");
    pugi::xml_document document;
    QVERIFY(document.load_string(xml.constData()));
    QStringList files;
    for (const pugi::xpath_node& fila : document.select_nodes("(//w:tbl)[1]/w:tr")) {
        const pugi::xml_node propietats = fila.node().child("w:trPr");
        files << QString(propietats.child("w:tblHeader") ? "heading" : "line") +
                     (propietats.child("w:cantSplit") ? "" : " split");
    }
    QCOMPARE(files, QStringList{"heading"} + QStringList(70, "line"));
}

void RebutsSubAgentsTest::missingTemplateStampsNothing()
{
    ProvaRebuts p;
    QTemporaryDir buida;
    p.sessio.CamiPrograma = buida.path();
    executaRebuts(p);
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], "No se han podido generar estos documentos:\nDocumento inexistente: " +
                           buida.path() + "/templates/RebutComissionsSubAgent.docx");
    QCOMPARE(texts.last(), "No se han podido generar 2 recibos de comisiones a subagentes");
    QCOMPARE(p.segellades(), QStringList());
    QVERIFY(p.dataRebuts().isEmpty());
}

// The receipts' folder cannot be written: no receipt, no line stamped, the
// run says how many receipts are missing and the dates stay for the next
// run.
void RebutsSubAgentsTest::receiptsNotWrittenKeepTheDates()
{
    ProvaRebuts p;
    p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, '31/05/2024')",
              {ClauDataRebuts});
    QVERIFY(BloquejaCarpeta(p.docs.filePath("Recibos")));
    executaRebuts(p);
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith("No se han podido generar estos documentos:\n"),
             qPrintable(texts[0]));
    QCOMPARE(texts[1], "No se han podido generar 2 recibos de comisiones a subagentes");
    QCOMPARE(p.segellades(), QStringList());
    QCOMPARE(p.dataRebuts(), "31/05/2024");
}

void RebutsSubAgentsTest::wrongDatesAndRights()
{
    {
        ProvaRebuts p;
        frmRebutSubAgents w(p.sessio);
        w.show();
        escriuA(w, "mtxtFields_0", "31/02/2007");
        prem(w, "cmbImprimir_0");
        escriuA(w, "mtxtFields_0", "01/02/2007");
        escriuA(w, "mtxtFields_1", "");
        prem(w, "cmbImprimir_0");
        QCOMPARE(p.dialegs.texts(),
                 QStringList({"Fecha inicial incorrecta", "Fecha final incorrecta"}));
        QCOMPARE(p.dialegs.missatges[1].icona, Dialegs::Icona::Error);
        QCOMPARE(p.segellades(), QStringList());
        QVERIFY(p.dataRebuts().isEmpty());
    }
    ProvaRebuts p;
    p.sessio.AccessosPerfil = "EEEEEEEELEEEE";
    frmRebutSubAgents w(p.sessio);
    w.show();
    QVERIFY(!activat(w, "cmbImprimir_0"));
    QVERIFY(!activat(w, "cmbImprimir_1"));
    QVERIFY(activat(w, "cmbSortir"));
}

void RebutsSubAgentsTest::receiptReadByLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    ProvaRebuts p;
    executaRebuts(p);
    QString error;
    const QString txt =
        ConverteixAmbLibreOffice(p.rebut(1), "txt:Text", p.docs.path() + "/txt", &error);
    QVERIFY2(!txt.isEmpty(), qPrintable(error));
    QFile f(txt);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* valor : {"Agente Uno", "POL-11", "POL-12", "127,50 €", "15,0000"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), qPrintable(text));
}

// A sub-agent's name pasted with characters XML cannot hold makes a receipt
// all the same, without them, and its lines are stamped; a receipt no
// reader could open is not made, and stamps nothing.
void RebutsSubAgentsTest::forbiddenCharactersLeftOut()
{
    ProvaRebuts p;
    p.executa("UPDATE SubAgents SET NomSubAgent = ? WHERE CodiSubAgent = 1",
              {QString("Agente\x01 Uno\x1F") + QChar(0xFFFF)});
    executaRebuts(p);
    QCOMPARE(p.dialegs.texts(), QStringList{Generats2});
    QCOMPARE(p.segellades(), QStringList({"11", "12", "14"}));
    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString text = textLibreOffice(p.rebut(1), p.docs.path() + "/txt", &error);
    QVERIFY2(text.contains("Agente Uno"), qPrintable(error + text));
}

void RebutsSubAgentsTest::malformedReceiptStampsNothing()
{
    ProvaRebuts p;
    QTemporaryDir programa;
    QVERIFY(fixtures::copyTemplateWithForbiddenCharacter("RebutComissionsSubAgent.docx", programa.path()));
    p.sessio.CamiPrograma = programa.path();
    executaRebuts(p);
    QVERIFY2(p.dialegs.texts().join('|').contains("no es XML correcto"),
             qPrintable(p.dialegs.texts().join('|')));
    QCOMPARE(p.dialegs.texts().last(),
             "No se han podido generar 2 recibos de comisiones a subagentes");
    QVERIFY(!QFile::exists(p.rebut(1)));
    QCOMPARE(p.segellades(), QStringList());
}
