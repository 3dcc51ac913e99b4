/*
 * Drives the window that makes, opens and prints the documents of one bordereau. An option button
 * picks the kind of document, and cmbImprimir_0, _1 and _2 then view, print or create it. Some
 * tests replace the generators through tipusProva with one that records its call in BorderRebut
 * and Generacions, shared by the whole file and so reset before a press that is checked. Others
 * run the real generators on database rows, or lay out empty files for the window to find. What
 * happened is read from the recorded dialogs, the launcher and the folder.
 */
#include "frmImpressionsBorderTest.h"

#include "FallesProva.h"
#include "ProvaDocumentsBorder.h"
#include "ProvaExtractes.h"
#include "bordereaux/frmBorder.h"
#include "documents/FinestresDocuments.h"
#include "documents/frmImpressionsBorder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the stand-in generators were handed, and what they made.
BorderActual BorderRebut;
// Kept at file level because the generator is a plain function and has no object to store its
// calls in.
int Generacions = 0;
const Notice AvisBorder{Notice::Kind::Information, "El documento ya existe"};

// Gives back one of each outcome: a notice, a document written, one that failed with its reason,
// one left out, and a failure tied to no file. A single press then shows how the window reports
// them all.
DocumentsFets GeneraBorderProva(Sessio&, const BorderActual& b)
{
    BorderRebut = b;
    ++Generacions;
    DocumentsFets fets;
    fets.avisos << AvisBorder;
    fets.escrit("/docs/A.xlsx");
    fets.falla("/docs/B.xlsx", "Permiso denegado");
    fets.omes("/docs/C.xlsx");
    return fets.falla(Failure("No existe la plantilla"));
}

// Copies the real table and changes only the generator, so that everything else about each kind
// stays as in the program. Tests keep the result in a local declared before the window, which
// therefore outlives it.
TipusDocumentsBorder tipusProva()
{
    TipusDocumentsBorder tipus = TipusDocumentsBordereaux();
    for (TipusDocumentBorder& t : tipus)
        t.genera = GeneraBorderProva;
    return tipus;
}

// The cedent's bordereaux of 31/03/2006 from `id` on, premiums, claims and
// reserves of FQS and branch 12, a line each on a contract of its own.
void borderosCedent(ProvaSessio& p, const QString& cedent, int id)
{
    // The cedent's code goes into the contract's, so cedent 00007 gets MAD-12/0000007/05/01-FQS
    // and no two cedents share a contract.
    const QString contracte = "MAD-12/00" + cedent + "/05/01-FQS";
    p.executa("INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent, CodiAny, Assegurat) "
              "VALUES (?, 'FQS', '12', ?, 2005, 'Asegurado SA')",
              {contracte, cedent});
    // Each kind takes the next id, for the bordereau and its line alike: from 11 on, premiums get
    // 11, claims 12 and reserves 13.
    for (const char* tipusBorder : {"P", "S", "R"}) {
        creaBorderProva(p.c(), {id, QString(""), DataExtracte, tipusBorder, "FQS", "12", cedent});
        creaLiniaProva(p.c(), {id, id, contracte, "00003", " ", 2005, tipusBorder});
        ++id;
    }
    // After the loop, so that one update reaches the movements of all three lines.
    p.executa("UPDATE MovimentsEconomics SET CodiCedent = ? WHERE Codi = ?", {cedent, contracte});
}

} // namespace

void frmImpressionsBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmImpressionsBorderTest::optionsFollowTheBordereau_data()
{
    QTest::addColumn<bool>("finalitzat");
    QTest::addColumn<QString>("tipusBorder");
    // The number in the option's object name, not its place on the screen: reserves are 7 but
    // stand third.
    QTest::addColumn<int>("triada");
    QTest::newRow("premiums, open") << false << "P" << 0;
    QTest::newRow("claims, finalised") << true << "S" << 1;
    QTest::newRow("reserves, open") << false << "R" << 7;
    // An empty kind ends on option 7, the same as reserves.
    QTest::newRow("no kind shown") << true << "" << 7;
}

// The accounts once the bordereau is finalised; the option of its kind
// chosen; the kinds top to bottom with the printers' default chosen.
void frmImpressionsBorderTest::optionsFollowTheBordereau()
{
    QFETCH(bool, finalitzat);
    QFETCH(QString, tipusBorder);
    QFETCH(int, triada);
    ProvaDocumentsBorder p;
    BorderActual b = BorderProvaActual();
    b.Finalitzat = finalitzat;
    b.TipusBorder = tipusBorder;
    auto w = obreImpressionsBorder(p, b);
    QStringList titols;
    int y = -1;
    // The ids in the order they must appear from top to bottom; each must lie strictly lower than
    // the one before.
    for (const int i : {0, 1, 7, 2, 3, 4, 5, 6}) {
        auto* opcio = w->findChild<QRadioButton*>(QString("optFields_%1").arg(i));
        QVERIFY(opcio->y() > y);
        y = opcio->y();
        titols << opcio->text();
        // Options 0, 1, 6 and 7 can be chosen at any time; 2 to 5, the accounts, only once the
        // bordereau is finalised.
        QCOMPARE(opcio->isEnabled(), finalitzat || i < 2 || i > 5);
        QCOMPARE(opcio->isChecked(), i == triada);
    }
    QCOMPARE(titols, QStringList({"Bordereaux de primas", "Bordereaux de siniestros",
                                  "Bordereaux de reservas siniestros", "Cuentas Técnicas",
                                  "Cuenta Financiera de cedente",
                                  "Cuentas Financieras de reaseguradoras por ramo",
                                  "Cuentas Financieras de reaseguradoras agrupadas",
                                  "Carta envío bordereaux"}));
    // The printer chosen at the start is the default one; another test picks "Oficina" to tell the
    // two apart.
    QCOMPARE(w->findChild<QComboBox*>("cmbImpresora")->currentText(), "Recepcion");
    for (const char* boto : {"cmbImprimir_0", "cmbImprimir_1", "cmbImprimir_2", "cmbSortir"})
        QVERIFY(activat(*w, boto));
}

// A read-only user makes the bordereaux but not the statements that write
// balances, and neither views nor prints.
void frmImpressionsBorderTest::readOnlyUserCreatesButWritesNoBalances()
{
    // The seventh letter is the one that differs here, and it leaves creating allowed while
    // viewing and printing are disabled.
    ProvaDocumentsBorder p("EEEEEELEEEEEE");
    BorderActual b = BorderProvaActual();
    // Without this, option 3 would be disabled and could not be pressed.
    b.Finalitzat = true;
    const TipusDocumentsBorder tipus = tipusProva();
    auto w = obreImpressionsBorder(p, b, tipus);
    QVERIFY(!activat(*w, "cmbImprimir_0") && !activat(*w, "cmbImprimir_1"));
    // Earlier tests may have raised the counter.
    Generacions = 0;
    prem(*w, "optFields_3");
    prem(*w, "cmbImprimir_2");
    // The refusal comes before the generator is called, so nothing is half done.
    QCOMPARE(Generacions, 0);
    QCOMPARE(p.dialegs.texts(), QStringList{"No tiene permiso para modificar estos datos"});
    p.dialegs.missatges.clear();
    // Bordereaux of premiums write no balances, so the same user and the same button now reach the
    // generator.
    prem(*w, "optFields_0");
    prem(*w, "cmbImprimir_2");
    QCOMPARE(Generacions, 1);
    QCOMPARE(p.dialegs.texts().last(), "Proceso finalizado");
}

// The generator gets the bordereau as stored; its notices, then the
// documents it could not make, then "Proceso finalizado" with where the
// one written went.
void frmImpressionsBorderTest::createListsTheDocumentsNotMade()
{
    ProvaDocumentsBorder p;
    const TipusDocumentsBorder tipus = tipusProva();
    auto w = obreImpressionsBorder(p, BorderProvaActual(), tipus);
    // Emptied first, or a bordereau left by an earlier test could satisfy the checks at the end.
    BorderRebut = {};
    prem(*w, "cmbImprimir_2");
    // Three messages in this order. The failure without a file is listed by its reason alone, and
    // the document left out, C.xlsx, is named nowhere.
    QCOMPARE(p.dialegs.texts(),
             QStringList({AvisBorder.text,
                          "No se han podido generar estos documentos:\n"
                          "/docs/B.xlsx: Permiso denegado\nNo existe la plantilla",
                          "Proceso finalizado"}));
    QCOMPARE(p.dialegs.missatges[1].icona, Dialegs::Icona::Error);
    // Only A.xlsx counts as written; the failed and the omitted ones do not.
    QCOMPARE(p.dialegs.missatges[2].detall, "Se ha escrito 1 documento en la carpeta /docs");
    QCOMPARE(BorderRebut.CodiBordero, "2005/4");
    QCOMPARE(BorderRebut.DataBorder, QDate(2006, 3, 31));
    QCOMPARE(BorderRebut.CodiCedent, "00001");
}

void frmImpressionsBorderTest::bordereauGoneOrUnreadableWhenCreating_data()
{
    QTest::addColumn<bool>("esborrat");
    QTest::addColumn<QString>("motiu");
    QTest::newRow("deleted meanwhile") << true << "No existe el bordereau";
    // For an unreadable table the reason looked for is just its name, expected somewhere in the
    // engine's own message.
    QTest::newRow("unreadable") << false << "Borders";
}

// The documents are made of the bordereau as stored when they are made: one
// deleted meanwhile, or that cannot be read, is told and nothing is made.
void frmImpressionsBorderTest::bordereauGoneOrUnreadableWhenCreating()
{
    QFETCH(bool, esborrat);
    QFETCH(QString, motiu);
    ProvaDocumentsBorder p;
    const TipusDocumentsBorder tipus = tipusProva();
    auto w = obreImpressionsBorder(p, BorderProvaActual(), tipus);
    // Done with the window already open, so that only a fresh read at the moment of creating can
    // notice it.
    if (esborrat)
        p.executa("DELETE FROM Borders WHERE idBorder = 1");
    else
        TallaLectura(p.c(), "Borders");
    Generacions = 0;
    prem(*w, "cmbImprimir_2");
    QCOMPARE(Generacions, 0);
    const QStringList texts = p.dialegs.texts();
    QCOMPARE(texts.size(), 2);
    // Letter case is ignored because the engine may write the table's name in its own case.
    QVERIFY2(texts[0].startsWith("No se han podido generar estos documentos:\n") &&
                 texts[0].contains(motiu, Qt::CaseInsensitive),
             qPrintable(texts[0]));
    // The closing message comes after a failure too, so it does not by itself mean that a document
    // was made.
    QCOMPARE(texts[1], "Proceso finalizado");
}

void frmImpressionsBorderTest::documentsOfTheKindFound_data()
{
    QTest::addColumn<int>("opcio");
    QTest::addColumn<bool>("perAny");
    QTest::addColumn<bool>("imprimir");
    // Paths below the base folder. Their order does not matter, as both sides are sorted before
    // they are compared.
    QTest::addColumn<QStringList>("trobats");
    const QString p = "Primas/BordereauxPrimes_NORTE.";
    // Both .xls and .xlsx are found, with or without MEDIA between the cedent and the reinsurer.
    QTest::newRow("premiums, direct and through an intermediary")
        << 0 << false << false
        << QStringList{p + "MEDIA.SURRE.FQS.12.20060331.xlsx", p + "SURRE.FQS.12.20060331.xls"};
    // The bordereau's code is 2005/4 and its date 31/03/2006: the folder 2005 is searched, and the
    // file under 2006 must be left alone.
    QTest::newRow("the year of the code, not of the date")
        << 0 << true << true << QStringList{"2005/Primas/BordereauxPrimes_NORTE.OTRA-RE.FQS.12.20060331.xlsx"};
    // Two forms of the name's beginning are accepted, and the extension in capitals as well.
    QTest::newRow("technical accounts of either template")
        << 2 << false << false
        << QStringList{"Tecnicas/CuentasTecnica2_NORTE.MEDIA.SURRE.FQS.12.20060331.DOC",
                       "Tecnicas/CuentasTecnicas_NORTE.SURRE.FQS.12.20060331.docx"};
    QTest::newRow("the cedent's, plain and with its producer")
        << 3 << false << true
        << QStringList{"Cedente/CuentasFinancierasCedente_NORTE.FQS.12.20060331.docx",
                       "Cedente/CuentasFinancierasCedente_NORTE.MEDIA.FQS.12.20060331.docx"};
    // These names carry neither type nor branch, so the cedent and the date alone decide; the
    // workbook of 20060228 is left out.
    QTest::newRow("grouped: every company of the date")
        << 5 << false << false
        << QStringList{"Financiera/CompteFinancerAgrupat_NORTE.OTRA-RE.20060331.xlsx",
                       "Financiera/CompteFinancerAgrupat_NORTE.SURRE.20060331.xlsx"};
}

// Every document of the kind, of any party, opened or printed once on the
// chosen printer, then "Proceso finalizado" once.
void frmImpressionsBorderTest::documentsOfTheKindFound()
{
    QFETCH(int, opcio);
    QFETCH(bool, perAny);
    QFETCH(bool, imprimir);
    QFETCH(QStringList, trobats);
    QTemporaryDir docs;
    // The files are empty, so the window can go by their names only. Among the premiums, each
    // decoy differs in one thing: type FXL, the day before, cedent SUR, a .pdf extension or a
    // year's folder.
    creaDocumentsBuits(docs, {
        "Primas/BordereauxPrimes_NORTE.SURRE.FQS.12.20060331.xls",
        "Primas/BordereauxPrimes_NORTE.MEDIA.SURRE.FQS.12.20060331.xlsx",
        "Primas/BordereauxPrimes_NORTE.SURRE.FXL.12.20060331.xlsx",
        "Primas/BordereauxPrimes_NORTE.SURRE.FQS.12.20060330.xlsx",
        "Primas/BordereauxPrimes_SUR.SURRE.FQS.12.20060331.xlsx",
        "Primas/BordereauxPrimes_NORTE.SURRE.FQS.12.20060331.pdf",
        "2005/Primas/BordereauxPrimes_NORTE.OTRA-RE.FQS.12.20060331.xlsx",
        "2006/Primas/BordereauxPrimes_NORTE.SURRE.FQS.12.20060331.xlsx",
        "Tecnicas/CuentasTecnicas_NORTE.SURRE.FQS.12.20060331.docx",
        "Tecnicas/CuentasTecnica2_NORTE.MEDIA.SURRE.FQS.12.20060331.DOC",
        "Cedente/CuentasFinancierasCedente_NORTE.FQS.12.20060331.docx",
        "Cedente/CuentasFinancierasCedente_NORTE.MEDIA.FQS.12.20060331.docx",
        "Cedente/CuentasFinancierasCedente_NORTE.FXL.12.20060331.docx",
        "Financiera/CompteFinancerAgrupat_NORTE.SURRE.20060331.xlsx",
        "Financiera/CompteFinancerAgrupat_NORTE.OTRA-RE.20060331.xlsx",
        "Financiera/CompteFinancerAgrupat_NORTE.SURRE.20060228.xlsx",
    });
    ProvaDocumentsBorder p;
    DadesConfiguracio& config = p.sessio.config;
    // path() ends without a slash, and the folder names set below have none in front.
    config.DocBase = docs.path() + '/';
    config.DocAfegirAny = perAny;
    config.DocBordereauxPrimes = "Primas/";
    config.DocComptesTecnics = "Tecnicas/";
    config.DocSaldosCedent = "Cedente/";
    config.DocCompteFinancer = "Financiera/";
    BorderActual b = BorderProvaActual();
    // Options 2, 3 and 5 are among the rows and are enabled only for a finalised bordereau.
    b.Finalitzat = true;
    auto w = obreImpressionsBorder(p, b);
    // Not the default, so a file sent to "Recepcion" would show that the choice was ignored.
    w->findChild<QComboBox*>("cmbImpresora")->setCurrentText("Oficina");
    prem(*w, QString("optFields_%1").arg(opcio));
    prem(*w, imprimir ? "cmbImprimir_1" : "cmbImprimir_0");
    QStringList oberts;
    QList<LlancadorProva::Impres> impresos;
    for (const QString& fitxer : trobats) {
        oberts << docs.filePath(fitxer);
        impresos.append({docs.filePath(fitxer), "Oficina"});
    }
    // The order in which files are found is not part of what is checked, so all four lists are
    // sorted. A file opened or printed twice would still show, as the lists would differ in
    // length.
    std::sort(oberts.begin(), oberts.end());
    std::sort(impresos.begin(), impresos.end());
    QStringList obertsFets = p.llancador.oberts;
    QList<LlancadorProva::Impres> impresosFets = p.llancador.impresos;
    std::sort(obertsFets.begin(), obertsFets.end());
    std::sort(impresosFets.begin(), impresosFets.end());
    // Viewing must print nothing and printing must open nothing, so one of the two lists is
    // expected empty in each row.
    QCOMPARE(obertsFets, imprimir ? QStringList() : oberts);
    QCOMPARE(impresosFets, imprimir ? impresos : QList<LlancadorProva::Impres>());
    QCOMPARE(p.dialegs.texts(), QStringList{"Proceso finalizado"});
}

// Viewing or printing the letter is refused, and nothing else is said: it
// is opened when it is made.
void frmImpressionsBorderTest::coverLetterIsNeverLookedFor()
{
    ProvaDocumentsBorder p;
    auto w = obreImpressionsBorder(p);
    prem(*w, "optFields_6");
    for (const char* boto : {"cmbImprimir_0", "cmbImprimir_1"}) {
        // Cleared for each button, so that each is seen to give exactly one refusal of its own.
        p.dialegs.missatges.clear();
        prem(*w, boto);
        QCOMPARE(p.dialegs.texts(), QStringList{"Opción no válida"});
        QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    }
}

void frmImpressionsBorderTest::sumsBeyondTheLargestAmount_data()
{
    QTest::addColumn<int>("opcio");
    QTest::newRow("cedent's statement") << 3;
    QTest::newRow("reinsurers' statements") << 4;
    QTest::newRow("grouped workbooks") << 5;
}

// Two lines whose amounts add up beyond the largest amount: the documents
// are listed as not made, with the reason, no balance and no file written,
// and the window goes on.
void frmImpressionsBorderTest::sumsBeyondTheLargestAmount()
{
    QFETCH(int, opcio);
    // No generators are passed in here: the real ones run, as the overflow has to come from their
    // own sums.
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    for (int idMED : {1, 2})
        creaLiniaProva(p.c(), {1, idMED, "MAD-12/0000001/05/01-FQS", "00003", " ", 2005});
    // Both lines get 500,000,000,000,000, which can be stored; it is their sum,
    // 1,000,000,000,000,000, that goes beyond the limit.
    p.executa("UPDATE BordersMoviments SET ImportBorder = 500000000000000");
    BorderActual b = BorderProvaActual();
    b.Finalitzat = true;
    auto w = obreImpressionsBorder(p, b);
    prem(*w, QString("optFields_%1").arg(opcio));
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"No se han podido generar estos documentos:\n"
                          "Desbordamiento: el importe está fuera de límites",
                          "Proceso finalizado"}));
    // The failure must leave no partial result: a balance stored without its document would count
    // as a row here.
    QCOMPARE(p.compta("SELECT count(*) FROM SaldosFinancers"), 0);
    // isEmpty() also counts subfolders, so not even a folder for the documents may have been
    // created.
    QVERIFY(QDir(p.docs.path()).isEmpty());
}

void frmImpressionsBorderTest::nothingFoundOrNoPrinter_data()
{
    QTest::addColumn<bool>("impressores");
    QTest::addColumn<QString>("boto");
    QTest::addColumn<QStringList>("texts");
    // Tells whether there are files to hand to the launcher; where it is false the folder stays
    // empty.
    QTest::addColumn<bool>("llancat");
    QTest::newRow("nothing to view")
        << true << "cmbImprimir_0" << QStringList{"No existe el documento", "Proceso finalizado"}
        << false;
    // With no printer the run stops at once: there is no search, hence neither "No existe el
    // documento" nor the closing message.
    QTest::newRow("no printer") << false << "cmbImprimir_1"
                                << QStringList{"No hay ninguna impresora instalada"} << false;
    // The first refusal does not end the run: the second file is tried and told too, and the
    // closing message comes once.
    QTest::newRow("a file the launcher refuses, then the next")
        << true << "cmbImprimir_1"
        << QStringList{"No se puede imprimir el documento", "No se puede imprimir el documento",
                       "Proceso finalizado"}
        << true;
}

void frmImpressionsBorderTest::nothingFoundOrNoPrinter()
{
    QFETCH(bool, impressores);
    QFETCH(QString, boto);
    QFETCH(QStringList, texts);
    QFETCH(bool, llancat);
    QTemporaryDir docs;
    if (llancat)
        creaDocumentsBuits(docs, {"BordereauxPrimes_NORTE.SURRE.FQS.12.20060331.xlsx",
                                   "BordereauxPrimes_NORTE.MEDIA.FQS.12.20060331.xlsx"});
    ProvaDocumentsBorder p;
    p.sessio.config.DocBase = docs.path() + '/';
    // The launcher still records each attempt while refusing it, which is why two are counted at
    // the end.
    p.llancador.imprimeixOk = false;
    if (!impressores) {
        // The default goes along with the list, or its name would remain as a printer that could
        // be chosen.
        p.impressores.llista.clear();
        p.impressores.defecte.clear();
    }
    auto w = obreImpressionsBorder(p);
    prem(*w, boto);
    QCOMPARE(p.dialegs.texts(), texts);
    QCOMPARE(p.llancador.impresos.size(), llancat ? 2 : 0);
}

// Companies that cannot be read are told with the engine's word when the
// documents are looked for, never as no document; nothing is opened.
void frmImpressionsBorderTest::companiesUnreadableWhenLookingForDocuments()
{
    ProvaDocumentsBorder p;
    // SQLite empties a dropped table first, which the rows referring to it forbid.
    if (p.c().motor() == Motor::SQLite) p.executa("PRAGMA foreign_keys = OFF");
    TallaLectura(p.c(), "Companyies");
    auto w = obreImpressionsBorder(p);
    prem(*w, "cmbImprimir_0");
    const QStringList texts = p.dialegs.texts();
    // Only the error and the closing message: a further "No existe el documento" would hide that
    // the search could not be made.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].contains("Companyies", Qt::CaseInsensitive), qPrintable(texts[0]));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(texts[1], "Proceso finalizado");
    QVERIFY(p.llancador.oberts.isEmpty());
}

// The bordereau window's print button opens this window on the bordereau
// shown, a producer kept Null among them.
void frmImpressionsBorderTest::bordereauButtonOpensTheWindow()
{
    // The class's initTestCase does not register the windows, and the bordereau window's button
    // needs them.
    RegistraFinestresDocuments();
    ProvaDocumentsBorder p;
    // The second value, the producer, is Null here, where borderosCedent gives an empty string.
    creaBorderProva(p.c(), {1, QVariant(), QDate(2024, 3, 31), "S", "FQS", "12", "00001", "2024/7"});
    frmBorder w(p.sessio);
    w.show();
    QString nom;
    BorderActual rebut;
    // What is needed is copied out before the modal closes. The name is kept apart from the cast,
    // so a wrong window fails on its name and leaves the bordereau empty.
    alObrirModal([&](QWidget* modal) {
        nom = modal->objectName();
        if (auto* impressions = qobject_cast<frmImpressionsBorder*>(modal)) rebut = impressions->Border;
        modal->close();
    });
    prem(w, "cmbImprimir");
    QCOMPARE(nom, "frmImpressionsBorder");
    // The Null producer arrives as an empty text.
    QCOMPARE(rebut.CodiDovrel, "");
    QCOMPARE(rebut.DataBorder, QDate(2024, 3, 31));
    QCOMPARE(rebut.CodiBordero, "2024/7");
    QCOMPARE(rebut.TipusBorder, "S");
}

void frmImpressionsBorderTest::cedentsOfOneShortName_data()
{
    QTest::addColumn<int>("opcio");
    // Written with %1 because the name to expect depends on the cedent, known only while the test
    // runs.
    QTest::addColumn<QString>("document"); // %1 for the cedent's name
    const QString tipusRam = ".FQS.12.20060331";
    // The + binds tighter than <<, so each name is joined whole before it is added to the row.
    QTest::newRow("premiums") << 0 << "BordereauxPrimes_%1.SURRE" + tipusRam + ".xlsx";
    QTest::newRow("claims") << 1 << "BordereauxSinistres_%1.SURRE" + tipusRam + ".xlsx";
    QTest::newRow("reserves") << 7 << "BordereauxReserves_%1.SURRE" + tipusRam + ".xlsx";
    QTest::newRow("technical accounts") << 2 << "CuentasTecnicas_%1.SURRE" + tipusRam + ".docx";
    QTest::newRow("cedent's statement")
        << 3 << "Saldos/CuentasFinancierasCedente_%1" + tipusRam + ".docx";
    QTest::newRow("reinsurers' statements")
        << 4 << "Comptes/CuentasFinancierasReas_%1.SURRE" + tipusRam + ".docx";
    // Grouped workbooks leave out type and branch, and the cover letter below leaves out the
    // reinsurer as well.
    QTest::newRow("grouped") << 5 << "Comptes/CompteFinancerAgrupat_%1.SURRE.20060331.xlsx";
    QTest::newRow("cover letter") << 6 << "CartaEnvioBordero_%1.20060331.docx";
}

// Two cedents of one short name, the second's documents made first: each
// cedent's are made under a name of its own, never taken for the other's,
// and each bordereau's window finds its own cedent's only.
void frmImpressionsBorderTest::cedentsOfOneShortName()
{
    QFETCH(int, opcio);
    QFETCH(QString, document);
    ProvaExtracte p;
    // The new company takes the short name that the first cedent's documents carry, NORTE, so only
    // the code can tell them apart.
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00007', 'C', 'Norte Madrid SA', 'NORTE')");
    borderosCedent(p, "00001", 1);
    borderosCedent(p, "00007", 11);
    // Ids 11 and 1 are the premiums bordereaux of the two cedents. The window is opened on these
    // whatever the option, and the option alone decides the documents made.
    const QList<QPair<QString, int>> cedents{{"00007", 11}, {"00001", 1}};
    // Messages and opened files are cleared last, after the window is open and its option chosen,
    // so what is read later comes from the one button pressed next.
    const auto finestra = [&](const QPair<QString, int>& cedent) {
        BorderActual b = BorderProvaActual();
        b.idBorder = cedent.second;
        b.CodiCedent = cedent.first;
        b.Finalitzat = true;
        auto w = obreImpressionsBorder(p, b);
        prem(*w, QString("optFields_%1").arg(opcio));
        p.dialegs.neteja();
        p.llancador.oberts.clear();
        return w;
    };
    QStringList texts;
    for (const auto& cedent : cedents) {
        prem(*finestra(cedent), "cmbImprimir_2");
        texts << p.dialegs.texts();
    }
    // One closing message for each cedent and nothing else: the second run does not meet the first
    // one's file as already existing.
    QCOMPARE(texts, QStringList(2, "Proceso finalizado"));
    QStringList fets;
    // A second loop, begun once both cedents have their documents, so that each search could go
    // wrong by finding the other's.
    for (const auto& cedent : cedents) {
        // For premiums and cedent 00007 this gives
        // BordereauxPrimes_NORTE(00007).SURRE.FQS.12.20060331.xlsx.
        fets << p.docs.filePath(document.arg("NORTE(" + cedent.first + ")"));
        if (opcio == 6) continue; // the letter is never looked for
        prem(*finestra(cedent), "cmbImprimir_0");
        QCOMPARE(p.llancador.oberts, QStringList{fets.last()});
    }
    QStringList tots;
    // The base folder and the two that the expected names use. Listing every file in them shows
    // any extra or wrongly named one, which opening the expected ones would not.
    for (const QString carpeta : {"", "Saldos", "Comptes"})
        for (const QString& nom : QDir(p.docs.filePath(carpeta)).entryList(QDir::Files))
            tots << p.docs.filePath(carpeta.isEmpty() ? nom : carpeta + '/' + nom);
    tots.sort();
    fets.sort();
    QCOMPARE(tots, fets);
}
