#include "SuplementsTest.h"

#include "LibreOfficeProva.h"
#include "OfficeFixtures.h"
#include "ProvaDocuments.h"
#include "documents/Suplements.h"
#include "documents/TipusDocumentsContracte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// A movement of CodiDocs dated in the first quarter of 2024.
void creaMovimentSupl(ProvaSessio& p, int numero, double total, int calFer, int canviSigne)
{
    p.executa("INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, DataInicial, DataFinal,"
              " ImportTotal, CalFerSuplements, CanviSigne) VALUES (?, ?, ?, '2024-01-01',"
              " '2024-03-31', ?, ?, ?)",
              {CodiDocs, numero, numero, total, calFer, canviSigne});
}

void creaFilaSupl(ProvaSessio& p, int idMED, int numero, const QString& reasseguradora,
                  const QString& dovrel, double import, double retencio)
{
    p.executa("INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment,"
              " CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed) VALUES (?, ?, ?, ?, ?,"
              " ?, ?)",
              {idMED, CodiDocs, numero, reasseguradora, dovrel, import, retencio});
}

// Flagged debit movements 3 (two rows, inserted around movement 12's) and
// 12 (one row), a flagged credit movement 5 and a debit movement 7 not
// flagged.
void creaMovimentsSupl(ProvaSessio& p)
{
    creaOficinaDocuments(p);
    creaMovimentSupl(p, 3, 4000, 1, 0);
    creaMovimentSupl(p, 12, 500, 1, 0);
    creaMovimentSupl(p, 5, 300, 1, -1);
    creaMovimentSupl(p, 7, 200, 0, 0);
    creaFilaSupl(p, 1, 3, "R0002", "B0001", 1000, 150);
    creaFilaSupl(p, 2, 12, "", "B0002", 500, 0);
    creaFilaSupl(p, 3, 3, "R0001", " ", 3000, 300);
    creaFilaSupl(p, 4, 5, "R0003", "", 300, 30);
    creaFilaSupl(p, 5, 7, "R0003", "", 200, 20);
}

QList<SuplementMoviment> suplements(ProvaSessio& p, bool debit)
{
    const Result<QList<SuplementMoviment>> s = DadesSuplements(p.c(), CodiDocs, AvuiDocs, debit);
    if (!s) qWarning() << s.failure().message();
    return s ? *s : QList<SuplementMoviment>{};
}

// The flagged movements with placement lines for movement 3's first row
// (R0002 through B0001) and movement 5's (R0003), none for the others';
// an order of 40 %; movement 3 with its concept and observations.
void creaEndorsements(ProvaSessio& p)
{
    creaMovimentsSupl(p);
    creaColocacioDocuments(p);
    p.executa("UPDATE CapcaComu SET Ordre = 40 WHERE Codi = ?", {CodiDocs});
    p.executa("UPDATE MovimentsEconomics SET Concepte = 'Prima adicional',"
              " Observacions = 'Ver \"anexo\"' WHERE NumMoviment = 3");
}

QString document(const QTemporaryDir& docs, const QString& plantilla, const QString& moviment)
{
    return docs.path() + "/" + plantilla + "_00000422401." + moviment + ".docx";
}

} // namespace

void SuplementsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// One document a flagged movement of the sign, its rows together whatever
// their insertion order, the last one marked.
void SuplementsTest::recordsPerFlaggedMovement()
{
    ProvaSessio p;
    creaMovimentsSupl(p);
    const QList<SuplementMoviment> debit = suplements(p, true);
    QCOMPARE(debit.size(), 2);
    QCOMPARE(debit[0].NumMoviment, 3);
    QCOMPARE(debit[1].NumMoviment, 12);
    const MergeData& d = debit[0].dades;
    QCOMPARE(d.fields.size(), 30);
    QCOMPARE(d.rows.size(), 2);
    const QStringList primera{"DataActual=01-jun-24",
                              "Codi=" + CodiDocs,
                              "NomCedent=Mutua Cedente",
                              "NomCedentDovrel=Productor SL",
                              "NomRamAngles=Fire",
                              "Vigencia=del 01 de enero de 2024 hasta el 31 de marzo de 2024",
                              "VigenciaAngles=from 01/01/24 until 03/31/24",
                              "Ordre=50,0000%",
                              "PrimaTotal=4.000,00 €",
                              "NomDesti=Productor SL",
                              "ContacteDesti=Marie",
                              "AdrecaDesti=Rue 1",
                              "NomReasseguradoraDovrel=Reaseguros Dos",
                              "NomRIDovrel=Broker Uno",
                              "ComisioCedentDovrel=15,0000%",
                              "Percentatge=25,0000%",
                              "PrimaCedida=1.000,00 €",
                              "ImportComisio=150,00 €",
                              "PrimaNeta=850,00 €",
                              "NumMoviment=3",
                              "Darrer=N"};
    QCOMPARE(valorsDe(d, 0, primera), primera);
    QCOMPARE(valorsDe(d, 1, {"NomReasseguradoraDovrel=", "NomRIDovrel=", "Darrer="}),
             QStringList({"NomReasseguradoraDovrel=Reaseguros Uno", "NomRIDovrel=", "Darrer=S"}));
    QCOMPARE(valorsDe(debit[1].dades, 0, {"NomReasseguradoraDovrel=", "NomRIDovrel=", "Darrer="}),
             QStringList({"NomReasseguradoraDovrel=Broker Dos", "NomRIDovrel=", "Darrer=S"}));

    const QList<SuplementMoviment> credit = suplements(p, false);
    QCOMPARE(credit.size(), 1);
    QCOMPARE(credit[0].NumMoviment, 5);
}

// Into the debit notes' folder under the movement's number; a second run
// writes nothing and says nothing. What LibreOffice reads of them.
void SuplementsTest::documentsMadeOnce()
{
    ProvaSessio p;
    creaMovimentsSupl(p);
    QTemporaryDir docs;
    plantillesDelPrograma(p, docs);
    DocumentsFets fets = GeneraDebitNoteSupl(p.sessio, {CodiDocs, 2024});
    fets += GeneraCreditNoteSupl(p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    const QString tres = document(docs, "DebitNoteSupl", "0003");
    for (const QString& fet :
         {tres, document(docs, "DebitNoteSupl", "0012"), document(docs, "CreditNoteSupl", "0005")})
        QVERIFY2(QFile::exists(fet), qPrintable(fet));
    QVERIFY(!QFile::exists(document(docs, "DebitNoteSupl", "0007")));
    const QString text = fixtures::paragraphs(fixtures::part(tres, "word/document.xml")).join('|');
    for (const char* valor : {"Reaseguros Dos", "Reaseguros Uno", "850,00 €", "Marie"})
        QVERIFY2(text.contains(QString::fromUtf8(valor)), qPrintable(text));

    const QDateTime abans = QFileInfo(tres).lastModified();
    fets = GeneraDebitNoteSupl(p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    QCOMPARE(QFileInfo(tres).lastModified(), abans);

    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    for (const QString& fet : {tres, document(docs, "CreditNoteSupl", "0005")}) {
        const QString llegit = textLibreOffice(fet, docs.filePath("txt"), &error);
        QVERIFY2(!llegit.isEmpty(), qPrintable(error));
        QVERIFY2(llegit.contains("Mutua Cedente"), qPrintable(llegit));
    }
}

void SuplementsTest::zeroDivisorsLeaveFieldsEmpty()
{
    ProvaSessio p;
    creaOficinaDocuments(p);
    creaMovimentSupl(p, 1, 0, 1, 0);
    creaFilaSupl(p, 1, 1, "R0001", "", 0, 10);
    const QList<SuplementMoviment> s = suplements(p, true);
    QCOMPARE(s.size(), 1);
    QCOMPARE(valorsDe(s[0].dades, 0,
                      {"ComisioCedentDovrel=", "Percentatge=", "PrimaCedida=", "PrimaNeta="}),
             QStringList({"ComisioCedentDovrel=", "Percentatge=", "PrimaCedida= ",
                          QString::fromUtf8("PrimaNeta=-10,00 €")}));
}

void SuplementsTest::amountThatCannotBeReadFails_data()
{
    QTest::addColumn<bool>("endorsement");
    QTest::addColumn<QString>("sql");
    const QString gran = QStringLiteral(" = 999999999999999 WHERE ");
    QTest::newRow("a ceded premium")
        << false << "UPDATE MovimentsEconomicsDesglos SET ImportMov" + gran + "idMED = 3";
    QTest::newRow("a commission") << false
                                  << "UPDATE MovimentsEconomicsDesglos SET RetencioCed" + gran +
                                         "idMED = 2";
    QTest::newRow("the movement's total")
        << false << "UPDATE MovimentsEconomics SET ImportTotal" + gran + "NumMoviment = 12";
    QTest::newRow("an endorsement's commission")
        << true << "UPDATE MovimentsEconomicsDesglos SET RetencioCed" + gran + "idMED = 1";
    // Both read, but the premium less the commission does not fit.
    QTest::newRow("a net beyond the range")
        << false
        << "UPDATE MovimentsEconomicsDesglos SET ImportMov = 900000000000000, "
           "RetencioCed = -900000000000000 WHERE idMED = 3";
}

// An amount too large to read, or a net of two beyond the range, fails the
// run with its reason, as the documents window runs it: no document prints
// it blank, nor a net as if it were zero, and the program goes on.
void SuplementsTest::amountThatCannotBeReadFails()
{
    QFETCH(bool, endorsement);
    QFETCH(QString, sql);
    ProvaSessio p;
    creaEndorsements(p);
    p.executa(sql);
    QTemporaryDir docs;
    plantillesDelPrograma(p, docs);
    const TipusDocuments& tipus = TipusDocumentsContracte();
    const auto kind = std::find_if(tipus.begin(), tipus.end(), [&](const auto& t) {
        return QLatin1String(t.nom) == (endorsement ? "RIEndorsement" : "DebitNoteSupl");
    });
    QVERIFY(kind != tipus.end());
    const DocumentsFets fets = GeneraDocumentsContracte(*kind, p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.escrits().isEmpty());
    QCOMPARE(fets.fallits().size(), 1);
    QCOMPARE(fets.fallits().first().motiu, "Desbordamiento: el importe está fuera de límites");
    QVERIFY(QDir(docs.path()).entryList({"*.docx"}, QDir::Files).isEmpty());
}

// Without a producer the cedent, whose company has no contact for documents.
void SuplementsTest::addresseeWithoutDocumentsContact()
{
    ProvaSessio p;
    creaMovimentsSupl(p);
    p.executa("UPDATE CapcaComu SET CodiDovrel = '   ' WHERE Codi = ?", {CodiDocs});
    const QList<SuplementMoviment> s = suplements(p, false);
    QCOMPARE(s.size(), 1);
    QCOMPARE(valorsDe(s[0].dades, 0,
                      {"NomCedentDovrel=", "NomDesti=", "ContacteDesti=", "AdrecaDesti="}),
             QStringList({"NomCedentDovrel=Mutua Cedente", "NomDesti=Mutua Cedente",
                          "ContacteDesti=", "AdrecaDesti=Mayor 1"}));
}

// A missing template is told once, with where it was looked for, however
// many movements wanted it; nothing is written.
void SuplementsTest::missingTemplateToldOnce()
{
    ProvaSessio p;
    creaMovimentsSupl(p);
    QTemporaryDir buida;
    p.sessio.CamiPrograma = buida.path();
    p.sessio.config.DocBase = buida.path() + "/docs/";
    const DocumentsFets fets = GeneraDebitNoteSupl(p.sessio, {CodiDocs, 2024});
    QCOMPARE(fets.documents.size(), 1);
    QVERIFY(fets.documents[0].fitxer.isEmpty());
    QCOMPARE(fets.documents[0].motiu,
             "Documento inexistente: " + buida.path() + "/templates/DebitNoteSupl.docx");
    QVERIFY(fets.avisos.isEmpty());
    QVERIFY(!QDir(buida.path() + "/docs").exists());
}

// Either sign; a row without its placement line is left out, and a movement
// with none gets no endorsement; the intermediary in front names the row
// and gives its reference.
void SuplementsTest::endorsementRecords()
{
    ProvaSessio p;
    creaEndorsements(p);
    const Result<QList<SuplementMoviment>> e = DadesRIEndorsement(p.c(), CodiDocs, AvuiDocs);
    QVERIFY(e);
    QCOMPARE(e->size(), 2);
    QCOMPARE((*e)[0].NumMoviment, 3);
    QCOMPARE((*e)[1].NumMoviment, 5);
    const MergeData& d = (*e)[0].dades;
    QCOMPARE(d.fields.size(), 25);
    QCOMPARE(d.rows.size(), 1);
    const QStringList esperats{"PrimaTotal=4.000,00 €",        "NomReasseguradoraDovrel=Broker Uno",
                               "ComisioCedentDovrel=60,0000%", "Percentatge=20,0000%",
                               "PrimaCedida=1.000,00 €",       "ImportComisio=150,00 €",
                               "PrimaNeta=850,00 €",           "NumMoviment=3",
                               "ObservMov=Ver \"anexo\"",      "ConcepteMov=Prima adicional",
                               "RefReadovrel=BRK-9",           "Darrer=S"};
    QCOMPARE(valorsDe(d, 0, esperats), esperats);
    QCOMPARE(valorsDe((*e)[1].dades, 0, {"NomReasseguradoraDovrel=", "RefReadovrel="}),
             QStringList({"NomReasseguradoraDovrel=Reaseguros Tres", "RefReadovrel="}));
}

// Into the cover notes' folder; a second run writes nothing and says
// nothing; LibreOffice reads the observation's quote once.
void SuplementsTest::endorsementsMadeOnce()
{
    ProvaSessio p;
    creaEndorsements(p);
    QTemporaryDir docs;
    plantillesDelPrograma(p, docs);
    p.sessio.config.DocCoverNote = "Cover/";
    DocumentsFets fets = GeneraRIEndorsement(p.sessio, {CodiDocs, 2024});
    fets += GeneraRIEndorsement(p.sessio, {CodiDocs, 2024});
    QVERIFY(fets.fallits().isEmpty());
    QCOMPARE(fets.avisos, Notices());
    const QString tres = docs.path() + "/Cover/RIEndorsement_00000422401.0003.docx";
    QVERIFY(QFile::exists(tres));
    QVERIFY(QFile::exists(docs.path() + "/Cover/RIEndorsement_00000422401.0005.docx"));
    QVERIFY(!QFile::exists(docs.path() + "/Cover/RIEndorsement_00000422401.0012.docx"));

    DOVREL_REQUIRE_LIBREOFFICE();
    QString error;
    const QString llegit = textLibreOffice(tres, docs.filePath("txt"), &error);
    QVERIFY2(!llegit.isEmpty(), qPrintable(error));
    for (const char* valor : {"Ver \"anexo\"", "BRK-9", "60,0000%", "Prima adicional"})
        QVERIFY2(llegit.contains(QString::fromUtf8(valor)), qPrintable(llegit));
}
