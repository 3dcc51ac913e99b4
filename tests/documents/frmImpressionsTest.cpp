/*
 * Drives the contract documents window through its own buttons and checks what reaches the
 * dialogs, the generators and the launcher. Each test builds a ProvaSessio, sets its
 * configuration, printers or launcher, and only then opens the window on the contract CodiProva.
 * Documents are empty files in a temporary folder, and the launcher records what it was asked to
 * open or print. The generators are replaced by two functions that leave the contract they
 * received in GeneratRebut, which must be cleared before each use. The last test reaches the
 * window from the contracts window instead.
 */
#include "frmImpressionsTest.h"

#include "ProvaContractes.h"
#include "ProvaDocumentsBorder.h"
#include "ProvaFinestres.h"
#include "app/Finestres.h"
#include "contracts/FitxaContracte.h"
#include "contracts/frmCapcalera.h"
#include "documents/FinestresDocuments.h"
#include "documents/frmImpressions.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QString CodiProva = QStringLiteral("ESP-IN/0000042/24/01-FQS");

// The window on the test's contract, shown.
std::unique_ptr<frmImpressions> obreImpressions(ProvaSessio& p,
                                                const TipusDocuments& tipus =
                                                    TipusDocumentsContracte())
{
    // The window has no parent, so the returned pointer owns it. Callers declare p first: locals
    // are destroyed in reverse order, and the window then goes before the session it was built on.
    auto w = std::make_unique<frmImpressions>(p.sessio, nullptr, tipus);
    w->CodiContracte = CodiProva;
    w->CodiAny = 2024;
    w->show();
    return w;
}

// What the stand-in generators were handed, and the notice they add.
ContracteDocuments GeneratRebut;
const Notice AvisProva{Notice::Kind::Information, "El documento ya existe"};

// Succeeds: the result carries the notice and no failure, so the window has only the notice to
// tell before its closing message.
DocumentsFets GeneraBe(Sessio&, const ContracteDocuments& c)
{
    GeneratRebut = c;
    DocumentsFets fets;
    fets.avisos << AvisProva;
    return fets;
}

// Fails after adding its notice, so the result carries both. The "failed" row relies on this to
// check that the notice is shown first.
DocumentsFets GeneraMalament(Sessio&, const ContracteDocuments& c)
{
    GeneratRebut = c;
    DocumentsFets fets;
    fets.avisos << AvisProva;
    return fets.falla(Failure("No existe el contrato " + c.CodiContracte));
}

} // namespace

void frmImpressionsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The kinds top to bottom and in tab order, the first chosen and focused;
// the system's printers in its order with the default chosen.
void frmImpressionsTest::kindsAndPrintersShown()
{
    ProvaSessio p;
    auto w = obreImpressions(p);
    const QStringList esperats = {"Lay-Off Sheet",
                                  "Debit Note",
                                  "Cover Note",
                                  "Carta de acompañamiento de la Debit Note",
                                  "Aviso de siniestro",
                                  "Reserva de siniestro",
                                  "Reclamación de siniestro al contado",
                                  "RI Endorsement",
                                  "Debit Note Supplement",
                                  "Credit Note Supplement"};
    QStringList titols;
    QWidget* anterior = nullptr;
    // The numbers in the object names do not follow the screen: optFields_8 is the sixth button,
    // between 4 and 5, and optFields_7 stands before 6. This list is the order expected from top
    // to bottom.
    for (const int i : {0, 1, 2, 3, 4, 8, 5, 7, 6, 9}) {
        auto* opcio = w->findChild<QRadioButton*>(QString("optFields_%1").arg(i));
        QVERIFY(opcio);
        titols << opcio->text();
        if (anterior) {
            // Compares direct neighbours in the focus chain, so a widget slipped between two kinds
            // fails here even if their order is kept.
            QCOMPARE(anterior->nextInFocusChain(), static_cast<QWidget*>(opcio));
            QVERIFY(anterior->y() < opcio->y());
        }
        anterior = opcio;
    }
    QCOMPARE(titols, esperats);
    auto* primera = w->findChild<QRadioButton*>("optFields_0");
    QVERIFY(primera->isChecked());
    // Asks the window for its focus widget, not the application, so the check does not depend on
    // the window being the active one.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(primera));
    auto* impressores = w->findChild<QComboBox*>("cmbImpresora");
    QCOMPARE(impressores->count(), 2);
    QCOMPARE(impressores->itemText(0), "Oficina");
    // The default is the second printer of the list, which tells choosing the default apart from
    // merely showing the first row.
    QCOMPARE(impressores->currentText(), "Recepcion");
    const QList<QPair<QString, QString>> consells = {{"cmbImprimir_2", "Crear el documento"},
                                                     {"cmbImprimir_0", "Visualizar en pantalla"},
                                                     {"cmbImprimir_1", "Imprimir"},
                                                     {"cmbSortir", "Salir de  la pantalla"}};
    for (const auto& [boto, consell] : consells)
        QCOMPARE(w->findChild<QToolButton*>(boto)->toolTip(), consell);
}

void frmImpressionsTest::actionsNeedTheWriteRight_data()
{
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<bool>("actius");
    QTest::newRow("write") << QString(13, 'E') << true;
    // Both strings have 13 letters and differ only in the seventh, L in place of E; that one
    // letter is enough to disable the three actions.
    QTest::newRow("read only") << "EEEEEELEEEEEE" << false;
}

// Viewing and printing are refused to a read-only user as well.
void frmImpressionsTest::actionsNeedTheWriteRight()
{
    QFETCH(QString, accessos);
    QFETCH(bool, actius);
    ProvaSessio p(accessos);
    auto w = obreImpressions(p);
    for (const char* boto : {"cmbImprimir_0", "cmbImprimir_1", "cmbImprimir_2"})
        QCOMPARE(activat(*w, boto), actius);
    // Leaving the window stays possible in both rows, whatever the access.
    QVERIFY(activat(*w, "cmbSortir"));
}

void frmImpressionsTest::createRunsTheKindsGenerator_data()
{
    QTest::addColumn<int>("opcio");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("cridat");
    const QString fi = "Proceso finalizado";
    // The number is that of the optFields button and also the index in the table of kinds. Kind 4
    // has its generator removed by the test, so nothing is recorded and only the closing message
    // is expected.
    QTest::newRow("no generator yet") << 4 << QStringList{fi} << false;
    QTest::newRow("made") << 8 << QStringList{AvisProva.text, fi} << true;
    QTest::newRow("failed")
        << 9
        << QStringList{AvisProva.text, "No se ha podido generar el documento: "
                                       "No existe el contrato " + CodiProva,
                       fi}
        << true;
}

// The chosen kind's generator runs on the window's contract; what it told
// shows before its failure, and "Proceso finalizado" follows every run.
void frmImpressionsTest::createRunsTheKindsGenerator()
{
    QFETCH(int, opcio);
    QFETCH(QStringList, texts);
    QFETCH(bool, cridat);
    // Works on a copy of the table, changed before the window is built from it. Kinds 4, 8 and 9
    // then behave as the three rows expect, and no real generator runs for them.
    TipusDocuments tipus = TipusDocumentsContracte();
    tipus[4].genera = nullptr;
    tipus[8].genera = GeneraBe;
    tipus[9].genera = GeneraMalament;
    ProvaSessio p;
    auto w = obreImpressions(p, tipus);
    // The record outlives a row of the test, so it is cleared here; otherwise a row whose
    // generator must not run could see the contract left by an earlier one.
    GeneratRebut = {};
    prem(*w, QString("optFields_%1").arg(opcio));
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(), texts);
    QCOMPARE(GeneratRebut.CodiContracte, cridat ? CodiProva : QString());
    QCOMPARE(GeneratRebut.CodiAny, cridat ? 2024 : 0);
}

void frmImpressionsTest::documentsOfTheKindOpenedOrPrinted_data()
{
    QTest::addColumn<int>("opcio");
    QTest::addColumn<bool>("imprimir");
    QTest::addColumn<QStringList>("trobats");
    // The file number is the contract code without its separators: 0000042, 24 and 01 from
    // ESP-IN/0000042/24/01-FQS give 00000422401.
    const QString supl = "2024/Notas/DebitNoteSupl_00000422401.";
    QTest::newRow("view, every supplement, old and new")
        << 6 << false << QStringList{supl + "1.docx", supl + "2.doc"};
    QTest::newRow("print, every supplement") << 6 << true
                                             << QStringList{supl + "1.docx", supl + "2.doc"};
    QTest::newRow("view, the one lay-off sheet")
        << 0 << false << QStringList{"2024/Hojas/LayOffSheet_00000422401.doc"};
    QTest::newRow("print, every claim letter")
        << 4 << true
        << QStringList{"2024/Siniestros/CartaAvisoSiniestro_00000422401.1.2.docx"};
}

// The kind's documents of the contract's year folder, in name order, each
// opened, or printed once on the printer chosen.
void frmImpressionsTest::documentsOfTheKindOpenedOrPrinted()
{
    QFETCH(int, opcio);
    QFETCH(bool, imprimir);
    QFETCH(QStringList, trobats);
    QTemporaryDir docs;
    // Supplement 2 is created before 1, so the expected order cannot come from the order of
    // creation. The others are near misses for kind 6: the debit note itself, contract 0000043,
    // and the same contract in the 2023 folder. The reserve letter plays that part for kind 4.
    creaDocumentsBuits(docs, {"2024/Notas/DebitNoteSupl_00000422401.2.doc",
                       "2024/Notas/DebitNoteSupl_00000422401.1.docx",
                       "2024/Notas/DebitNote_00000422401.docx",
                       "2024/Notas/DebitNoteSupl_00000432401.1.docx",
                       "2023/Notas/DebitNoteSupl_00000422401.3.docx",
                       "2024/Hojas/LayOffSheet_00000422401.doc",
                       "2024/Siniestros/CartaAvisoSiniestro_00000422401.1.2.docx",
                       "2024/Siniestros/CartaAvisoReserva_00000422401.1.3.docx"});
    ProvaSessio p;
    DadesConfiguracio& config = p.sessio.config;
    // The base ends in a slash and each kind's folder has one at both ends, so with the year
    // between them the path reads base/2024/Notas/, as docs.filePath gives it.
    config.DocBase = docs.path() + '/';
    config.DocAfegirAny = true;
    config.DocDocDebitNote = "/Notas/";
    config.DocLayOffSheet = "/Hojas/";
    config.DocAvisSinistre = "/Siniestros/";
    auto w = obreImpressions(p);
    // Picks the printer that is not the default, so a print sent to the default one would be
    // noticed.
    w->findChild<QComboBox*>("cmbImpresora")->setCurrentText("Oficina");
    prem(*w, QString("optFields_%1").arg(opcio));
    prem(*w, imprimir ? "cmbImprimir_1" : "cmbImprimir_0");
    QStringList oberts;
    QList<LlancadorProva::Impres> impresos;
    for (const QString& fitxer : trobats) {
        oberts << docs.filePath(fitxer);
        impresos.append({docs.filePath(fitxer), "Oficina"});
    }
    // The list of the other action must stay empty: viewing prints nothing and printing opens
    // nothing.
    QCOMPARE(p.llancador.oberts, imprimir ? QStringList() : oberts);
    QCOMPARE(p.llancador.impresos, imprimir ? impresos : QList<LlancadorProva::Impres>());
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// A document the launcher does not take is told; the next one is still tried.
void frmImpressionsTest::eachFailureToldThenTheNextFile()
{
    QTemporaryDir docs;
    // No year or folder is set in this test, so the files lie directly in the base folder.
    creaDocumentsBuits(docs, {"DebitNoteSupl_00000422401.1.docx", "DebitNoteSupl_00000422401.2.docx"});
    ProvaSessio p;
    p.sessio.config.DocBase = docs.path() + '/';
    // The launcher still records what it refuses, so two entries in impresos show that the second
    // file was tried after the first failed.
    p.llancador.imprimeixOk = false;
    auto w = obreImpressions(p);
    prem(*w, "optFields_6");
    prem(*w, "cmbImprimir_1");
    QCOMPARE(p.llancador.impresos.size(), 2);
    QCOMPARE(p.dialegs.texts(), QStringList(2, "No se puede imprimir el documento"));
}

void frmImpressionsTest::nothingToOpenOrPrint_data()
{
    QTest::addColumn<bool>("impressores");
    QTest::addColumn<QString>("boto");
    QTest::addColumn<QString>("text");
    QTest::newRow("no document to view") << true << "cmbImprimir_0"
                                         << "No existe el documento";
    QTest::newRow("no document to print") << true << "cmbImprimir_1"
                                          << "No existe el documento";
    QTest::newRow("no printer") << false << "cmbImprimir_1"
                                << "No hay ninguna impresora instalada";
}

// Said with the information icon; nothing reaches the launcher.
void frmImpressionsTest::nothingToOpenOrPrint()
{
    QFETCH(bool, impressores);
    QFETCH(QString, boto);
    QFETCH(QString, text);
    QTemporaryDir docs;
    creaDocumentsBuits(docs, {"LayOffSheet_00000422401.docx"});
    ProvaSessio p;
    // The folder buida is not created, so the two rows with printers find no document. The row
    // without printers keeps the real folder, where the lay-off sheet of the first kind exists;
    // its message can then only be about the printer.
    p.sessio.config.DocBase = docs.path() + (impressores ? "/buida/" : "/");
    // Emptied before the window opens, since the count checked below is that of a list already
    // filled.
    if (!impressores) {
        p.impressores.llista.clear();
        p.impressores.defecte.clear();
    }
    auto w = obreImpressions(p);
    QCOMPARE(w->findChild<QComboBox*>("cmbImpresora")->count(), impressores ? 2 : 0);
    prem(*w, boto);
    QCOMPARE(p.dialegs.texts(), QStringList{text});
    // Indexing is possible because the line above has already ended the test unless there is
    // exactly one message.
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Informacio);
    QVERIFY(p.llancador.oberts.isEmpty() && p.llancador.impresos.isEmpty());
}

// The contract window's print button opens this window on the contract
// shown, and nothing without one.
void frmImpressionsTest::contractButtonOpensTheWindow()
{
    RegistraFinestresDocuments();
    ProvaContractes p;
    {
        auto buida = obreContractes(p.sessio, "FQS");
        clica(*buida, "cmbImprimir"); // no modal window: the test would hang
    }
    // Added only after the empty window has gone, so that one had no contract to show and the next
    // one does.
    creaContracte(p.c(), {CodiProva, "FQS", 2024, 42});
    auto contractes = obreContractes(p.sessio, "FQS");
    // Must exist before the click, as it collects the openings that happen while it lives.
    const OberturesVistes<OberturaImpressioContracte> obertures;
    QString nom;
    // Set before the click because the click does not return until the modal window closes. The
    // callback notes the window's name and closes it, which lets the test go on.
    alObrirModal([&](QWidget* modal) {
        nom = modal->objectName();
        modal->close();
    });
    clica(*contractes, "cmbImprimir");
    QCOMPARE(nom, "frmImpressions");
    QCOMPARE(obertures.vistes().size(), 1);
    QCOMPARE(obertures.vistes()[0].CodiContracte, CodiProva);
    QCOMPARE(obertures.vistes()[0].CodiAny, 2024);
}
