/*
 * Checks the bordereau search dialog on its own and as opened from the bordereau window. The
 * dialog reads the session's selection state when it is built, sets the result to cancelled, and
 * writes its boxes back only when "cmbSeguent" accepts them. The window then lists the bordereaux
 * that match that state together with its own year and view. Where a press opens a modal dialog,
 * the action to perform inside it is handed over beforehand, because the press does not return
 * until the dialog closes.
 */
#include "frmCercaBorderTest.h"

#include "ProvaBorders.h"
#include "app/frmLlista.h"
#include "bordereaux/FinestresBorders.h"
#include "bordereaux/frmBorder.h"
#include "bordereaux/frmCercaBorder.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// The apostrophe would end a text literal in SQL if the code were pasted in as it is, so finding
// bordereau 2 by this contract shows that the search handles it as plain data.
const QString ContracteCometa = "MA'D-01/0000009/24/01-FQS";

// 1 open, of 2024, a line of the reinsurer 00003; 2 finalised, of 2024, a
// line of the contract with a quote, placed with the reinsurer 00007 through
// the providing intermediary 00008; 3 open, of 2024, of the cedent 00006,
// without lines; 4 open, of 2023, a line of the reinsurer 00003.
void creaBordersCerca(Connexio& c)
{
    const QString companyia =
        "INSERT INTO Companyies (CodiCompanyia, TipusCia, NomBreu) VALUES (?, ?, ?)";
    // The dialog refuses a company it cannot find, so those searched for must be stored. Three
    // kinds are added: "C" a cedent, "R" a reinsurer and "B" an intermediary.
    for (const QVariantList& cia :
         {QVariantList{"00006", "C", "OTRA CEDENTE"}, QVariantList{"00007", "R", "OTRA REASEG"},
          QVariantList{"00008", "B", "PROVEEDOR"}})
        ExecutaSQL(c, companyia, cia);
    // Stored for the same reason: an unknown contract is refused before any search starts.
    ExecutaSQL(c,
               "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent) VALUES (?, 'FQS', "
               "'00001')",
               {ContracteCometa});
    creaBorder(c, {1, "2024/1", QDate(2024, 1, 31)});
    creaBorder(c, {2, "2024/2", QDate(2024, 2, 29), 0, 1});
    creaBorder(c, {3, "2024/3", QDate(2024, 3, 31)});
    creaBorder(c, {4, "2023/12", QDate(2023, 12, 31)});
    // Bordereau 3 has no lines, so a search that finds it by this company can only have matched
    // the header.
    ExecutaSQL(c, "UPDATE Borders SET CodiCedent = '00006' WHERE idBorder = 3");
    // Bordereaux 1 and 4 take the default contract and reinsurer; only the line of bordereau 2
    // names its own, which is what separates them in the searches below.
    creaLinia(c, 1, 10);
    creaLinia(c, 2, 20, ContracteCometa, "00007", "00008");
    creaLinia(c, 4, 40);
}

// A missing option is named in a warning and reads as not chosen, so the calling check fails
// instead of crashing.
bool triat(QWidget& w, const QString& opcio)
{
    auto* b = w.findChild<QRadioButton*>(opcio);
    if (!b) qWarning() << "no option" << opcio;
    return b && b->isChecked();
}

// What the search dialog is told: the two dates as typed (null: as loaded),
// the code, contract and company typed (empty: untouched) and the kind's option.
struct CriterisBorder {
    // Null and empty differ for the dates: {} keeps the date loaded, while "" blanks the box, as
    // the first row of checksInOrder needs. The defaults let a row name only the criteria it uses.
    QString desde = {}, fins = {}, codi = {}, contracte = {}, companyia = {};
    QString tipus = {}; // "optFields_4" to "optFields_7"; empty: as loaded
};

} // namespace

// The macro has to stand outside any namespace and after the full definition, which is why the
// unnamed namespace is closed before it and reopened after. Without it the type could not be a
// column of test data.
Q_DECLARE_METATYPE(CriterisBorder)

namespace {

void ompleCercaBorder(QWidget& d, const CriterisBorder& c)
{
    ompleCerca(
        d, c.desde, c.fins, c.tipus,
        {{"txtFields_0", c.codi}, {"txtFields_1", c.contracte}, {"txtFields_2", c.companyia}});
}

} // namespace

void frmCercaBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresBorders();
}

// The columns follow the order of the checks: date, code, contract, company. Some rows hold
// several faults at once, and the message expected is that of the first.
void frmCercaBorderTest::checksInOrder_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("contracte");
    QTest::addColumn<QString>("companyia");
    QTest::addColumn<QString>("missatge");
    const QString c = Contracte;
    // All four boxes are wrong here, and only the date is complained of.
    QTest::newRow("blank date first") << ""
                                      << "06/4"
                                      << "NO EXISTE"
                                      << "99999"
                                      << "Fecha incorrecta";
    QTest::newRow("impossible date") << "31022024"
                                     << ""
                                     << ""
                                     << ""
                                     << "Fecha incorrecta";
    QTest::newRow("year and quarter") << "01012024"
                                      << "2006/4" << c << "00001"
                                      << "";
    // The code is checked for its form, four digits, a bar and a period, and not for the period's
    // range: 13 passes here, although the bordereau window refuses "2024/13" when saving.
    QTest::newRow("period past the year's") << "01012024"
                                            << "2006/13" << c << ""
                                            << "";
    QTest::newRow("dash for the bar") << "01012024"
                                      << "2006-4"
                                      << "NO EXISTE"
                                      << ""
                                      << "Año/Trimestre incorrectos";
    QTest::newRow("year of two digits") << "01012024"
                                        << "06/4" << c << ""
                                        << "Año/Trimestre incorrectos";
    // Both the contract and the company are unknown, which shows that the contract is looked up
    // first.
    QTest::newRow("contract before company") << "01012024"
                                             << ""
                                             << "NO EXISTE"
                                             << "99999"
                                             << "Contrato inexistente";
    QTest::newRow("company") << "01012024"
                             << "" << c << "99999"
                             << "Companyia inexistente";
    // The kind chosen is not compared with the company's own.
    QTest::newRow("reinsurer as cedent") << "01012024"
                                         << ""
                                         << ""
                                         << "00003"
                                         << "";
}

// The first failing check speaks and keeps the dialog open with nothing
// written; accepted, the boxes go to the selection state.
void frmCercaBorderTest::checksInOrder()
{
    QFETCH(QString, desde);
    QFETCH(QString, codi);
    QFETCH(QString, contracte);
    QFETCH(QString, companyia);
    QFETCH(QString, missatge);
    ProvaBorders p;
    creaContractes(p.c());
    // Sets the period to 01/01/2000 - 01/06/2024, the values the checks below expect wherever the
    // dialog has not replaced them.
    p.sessio.filtre.preparaBorders(p.rellotge.avui());
    frmCercaBorder d(p.sessio);
    d.show();
    // The end date is null and the kind empty, so both stay as loaded; the other boxes come from
    // the row.
    ompleCercaBorder(d, {desde, {}, codi, contracte, companyia, {}});
    prem(d, "cmbSeguent");
    const FiltreSeleccio& f = p.sessio.filtre;
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    QCOMPARE(d.isVisible(), !missatge.isEmpty());
    if (!missatge.isEmpty()) {
        QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
        // The result is already cancelled from the dialog's load, and a refused acceptance leaves
        // it so.
        QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Cancellat);
        QCOMPARE(f.FiltreDataInicial, "01/01/2000");
        QVERIFY(f.FiltreCodiBordero.isEmpty() && f.FiltreCodiCompanyia.isEmpty());
        return;
    }
    QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Acceptat);
    // The accepted rows all type 01012024, so one fixed date serves for them; the state holds it
    // with its bars.
    QCOMPARE(f.FiltreDataInicial, "01/01/2024");
    QCOMPARE(f.FiltreDataFinal, "01/06/2024");
    QCOMPARE(f.FiltreCodiBordero, codi);
    QCOMPARE(f.FiltreCodiContracte, contracte);
    QCOMPARE(f.FiltreCodiCompanyia, companyia);
    // The kind was not touched, so it stays the cedents', even in the row whose company is a
    // reinsurer.
    QCOMPARE(f.FiltreTipusCia, "C");
}

// The dialog starts from the selection state: an empty kind becomes the
// cedents', in the state too; the last code searched is offered with every
// code chosen; a company shows without its name.
void frmCercaBorderTest::loadedFromTheState()
{
    ProvaBorders p;
    FiltreSeleccio& f = p.sessio.filtre;
    // Set to another value first, so that finding it cancelled afterwards proves the dialog
    // changed it.
    f.ResultatFiltre = FiltreSeleccio::Preparat;
    {
        // The inner scope destroys this dialog before the state is filled again. The second one
        // must be built after that, since the state is read at construction.
        frmCercaBorder d(p.sessio);
        QCOMPARE(f.FiltreTipusCia, "C");
        QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Cancellat);
        // By default the kind is the cedents' (4), and codes (10), companies (8) and contracts (2)
        // are all set to every one.
        QVERIFY(triat(d, "optFields_4") && triat(d, "optFields_10") && triat(d, "optFields_8") &&
                triat(d, "optFields_2"));
        QCOMPARE(d.windowTitle(), "Consulta de Bordereaux");
    }
    f.FiltreCodiBordero = "2024/2";
    f.FiltreCodiContracte = Contracte;
    f.FiltreCodiCompanyia = "00003";
    f.FiltreTipusCia = "R";
    f.FiltreDataInicial = "15/01/2024";
    f.FiltreDataFinal = "31/05/2024";
    frmCercaBorder d(p.sessio);
    QCOMPARE(textDe(d, "mtxtFields_0"), "15/01/2024");
    QCOMPARE(textDe(d, "txtFields_0"), "2024/2");
    QVERIFY(triat(d, "optFields_10"));
    QCOMPARE(textDe(d, "txtFields_1"), Contracte);
    // A contract and a company in the state switch their options to a single one (3 and 9), and
    // "R" selects the reinsurers (6). The code does not do the same: its box is filled but option
    // 10 stays chosen.
    QVERIFY(triat(d, "optFields_3") && triat(d, "optFields_9") && triat(d, "optFields_6"));
    QCOMPARE(textDe(d, "txtFields_2"), "00003");
    QCOMPARE(textDe(d, "lblFields_1"), "");
    // "Todos" leaves the box as it is, and ignored.
    prem(d, "optFields_2");
    QCOMPARE(textDe(d, "txtFields_1"), Contracte);
    prem(d, "cmbSeguent");
    // The boxes still hold a code and a contract, but "every one" is chosen for both, so empty
    // values are written. The company keeps its own option and goes through.
    QCOMPARE(f.FiltreCodiBordero, "");
    QCOMPARE(f.FiltreCodiContracte, "");
    QCOMPARE(f.FiltreCodiCompanyia, "00003");
    QCOMPARE(f.FiltreTipusCia, "R");
}

// Enter in a box moves on to the next field instead of accepting the dialog;
// on a button it presses it.
void frmCercaBorderTest::enterMovesOn()
{
    ProvaBorders p;
    p.sessio.filtre.preparaBorders(p.rellotge.avui());
    frmCercaBorder d(p.sessio);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // A widget has the focus only in the active window, and activation may arrive later, hence the
    // checks that keep trying for a while.
    QApplication::setActiveWindow(&d);
    auto* contracte = d.findChild<QLineEdit*>("txtFields_1");
    contracte->setFocus();
    QTRY_VERIFY(contracte->hasFocus());
    QTest::keyClick(contracte, Qt::Key_Return);
    QTRY_VERIFY(!contracte->hasFocus());
    // Still open and still cancelled: Enter in the box moved the focus without triggering the
    // button that accepts.
    QVERIFY(d.isVisible());
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio::Cancellat);
    auto* seguent = d.findChild<QWidget*>("cmbSeguent");
    seguent->setFocus();
    QTRY_VERIFY(seguent->hasFocus());
    QTest::keyClick(seguent, Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio::Acceptat);
}

// The company look-up lists the companies of the kind chosen; the contract
// look-up every contract but the pseudo-contract of generic actions, which
// every database holds.
void frmCercaBorderTest::lookUpsByKind()
{
    ProvaBorders p;
    creaContractes(p.c());
    frmCercaBorder d(p.sessio);
    d.show();
    QStringList oferides;
    // Notes how many rows the list offers, moves to the last and closes it; the row left current
    // is the one the dialog takes.
    const auto triaDarrera = [&oferides](QWidget* modal) {
        auto* llista = qobject_cast<frmLlista*>(modal);
        QVERIFY(llista && llista->llista());
        oferides << QString::number(llista->llista()->recordCount());
        llista->llista()->moveLast();
        llista->close();
    };
    prem(d, "optFields_6");
    alObrirModal(triaDarrera);
    prem(d, "cmbNavega_2");
    QCOMPARE(textDe(d, "txtFields_2"), "00003");
    QCOMPARE(textDe(d, "lblFields_1"), "REASEG");
    // Picking a company also moves the option from every company to a single one.
    QVERIFY(triat(d, "optFields_9"));
    prem(d, "optFields_5");
    alObrirModal(triaDarrera);
    prem(d, "cmbNavega_2");
    QCOMPARE(textDe(d, "txtFields_2"), "00002");
    alObrirModal(triaDarrera);
    prem(d, "cmbNavega_1");
    QVERIFY(triat(d, "optFields_3"));
    QVERIFY(textDe(d, "txtFields_1").startsWith("MA"));
    // One reinsurer, one producer and three contracts, in the order the lists were opened. A
    // fourth contract would mean the pseudo-contract had slipped in.
    QCOMPARE(oferides, QStringList({"1", "1", "3"}));
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// Each row gives the window's year and view, the criteria typed and the ids expected, in order.
// Criteria the row leaves out stay as loaded.
void frmCercaBorderTest::searchedFromTheWindow_data()
{
    QTest::addColumn<QString>("any");
    QTest::addColumn<bool>("modificables");
    QTest::addColumn<CriterisBorder>("criteris");
    QTest::addColumn<QString>("trobats");
    const QString tots = TotsElsAnys;
    QTest::newRow("as loaded") << tots << false << CriterisBorder{} << "1,2,3,4";
    QTest::newRow("modifiable only") << tots << true << CriterisBorder{} << "1,3,4";
    QTest::newRow("the year list's year") << "2024" << false << CriterisBorder{} << "1,2,3";
    QTest::newRow("year and modifiable") << "2024" << true << CriterisBorder{} << "1,3";
    // Both ends count: bordereau 3 is dated 31 March, the last day of the period, and is found.
    QTest::newRow("dates") << tots << false
                           << CriterisBorder{.desde = "01022024", .fins = "31032024"} << "2,3";
    QTest::newRow("code") << tots << false << CriterisBorder{.codi = "2024/2"} << "2";
    // The code passes the dialog's check of its form, so the search runs and finds nothing.
    QTest::newRow("code of no bordereau")
        << tots << false << CriterisBorder{.codi = "2024/13"} << "";
    QTest::newRow("contract on the lines")
        << tots << false << CriterisBorder{.contracte = Contracte} << "1,4";
    QTest::newRow("contract with a quote")
        << tots << false << CriterisBorder{.contracte = ContracteCometa} << "2";
    // Bordereau 2 holds the contract but is finalised, so the view leaves it out.
    QTest::newRow("quoted contract, modifiable only")
        << tots << true << CriterisBorder{.contracte = ContracteCometa} << "";
    QTest::newRow("reinsurer on a line")
        << tots << false << CriterisBorder{.companyia = "00003", .tipus = "optFields_6"} << "1,4";
    QTest::newRow("another reinsurer")
        << tots << false << CriterisBorder{.companyia = "00007", .tipus = "optFields_6"} << "2";
    QTest::newRow("providing intermediary on a line")
        << tots << false << CriterisBorder{.companyia = "00008", .tipus = "optFields_7"} << "2";
    QTest::newRow("cedent on the header")
        << tots << false << CriterisBorder{.companyia = "00006", .tipus = "optFields_4"} << "3";
    // 00003 exists, so the dialog accepts it, but no header has it as cedent. The kind chosen
    // decides where the company is sought.
    QTest::newRow("reinsurer sought as cedent")
        << tots << false << CriterisBorder{.companyia = "00003", .tipus = "optFields_4"} << "";
    QTest::newRow("producer on the header, none has one")
        << tots << false << CriterisBorder{.companyia = "00002", .tipus = "optFields_5"} << "";
}

// The list offers the bordereaux the criteria, the year list and "Ver" let
// through; the one chosen becomes the window's.
void frmCercaBorderTest::searchedFromTheWindow()
{
    QFETCH(QString, any);
    QFETCH(bool, modificables);
    QFETCH(CriterisBorder, criteris);
    QFETCH(QString, trobats);
    ProvaBorders p;
    creaBordersCerca(p.c());
    frmBorder w(p.sessio);
    w.findChild<QComboBox*>("comboFields_2")->setCurrentText(any);
    // The window loads showing only the modifiable ones, so a press is needed just for the other
    // view.
    if (!modificables) prem(w, "optFields_2");
    // The last id listed is the one chosen: "1,2,3" gives "3", and an empty list gives an empty
    // text, so nothing is picked.
    const QString tria = trobats.section(',', -1);
    QCOMPARE(cercaDesDe(
                 w, 1, [&criteris](QWidget* d) { ompleCercaBorder(*d, criteris); }, tria),
             trobats);
    QCOMPARE(p.dialegs.texts(), QStringList());
    if (tria.isEmpty()) return;
    QCOMPARE(w.datBorderRS()->valor("idBorder").toString(), tria);
    QCOMPARE(
        textDe(w, "txtFields_4"),
        p.valor("SELECT CodiBordero FROM Borders WHERE idBorder = ?", {tria.toInt()}).toString());
    // The window still browses its year and view.
    QCOMPARE(w.datBorderRS()->recordCount(),
             p.compta("SELECT count(*) FROM Borders WHERE CodiBordero LIKE ? AND "
                      "Modificable >= ?",
                      {any == TotsElsAnys ? "%" : any + "/%", modificables ? 1 : 0}));
}

// A cancelled dialog opens no list and leaves the window where it was.
void frmCercaBorderTest::cancelLeavesTheWindow()
{
    ProvaBorders p;
    creaBordersCerca(p.c());
    frmBorder w(p.sessio);
    // Keeps the value itself, to compare with the current row after the dialog has closed.
    const QVariant abans = w.datBorderRS()->valor("idBorder");
    // Only one modal action is set up, for the search dialog, as no list is due to follow it.
    alObrirModal([](QWidget* d) { prem(*d, "cmbSortir"); });
    prem(w, "cmbCercar");
    QCOMPARE(w.datBorderRS()->valor("idBorder"), abans);
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio::Cancellat);
}
