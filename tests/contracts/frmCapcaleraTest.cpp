/*
 * Drives the contract window through its controls and checks what it shows and saves: the year and
 * type filters, the frames of each type, number formats, boxes that share a field, access rights,
 * the menu entries and whether the texts fit. A ProvaContractes supplies the database, the session
 * and dialogs that record their messages. Contracts are inserted before obreContractes is called,
 * because the window loads its years and rows as it opens. From then on a test acts on controls
 * found by object name and reads the outcome from the window's row set, its boxes or the database.
 */
#include "frmCapcaleraTest.h"

#include "ProvaContractes.h"
#include "ProvaMides.h"
#include "app/frmMain.h"
#include "contracts/FinestresContractes.h"
#include "contracts/frmCapcalera.h"
#include "db/Import.h"
#include "db/RowSet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <clocale>
#include <memory>

namespace {

// Object names are looked up at run time, so a renamed control shows up here and not in the build.
// The warning names it before the caller uses the null pointer.
template <class T = QWidget> T* control(QWidget& w, const QString& nom)
{
    T* c = w.findChild<T*>(nom);
    if (!c) qWarning() << "no control" << nom;
    return c;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList items(QComboBox* llista)
{
    QStringList texts;
    for (int i = 0; i < llista->count(); ++i)
        texts << llista->itemText(i);
    return texts;
}

// Whether a frame shows when its tab is shown.
bool visible(frmCapcalera& w, const QString& marc)
{
    // Asks about the frame relative to its parent, so a frame on a tab that is not in front can
    // still count as visible. An unknown name gives false, the same as a hidden frame.
    QWidget* m = w.controls().marc(marc);
    return m && m->isVisibleTo(m->parentWidget()) && !m->isHidden();
}

} // namespace

void frmCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The years oldest first after "Todos"; the most recent is chosen, and the
// window shows the contracts of its type in that year, from the first.
void frmCapcaleraTest::loadsTheMostRecentYear()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000002/24/01-FQS", "FQS", 2024, 2});
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    creaContracte(p.c(), {"MAD-01/0000003/22/01-FQS", "FQS", 2022, 3});
    creaContracte(p.c(), {"BCN-01/0000004/25/01-CQS", "CQS", 2025, 4});
    creaContracte(p.c(), {"BCN-01/0000005/00/01-FQS", "FQS", {}, 5});
    auto w = obreContractes(p.sessio, "FQS");
    // The years come from contracts of every type: 2025 belongs only to a CQS contract and is
    // still offered. The contract without a year adds no entry.
    QCOMPARE(items(control<QComboBox>(*w, "comboFields_1")),
             QStringList({"Todos", "2022", "2024", "2025"}));
    QCOMPARE(control<QComboBox>(*w, "comboFields_1")->currentText(), "2025");
    QCOMPARE(control<QComboBox>(*w, "comboFields_0")->currentText(), "FQS");
    QCOMPARE(control<QComboBox>(*w, "comboFields_2")->currentText(), "Nº");
    QVERIFY(w->ContractesCarregats());
    // No FQS contract exists in 2025, so the window is loaded and empty at once; the two states
    // are told apart by ContractesCarregats.
    QCOMPARE(w->datCapcaRS()->recordCount(), 0);

    control<QComboBox>(*w, "comboFields_1")->setCurrentText("2024");
    QCOMPARE(w->datCapcaRS()->recordCount(), 2);
    // Contract 1 was inserted after contract 2, so standing on it shows that the rows are sorted
    // and not left in order of insertion.
    QCOMPARE(textDe(*w, "txtFields_3"), "MAD-01/0000001/24/01-FQS");
    QCOMPARE(textDe(*w, "lblFields_6"), "1");
    control<QComboBox>(*w, "comboFields_1")->setCurrentText("Todos");
    // Two of 2024, one of 2022 and the one without a year, which no single year would show. The
    // CQS contract stays out because the type filter still applies.
    QCOMPARE(w->datCapcaRS()->recordCount(), 4);
    QCOMPARE(w->windowTitle(), "Facultativo Proporcional");
    QVERIFY(w->navegant());
    QVERIFY(!w->ContracteNou());
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// "Todos" alone, chosen: every contract of the type, never the pseudo-contract.
void frmCapcaleraTest::loadsEveryContractWithoutYears()
{
    ProvaContractes p;
    creaContracte(p.c(), {"BCN-01/0000001/00/01-CSL", "CSL", {}, 1});
    creaContracte(p.c(), {"BCN-01/0000002/00/01-CSL", "CSL", {}, 2});
    auto w = obreContractes(p.sessio, "CSL");
    QCOMPARE(items(control<QComboBox>(*w, "comboFields_1")), QStringList({"Todos"}));
    QCOMPARE(w->datCapcaRS()->recordCount(), 2);
    // Widens the filter to every type as well; the count stays at the two contracts inserted.
    control<QComboBox>(*w, "comboFields_0")->setCurrentText("Todos");
    QCOMPARE(w->datCapcaRS()->recordCount(), 2);
    // The count checked just above guarantees that the loop has rows to visit. The code searched
    // for begins with a blank, which is part of it.
    for (bool fila = w->datCapcaRS()->moveFirst(); fila && !w->datCapcaRS()->eof();
         fila = w->datCapcaRS()->moveNext())
        QVERIFY(w->datCapcaRS()->valor("Codi").toString() != " GENERICO-ACCIONES");
}

// Each row lists the frames of the capitals tab that must show, the suffix of the general-data
// frame and whether the billing history shows. That history is expected for FXL, CXL and CSL only,
// and FAY shares the frames of FQS.
void frmCapcaleraTest::captionAndFramesByType_data()
{
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<QString>("titol");
    QTest::addColumn<QStringList>("capitals");
    QTest::addColumn<QString>("generals");
    QTest::addColumn<bool>("facturacio");
    const QStringList fqs{"frameSumaAssegurada", "frameCapitalsFQS"};
    QTest::newRow("FQS") << "FQS"
                         << "Facultativo Proporcional" << fqs << "FQS" << false;
    QTest::newRow("FAY") << "FAY"
                         << "Facility" << fqs << "FQS" << false;
    QTest::newRow("FXL") << "FXL"
                         << "Facultativo No Proporcional" << QStringList{"frameCapitalsFXL"}
                         << "FXL" << true;
    QTest::newRow("CQS") << "CQS"
                         << "Contrato Proporcional Cuota Parte"
                         << QStringList{"frameSumaAssegurada", "frameCapitalsCQS"} << "CQS"
                         << false;
    QTest::newRow("CSP") << "CSP"
                         << "Contrato Proporcional Surplus"
                         << QStringList{"frameSumaAssegurada", "frameCapitalsCSP"} << "CSP"
                         << false;
    QTest::newRow("CXL") << "CXL"
                         << "Contrato No Proporcional Excess of Loss"
                         << QStringList{"frameCapitalsCXL"} << "CXL" << true;
    QTest::newRow("CSL") << "CSL"
                         << "Contrato No Proporcional Stop Loss" << QStringList{"frameCapitalsCSL"}
                         << "CSL" << true;
}

// Each type its caption and the per-type frames of its two tabs; a facility
// shows the FQS frames under its own name.
void frmCapcaleraTest::captionAndFramesByType()
{
    QFETCH(QString, tipus);
    QFETCH(QString, titol);
    QFETCH(QStringList, capitals);
    QFETCH(QString, generals);
    QFETCH(bool, facturacio);
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-" + tipus, tipus, 2024, 1});
    auto w = obreContractes(p.sessio, tipus);
    QCOMPARE(w->windowTitle(), titol);
    // Tabs 3 to 10 are not in front after opening, which is why the checks below go through
    // visible() and not through isVisible().
    for (int i = 3; i <= 10; ++i)
        QVERIFY(w->controls().pestanyes[i]->isHidden());
    // Goes through all the capitals frames and not just the expected ones, so a frame of another
    // type left showing fails too.
    for (const char* marc :
         {"frameSumaAssegurada", "frameCapitalsFQS", "frameCapitalsCQS", "frameCapitalsCSP",
          "frameCapitalsFXL", "frameCapitalsCXL", "frameCapitalsCSL"})
        QCOMPARE(visible(*w, marc), capitals.contains(marc));
    for (const QString t : {"FQS", "FXL", "CQS", "CSP", "CXL", "CSL"})
        QCOMPARE(visible(*w, "frameDadesGenerals" + t), t == generals);
    QCOMPARE(visible(*w, "frameHistFact"), facturacio);
    QCOMPARE(static_cast<QGroupBox*>(w->controls().marc("frameDadesGenerals"))->title(),
             "Datos generales");
    // These frames serve both FQS and FAY, so their titles must follow the contract's type: a
    // facility reads "Capitales (FAY)".
    if (generals == "FQS") {
        QCOMPARE(static_cast<QGroupBox*>(w->controls().marc("frameCapitalsFQS"))->title(),
                 "Capitales (" + tipus + ")");
        QCOMPARE(static_cast<QGroupBox*>(w->controls().marc("frameDadesGeneralsFQS"))->title(),
                 tipus);
    }
}

// Whatever the process's locale: amounts "#,##0.00 €", rates four decimals,
// whole numbers as they are, the per-mille option by its sign.
void frmCapcaleraTest::amountsAndRatesShownAsTheOfficeWrites()
{
    // Called with nullptr, setlocale only reports the current locale, in a buffer that a later
    // call may overwrite; the QByteArray keeps a copy for the end of the test.
    const QByteArray abans = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    // A default-built QLocale takes the default in force at that moment, so this must come before
    // setDefault.
    const QLocale localeAbans;
    QLocale::setDefault(QLocale::c());
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-CSP",
                          "CSP",
                          2024,
                          1,
                          {{"PrimaTotal", Import::llegeix("1234,5")->variant()},
                           {"Ordre", 12.5},
                           {"Colocat", 7.25},
                           {"ImportCorretatge", Import::llegeix("-20")->variant()},
                           {"CapacitatExcedent", 0.125},
                           {"LiniesDirecte", 3}}});
    auto w = obreContractes(p.sessio, "CSP");
    QCOMPARE(textDe(*w, "txtFields_18"), "1.234,50 €");
    // The rates have neither a currency sign nor rounding to cents: 12.5 shows as 12,5000, and
    // 0.125 below as 0,1250.
    QCOMPARE(textDe(*w, "txtFields_13"), "12,5000");
    QCOMPARE(textDe(*w, "lblFields_1"), "7,2500");
    QCOMPARE(textDe(*w, "lblFields_8"), "-20,00 €");
    QCOMPARE(textDe(*w, "txtFields_71"), "0,1250");
    QCOMPARE(textDe(*w, "txtFields_102"), "3");
    // A box whose field was given no value stays empty instead of showing a zero amount.
    QCOMPARE(textDe(*w, "txtFields_19"), "");
    QCOMPARE(control<QAbstractButton>(*w, "optFields_102")->text(), QString("‰"));
    QLocale::setDefault(localeAbans);
    std::setlocale(LC_ALL, abans.constData());
}

// caixa is the box typed into and bessona another box on the same field. CQS and CSP use the same
// pair in opposite directions, so a save that simply favoured the first or the last box would fail
// one of them.
void frmCapcaleraTest::aHiddenTwinNeverOverwrites_data()
{
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("bessona");
    QTest::newRow("CQS sum insured") << "CQS"
                                     << "txtFields_36"
                                     << "txtFields_70";
    QTest::newRow("CSP sum insured") << "CSP"
                                     << "txtFields_70"
                                     << "txtFields_36";
    QTest::newRow("CSL cover limit") << "CSL"
                                     << "txtFields_79"
                                     << "txtFields_26";
}

// A field that several frames show is saved from the box the user changed,
// and the other boxes follow it.
void frmCapcaleraTest::aHiddenTwinNeverOverwrites()
{
    QFETCH(QString, tipus);
    QFETCH(QString, caixa);
    QFETCH(QString, bessona);
    ProvaContractes p;
    // The contract has to pass the checks made on saving, so the master rows and the fields of
    // CapcaleraValida are in place before the window opens.
    creaMestresCapcalera(p);
    const QString codi = "ESP-IN/0000001/24/01-" + tipus;
    creaContracte(p.c(),
                  {codi, tipus, 2024, 1,
                   CapcaleraValida() + QList<QPair<QString, QVariant>>{
                                           {"ImportPle", Import::llegeix("100")->variant()},
                                           {"LimitCobertura", Import::llegeix("100")->variant()}}});
    auto w = obreContractes(p.sessio, tipus);
    // Both boxes start from the same 100, so a 100 found after saving could only come from the box
    // that was not typed into.
    QCOMPARE(textDe(*w, caixa), "100,00 €");
    QCOMPARE(textDe(*w, bessona), "100,00 €");
    prem(*w, "cmbModificar");
    QVERIFY(!w->navegant());
    escriuA(*w, caixa, "5.000,25");
    // The twin follows while still editing, before anything is saved, and shows the text as typed,
    // without the currency sign.
    QCOMPARE(textDe(*w, bessona), "5.000,25");
    prem(*w, "cmbGravar");
    // Being back to browsing is the sign that the save was accepted; if it was not, the recorded
    // messages say why.
    QVERIFY2(w->navegant(), qPrintable(p.dialegs.texts().join("\n")));
    // The two boxes of the CSL row share LimitCobertura, while those of the other two rows share
    // ImportPle.
    const QString camp = tipus == "CSL" ? "LimitCobertura" : "ImportPle";
    // Read from the database and compared as amounts, so the form in which the engine stores the
    // number does not matter.
    QCOMPARE(Import::deValor(p.valor("SELECT " + camp + " FROM CapcaComu WHERE Codi = ?", {codi})),
             Import::llegeix("5000,25"));
    // Once saved, the boxes go back to the display format, with the currency sign.
    QCOMPARE(textDe(*w, bessona), "5.000,25 €");
}

void frmCapcaleraTest::importAndNegotiationNeedTheRightToWrite_data()
{
    QTest::addColumn<QChar>("lletra");
    QTest::addColumn<bool>("actius");
    QTest::newRow("write") << QChar('E') << true;
    QTest::newRow("read") << QChar('L') << false;
}

// Only a user who may write at the contracts imports movements or passes a
// contract to a negotiation.
void frmCapcaleraTest::importAndNegotiationNeedTheRightToWrite()
{
    QFETCH(QChar, lletra);
    QFETCH(bool, actius);
    // Thirteen access letters, all E except the one at index 6, which the row sets. The buttons'
    // state therefore depends on that one right.
    QString accessos(13, 'E');
    accessos[6] = lletra;
    ProvaContractes p(accessos);
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    auto w = obreContractes(p.sessio, "FQS");
    QCOMPARE(control(*w, "cmbImportarExcel")->isEnabled(), actius);
    QCOMPARE(control(*w, "cmbNegociacio")->isEnabled(), actius);
    QCOMPARE(control(*w, "cmbModificar")->isEnabled(), actius);
    // This button stays enabled with either letter, so the read-only user is not shut out of the
    // whole window.
    QVERIFY(control(*w, "cmbAccions")->isEnabled());
    // A click that reaches the handler some other way is refused there.
    if (!actius) {
        // A disabled button ignores clicks, so the signal is emitted directly to reach the
        // handler. The single message shows that the handler checks the right itself and does not
        // rely on the button's state.
        emit control<QPushButton>(*w, "cmbImportarExcel")->clicked();
        QCOMPARE(p.dialegs.missatges.size(), 1);
    }
}

// The filter's source fails (its table is gone): no message, the rows stay.
void frmCapcaleraTest::aSourceThatFailsKeepsItsRowsUnsaid()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    auto w = obreContractes(p.sessio, "FQS");
    QCOMPARE(w->datCapcaRS()->recordCount(), 1);
    // The table is renamed only after the window has loaded its row, so the next change of filter
    // runs a query that must fail.
    ExecutaSQL(p.sessio.connexio(), "ALTER TABLE CapcaComu RENAME TO CapcaComuVella");
    control<QComboBox>(*w, "comboFields_1")->setCurrentText("Todos");
    // The row loaded earlier has to survive the failed query, both in the set and in the boxes.
    QCOMPARE(w->datCapcaRS()->recordCount(), 1);
    QCOMPARE(textDe(*w, "txtFields_3"), "MAD-01/0000001/24/01-FQS");
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// The menu entries open the contract window itself, one per type, maximised.
void frmCapcaleraTest::menuOpensOneRealWindowPerType()
{
    // Comes before the menu is used, so that its entries open the real contract windows.
    RegistraFinestresContractes();
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FAY", "FAY", 2024, 1});
    frmMain main(p.sessio);
    main.show();
    const auto executa = [&main](const char* entrada) {
        main.findChild<QAction*>(entrada)->trigger();
    };
    // The first entry is triggered again with another window in between: the count stays at two,
    // and the facility window must come back to the front.
    executa("mnuFacFac");
    executa("mnuContStop");
    executa("mnuFacFac");
    QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
    // The cast gives null if the entry opened a widget of another class, which the next line turns
    // into a failed test.
    auto* fay = qobject_cast<frmCapcalera*>(main.mdiArea()->activeSubWindow()->widget());
    QVERIFY(fay);
    QCOMPARE(fay->TipusContracte, "FAY");
    QCOMPARE(fay->windowTitle(), "Facility");
    QCOMPARE(fay->datCapcaRS()->recordCount(), 1);
    QVERIFY(main.mdiArea()->activeSubWindow()->isMaximized());
}

// Supplies the rows read below as punts and tipus, for the six types listed. FAY is left out; it
// shows the same frames as FQS.
void frmCapcaleraTest::textsFitAtTheFontInUse_data()
{
    FilesFonts({"FQS", "FXL", "CQS", "CSP", "CXL", "CSL"});
}

// Every tab of the window, on a contract with its figures and a line of each
// detail, at the platform's font and at a larger desktop font (0: the
// platform's): no label, heading or figure is cut or drawn over another.
void frmCapcaleraTest::textsFitAtTheFontInUse()
{
    QFETCH(qreal, punts);
    QFETCH(QString, tipus);
    // Declared ahead of the database and the window, so the font is set before any control is
    // built and, as locals are destroyed in reverse order, outlives them all.
    const FontProva font(punts);
    ProvaContractes p;
    creaMestresCapcalera(p);
    const QString codi = "MAD-01/0000001/24/01-" + tipus;
    // A long negative amount, so that the minus sign, the thousands separators and the currency
    // sign all need room.
    const QVariant import = Import::llegeix("-12345678,9")->variant();
    Camps camps = CapcaleraValida();
    // The values are replaced in place, because adding a second pair for the same field would name
    // it twice. Ordre is set to 100 to get the widest whole part of a percentage, 100,0000.
    for (auto& [camp, valor] : camps)
        if (camp == "PrimaTotal" || camp == "Ordre")
            valor = camp == "Ordre" ? QVariant(100) : import;
    creaContracte(p.c(), {codi, tipus, 2024, 123456,
                          camps + Camps{{"ImportCorretatge", import}, {"Colocat", 12.3456}}});
    // Each detail table gets one line with wide values, since an empty grid would have only its
    // headings to measure.
    insereix(p, "ColocacioComu",
             {{"Codi", codi},
              {"CodiReasseguradora", "C0001"},
              {"NomReasseguradora", "Cedente"},
              {"Percentatge", 12.3456},
              {"ComisioReasseguradora", 100}});
    insereix(p, "MovimentsEconomics",
             {{"Codi", codi},
              {"NumMoviment", 1234},
              {"idMEC", 1},
              {"DataInicial", QDate(2024, 12, 31)},
              {"ImportTotal", import}});
    insereix(p, "Capitals",
             {{"Codi", codi}, {"NumCapital", 12}, {"Import", import}, {"Taxa", 100}});
    insereix(p, "LimitSinistres", {{"CodiContracte", codi}, {"NumLimit", 12}, {"Import", import}});
    insereix(p, "HistoricSiniestralitat",
             {{"CodiContracte", codi}, {"Data", QDate(2024, 12, 31)}, {"Import", import}});
    insereix(p, "HistoricFacturacio",
             {{"CodiContracte", codi}, {"CodiAny", 2024}, {"Import", import}});
    // Opened after the inserts, so that the figures are already in the boxes and grids when they
    // are measured.
    auto w = obreContractes(p.sessio, tipus);
    // Gathers the cut texts of all the tabs before checking, so that one run reports every one of
    // them and not just the first.
    QStringList retallats;
    for (int pestanya = 2; pestanya <= 10; ++pestanya) {
        // Brings the tab to the front by its button; processEvents then lets the pending layout
        // and paint events run before the texts are measured.
        clica(*w, QString("optFields_%1").arg(pestanya));
        QApplication::processEvents();
        if (tipus == "CQS")
            w->grab().save(QString("/tmp/i60shot-%1-%2.png").arg(punts).arg(pestanya));
        // A text that appears cut on several tabs is reported once.
        for (const QString& r : TextosRetallats(*w))
            if (!retallats.contains(r)) retallats << r;
    }
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
}
