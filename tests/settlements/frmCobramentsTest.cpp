#include "frmCobramentsTest.h"

#include "ProvaLiquidacions.h"
#include "app/Finestres.h"
#include "app/frmLlista.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/frmBorder.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"
#include "settlements/DocumentsLiquidacio.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmCobraments.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

const QString NoModificable = "Ya no se puede modificar esta liquidación";
const QString RefusaReasseguradora = "En este tipo de liquidación no se permite liquidar una "
                                     "comapañía reaseguradora (o R.I. Dovrel Proveedor)";
const QString RefusaCedent = "En este tipo de liquidación no se permite liquidar una comapañía "
                             "cedente (o R.I. Dovrel - Productor)";

template <class T = QWidget> T* control(QWidget& w, const QString& nom)
{
    T* c = w.findChild<T*>(nom);
    if (!c) qWarning() << "no control" << nom;
    return c;
}

void triaTipus(QWidget& w, int tipus)
{
    control<QRadioButton>(w, QString("optLiq_%1").arg(tipus))->click();
}

// A new entry begun in the window made the active one, its account and
// company typed.
void comencaAlta(frmCobraments& w)
{
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_0", "1");
    escriuA(w, "txtFields_2", "00001");
}

// A new entry typed and saved.
void alta(frmCobraments& w, const QString& banc, const QString& cia, int tipus = 0)
{
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_0", banc);
    escriuA(w, "txtFields_2", cia);
    triaTipus(w, tipus);
    prem(w, "cmbGravar");
}

QString recorregut(frmCobraments& w)
{
    return RecorregutApunts(*w.datCapcaRS());
}

void situa(frmCobraments& w, int banc, int numero)
{
    SituaApunt(*w.datCapcaRS(), banc, numero);
}

const ModelLinies& model(QWidget& w)
{
    return *control<GraellaLinies>(w, "grdDetall")->model();
}

bool vermell(QWidget& w, const QString& etiqueta)
{
    return control<QLabel>(w, etiqueta)->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

} // namespace

void frmCobramentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmCobramentsTest::numberedWithinItsAccount_data()
{
    QTest::addColumn<QList<Apunt>>("existents");
    QTest::addColumn<int>("esperat");
    QTest::newRow("first of its account") << QList<Apunt>{{1, 5}} << 1;
    // The sequence is the account's, whatever kind of entry holds the highest.
    QTest::newRow("after a sub-agent entry")
        << QList<Apunt>{{1, 60}, {2, 41, "S", "7"}, {2, 3}} << 42;
}

// Saved from the window: the number is the account's highest plus 1.
void frmCobramentsTest::numberedWithinItsAccount()
{
    QFETCH(QList<Apunt>, existents);
    QFETCH(int, esperat);
    ProvaLiquidacions p;
    for (const Apunt& a : existents)
        creaApunt(p.c(), a);
    frmCobraments w(p.sessio);
    alta(w, "2", "00001");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(w.navegant());
    QCOMPARE(textDe(w, "lblFields_5"), QString::number(esperat));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "NumApunt = ? AND CodiCia = '00001' AND TipusCia = 'C' AND NomCia = "
                      "'CEDENTE' AND NomBanc = 'Banco' AND Finalitzat = 0 AND Traspassat IS NULL "
                      "AND DataApunt = ?",
                      {esperat, QDate(2024, 6, 1)}),
             1);
}

// A modified entry keeps its number; moved to another account it takes the
// next number there.
void frmCobramentsTest::numberKeptOrTakenAgain()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1, "C", "00001", 1});
    creaApunt(p.c(), {1, 2});
    creaApunt(p.c(), {2, 7, "C", "00001", 1});
    frmCobraments w(p.sessio);
    QCOMPARE(recorregut(w), "1/2");
    prem(w, "cmbModificar");
    escriuA(w, "txtFields_2", "00003");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.valor("SELECT CodiCia FROM MovimentsFinancers WHERE CodiBanc = 1 AND "
                     "NumApunt = 2")
                 .toString(),
             "00003");
    prem(w, "cmbModificar");
    escriuA(w, "txtFields_0", "2");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(w, "lblFields_5"), "8");
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 1 AND "
                      "NumApunt = 2"),
             0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "NumApunt = 8 AND NomBanc = 'Banco' AND TipusCia = 'R'"),
             1);
}

void frmCobramentsTest::checksInOrder_data()
{
    QTest::addColumn<QStringList>("caixes"); // account, total, commission, brokerage, company, date
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QStringList>("missatges");
    QTest::newRow("five faulty") << QStringList{"9", "abc", "", "5", "99999", ""} << 0
                                 << QStringList{"Código de cuenta financiera incorrecto",
                                                "Importe apunte incorrecto",
                                                "Retención apunte incorrecta",
                                                "Código de compañía incorrecto",
                                                "Fecha de apunte incorrecta"};
    // Not a whole number: refused before it reaches a query.
    QTest::newRow("account not a number")
        << QStringList{"1 OR 1=1", "0", "0", "0", "00001", "01/06/2024"} << 0
        << QStringList{"Código de cuenta financiera incorrecto"};
    QTest::newRow("total in the other notation")
        << QStringList{"1", "12,345.67", "0", "0", "00001", "01/06/2024"} << 0
        << QStringList{"Importe apunte incorrecto"};
    QTest::newRow("quote in the company") << QStringList{"1", "0", "0", "0", "0'1", "01/06/2024"}
                                          << 0 << QStringList{"Código de compañía incorrecto"};
    // A reinsurer under "2- C.C.Ced." is told only once the rest is right.
    QTest::newRow("type waits for the rest")
        << QStringList{"1", "abc", "0", "0", "00003", "01/06/2024"} << 1
        << QStringList{"Importe apunte incorrecto"};
}

// Every failing check is told, in order, and nothing is written.
void frmCobramentsTest::checksInOrder()
{
    QFETCH(QStringList, caixes);
    QFETCH(int, tipus);
    QFETCH(QStringList, missatges);
    ProvaLiquidacions p;
    frmCobraments w(p.sessio);
    prem(w, "cmbAfegir");
    const char* const noms[] = {"txtFields_0", "txtFields_1", "txtFields_3",
                                "txtFields_4", "txtFields_2", "mtxtFields_0"};
    for (int i = 0; i < 6; ++i)
        escriuA(w, noms[i], caixes[i]);
    triaTipus(w, tipus);
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), missatges);
    QCOMPARE(w.mode(), int(ModeAfegir));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers"), 0);
}

void frmCobramentsTest::refusalGivesTheBoxTheFocus_data()
{
    // What is typed over a right entry (box, text, …), and the box that takes the focus.
    QTest::addColumn<QStringList>("escrits");
    QTest::addColumn<QString>("caixa");
    QTest::newRow("account") << QStringList{"txtFields_0", "9", "txtFields_2", "99999"}
                             << "txtFields_0";
    QTest::newRow("company") << QStringList{"txtFields_2", "99999"} << "txtFields_2";
    QTest::newRow("total") << QStringList{"txtFields_1", "abc", "txtFields_2", "99999"}
                           << "txtFields_1";
    QTest::newRow("commission") << QStringList{"txtFields_3", "abc"} << "txtFields_3";
    QTest::newRow("brokerage") << QStringList{"txtFields_4", "abc", "mtxtFields_0", ""}
                               << "txtFields_4";
}

// A save the checks refuse gives the focus to the box of the first refusal,
// the amounts the window shows itself among them.
void frmCobramentsTest::refusalGivesTheBoxTheFocus()
{
    QFETCH(QStringList, escrits);
    QFETCH(QString, caixa);
    ProvaLiquidacions p;
    frmCobraments w(p.sessio);
    QVERIFY(mostraActiva(w));
    comencaAlta(w);
    QCOMPARE(enfocatEnDesar(w, escrits, "txtFields_5"), caixa);
    QVERIFY(!p.dialegs.texts().isEmpty());
}

void frmCobramentsTest::dateTypedOverADate_data()
{
    QTest::addColumn<QString>("entrada"); // how the date box is entered
    QTest::addColumn<QString>("teclejat");
    QTest::addColumn<QDate>("desada"); // invalid: refused
    const QDate desada(2026, 12, 31);
    QTest::newRow("clicked where the new entry left the focus") << "clic"
                                                                << "31122026" << desada;
    QTest::newRow("clicked from another box") << "clic d'una altra"
                                              << "31122026" << desada;
    QTest::newRow("tabbed into") << "tab"
                                 << "31122026" << desada;
    QTest::newRow("left half-typed") << "tab"
                                     << "3112" << QDate();
}

// The date box of a new entry, holding today's date, entered by a hand's
// click (the button down near the end of the date, moving a pixel before it
// comes up, the window's events running between) or by Tab: what is typed
// replaces the date, and a date left incomplete is refused.
void frmCobramentsTest::dateTypedOverADate()
{
    QFETCH(QString, entrada);
    QFETCH(QString, teclejat);
    QFETCH(QDate, desada);
    ProvaLiquidacions p;
    frmCobraments w(p.sessio);
    QVERIFY(mostraActiva(w));
    comencaAlta(w);
    auto* data = control<QLineEdit>(w, "mtxtFields_0");
    QCOMPARE(data->text(), "01/06/2024");
    if (entrada == "tab") {
        control(w, "txtFields_0")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    } else {
        // The new entry gave the date box the focus.
        QCOMPARE(nomEnfocat(), "mtxtFields_0");
        if (entrada != "clic") control(w, "txtFields_0")->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QPoint on(data->width() - 6, data->height() / 2);
        QTest::mousePress(data, Qt::LeftButton, {}, on);
        QCoreApplication::processEvents();
        QTest::mouseMove(data, on - QPoint(1, 0));
        QTest::mouseRelease(data, Qt::LeftButton, {}, on - QPoint(1, 0));
    }
    QCoreApplication::processEvents();
    QCOMPARE(nomEnfocat(), "mtxtFields_0");
    QTest::keyClicks(data, teclejat);
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(),
             desada.isValid() ? QStringList() : QStringList{"Fecha de apunte incorrecta"});
    QCOMPARE(p.valor("SELECT DataApunt FROM MovimentsFinancers").toDate(), desada);
}

// Without the mouse: the desktop's keys begin an entry and save it, each
// shown in its button's tool tip.
void frmCobramentsTest::savedFromTheKeyboard()
{
    ProvaLiquidacions p;
    frmCobraments w(p.sessio);
    QVERIFY(mostraActiva(w));
    const auto tecla = [&w](QKeySequence::StandardKey k, const QString& boto) {
        const QKeySequence s(k);
        QCOMPARE(control(w, boto)->toolTip().section(" (", -1),
                 s.toString(QKeySequence::NativeText) + ')');
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &w, s[0].key(), s[0].keyboardModifiers());
    };
    // A button pressed by its key clicks as it comes up again, once events run.
    tecla(QKeySequence::New, "cmbAfegir");
    QTRY_COMPARE(w.mode(), int(ModeAfegir));
    escriuA(w, "txtFields_0", "2");
    escriuA(w, "txtFields_2", "00001");
    tecla(QKeySequence::Save, "cmbGravar");
    QTRY_VERIFY(w.navegant());
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "CodiCia = '00001' AND DataApunt = ?",
                      {QDate(2024, 6, 1)}),
             1);
}

// Companies that cannot be read stop the save with the engine's word, once,
// not with "Código de compañía incorrecto", and nothing is written.
void frmCobramentsTest::saveStopsWhenCompaniesCannotBeRead()
{
    ProvaLiquidacions p;
    frmCobraments w(p.sessio);
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_0", "1");
    escriuA(w, "txtFields_2", "00001");
    TallaLectura(p.c(), "Companyies");
    prem(w, "cmbGravar");
    comprovaFallidaTaula(p.dialegs, "Companyies");
    QCOMPARE(w.mode(), int(ModeAfegir));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers"), 0);
}

void frmCobramentsTest::typeAgainstKind_data()
{
    QTest::addColumn<QString>("cia");
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("refus");
    const QPair<const char*, const char*> cies[] = {
        {"R", "00003"}, {"B", "00004"}, {"C", "00001"}, {"D", "00002"}, {"A", "00005"}};
    for (const auto& [tipusCia, codi] : cies)
        for (int tipus = 0; tipus < 3; ++tipus) {
            const bool reasseguradora = QString(tipusCia) == "R" || QString(tipusCia) == "B";
            const QString refus = reasseguradora && tipus == 1    ? RefusaReasseguradora
                                  : !reasseguradora && tipus == 2 ? RefusaCedent
                                                                  : QString();
            QTest::addRow("%s type %d", tipusCia, tipus) << QString(codi) << tipus << refus;
        }
}

void frmCobramentsTest::typeAgainstKind()
{
    QFETCH(QString, cia);
    QFETCH(int, tipus);
    QFETCH(QString, refus);
    ProvaLiquidacions p;
    frmCobraments w(p.sessio);
    alta(w, "1", cia, tipus);
    QCOMPARE(p.dialegs.texts(), refus.isEmpty() ? QStringList() : QStringList{refus});
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE TipusLiquidacio = ?", {tipus}),
             refus.isEmpty() ? 1 : 0);
}

// "new" offers the defaults and an empty grid; cancelled, the entry shown
// before is back.
void frmCobramentsTest::newEntryDefaults()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 4, "R", "00003", 0, {}, 2, 100});
    frmCobraments w(p.sessio);
    QCOMPARE(textDe(w, "lblFields_5"), "4");
    QVERIFY(control<QRadioButton>(w, "optLiq_2")->isChecked());
    QVERIFY(control(w, "cmbFinalitzar")->isVisibleTo(&w));
    prem(w, "cmbAfegir");
    QCOMPARE(textDe(w, "mtxtFields_0"), "01/06/2024");
    for (const char* buida :
         {"txtFields_0", "txtFields_2", "lblFields_0", "lblFields_2", "lblFields_5"})
        QVERIFY2(textDe(w, buida).isEmpty(), buida);
    QVERIFY(control<QPlainTextEdit>(w, "txtFields_5")->toPlainText().isEmpty());
    for (const char* zero :
         {"txtFields_1", "txtFields_3", "txtFields_4", "lblFields_1", "lblFields_6", "lblFields_7"})
        QCOMPARE(textDe(w, zero), "0,00 €");
    QVERIFY(!vermell(w, "lblFields_1"));
    QVERIFY(control<QRadioButton>(w, "optLiq_0")->isChecked());
    QVERIFY(!control(w, "lblFields_3")->isVisibleTo(&w) &&
            !control(w, "lblFields_4")->isVisibleTo(&w));
    QVERIFY(!control(w, "cmbFinalitzar")->isVisibleTo(&w));
    QCOMPARE(model(w).rowCount(), 2); // the separator and the totals
    for (const char* bloquejat : {"optFields_0", "optFields_1", "comboFields_0", "cmbAfegirAux_0"})
        QVERIFY2(!control(w, bloquejat)->isEnabled(), bloquejat);
    QVERIFY(control(w, "optVista_1")->isEnabled() && control(w, "cmbNavega_0")->isEnabled());
    prem(w, "cmbSortir");
    QVERIFY(w.navegant());
    QCOMPARE(textDe(w, "lblFields_5"), "4");
    QCOMPARE(textDe(w, "txtFields_1"), "100,00 €");
    QVERIFY(control<QRadioButton>(w, "optLiq_2")->isChecked());
    QVERIFY(control(w, "optFields_0")->isEnabled() && control(w, "comboFields_0")->isEnabled());
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers"), 1);
}

// Sub-agent settlements are never shown; "Modificables" shows only open
// entries, and a finalised one is not modified.
void frmCobramentsTest::browsedByView()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1});
    creaApunt(p.c(), {1, 2, "R", "00003", 1});
    creaApunt(p.c(), {1, 3, "S", "7"});
    creaApunt(p.c(), {2, 1, "B", "00004", 1, "T"});
    frmCobraments w(p.sessio);
    QCOMPARE(recorregut(w), "1/1");
    QVERIFY(control(w, "lblFields_4")->isVisibleTo(&w));
    control<QRadioButton>(w, "optFields_0")->click();
    QCOMPARE(recorregut(w), "1/1,1/2,2/1");
    situa(w, 1, 2);
    QVERIFY(control(w, "lblFields_3")->isVisibleTo(&w));
    QVERIFY(!control(w, "cmbFinalitzar")->isVisibleTo(&w));
    prem(w, "cmbModificar");
    QCOMPARE(p.dialegs.texts(), QStringList{NoModificable});
    QVERIFY(w.navegant());
    control<QRadioButton>(w, "optFields_1")->click();
    QCOMPARE(recorregut(w), "1/1");
}

// The bordereau window, in the same program, refuses its closed headers in
// its own words.
void frmCobramentsTest::closedRefusedInOwnWords()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1, "C", "00001", 1});
    creaBorder(p.c(), {2, "2024/2", QDate(2024, 2, 29), 0, 1});
    frmCobraments liquidacions(p.sessio);
    control<QRadioButton>(liquidacions, "optFields_0")->click();
    prem(liquidacions, "cmbModificar");
    frmBorder borders(p.sessio);
    prem(borders, "optFields_2");
    prem(borders, "cmbModificar");
    QCOMPARE(p.dialegs.texts(),
             (QStringList{NoModificable, "Ya no se puede modificar este bordereaux"}));
}

// The settlements' rights letter, the tenth, only lets a "C" browse.
void frmCobramentsTest::readOnlyRights()
{
    ProvaLiquidacions p(QString(9, 'E') + 'C' + QString(3, 'E'));
    creaApunt(p.c(), {1, 1});
    frmCobraments w(p.sessio);
    for (const char* tancat : {"cmbAfegir", "cmbModificar", "cmbBorrar"})
        QVERIFY2(!activat(w, tancat), tancat);
    QVERIFY(activat(w, "cmbLlista") && activat(w, "cmbImprimir"));
}

void frmCobramentsTest::deleteRules_data()
{
    QTest::addColumn<int>("finalitzat");
    QTest::addColumn<QString>("traspassat");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<int>("linies"); // left in the whole table
    QTest::newRow("finalised") << 1 << QString() << true << QStringList{NoModificable} << 3;
    QTest::newRow("transferred") << 0 << "2024-05" << true << QStringList{NoModificable} << 3;
    QTest::newRow("open, not confirmed")
        << 0 << QString() << false << QStringList{"¿Seguro que quiere eliminar este registro?"}
        << 3;
    QTest::newRow("open, confirmed")
        << 0 << QString() << true << QStringList{"¿Seguro que quiere eliminar este registro?"} << 1;
}

// An open entry goes with its lines once the user agrees; one finalised or
// transferred stays. Whatever happened, the first entry shows.
void frmCobramentsTest::deleteRules()
{
    QFETCH(int, finalitzat);
    QFETCH(QString, traspassat);
    QFETCH(bool, si);
    QFETCH(QStringList, missatges);
    QFETCH(int, linies);
    ProvaLiquidacions p;
    const Apunt altre{1, 1};
    const Apunt esborrat{1, 2, "C", "00001", finalitzat, traspassat};
    creaApunt(p.c(), altre);
    creaApunt(p.c(), esborrat);
    creaLinia(p.c(), altre, {10});
    creaLinia(p.c(), esborrat, {11});
    creaLinia(p.c(), esborrat, {12});
    frmCobraments w(p.sessio);
    control<QRadioButton>(w, "optFields_0")->click();
    situa(w, 1, 2);
    p.dialegs.respostes.enqueue(si ? Dialegs::Si : Dialegs::No);
    prem(w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), missatges);
    const bool anat = linies == 1;
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE NumApunt = 2"), anat ? 0 : 1);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall"), linies);
    QCOMPARE(w.datCapcaRS()->posicio(), 0);
    QCOMPARE(textDe(w, "lblFields_5"), w.datCapcaRS()->valor("NumApunt").toString());
}

void frmCobramentsTest::sumsAgainstTypedTotals_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("registres");
    QTest::addColumn<bool>("vermell");
    QTest::newRow("standard, equal") << 0 << 850.0 << "850,00 €" << false;
    QTest::newRow("standard, a cent more") << 0 << 850.01 << "850,00 €" << true;
    QTest::newRow("cedent account") << 1 << 50.0 << "50,00 €" << false;
    QTest::newRow("reinsurer account") << 2 << 850.0 << "50,00 €" << true;
}

// The sums of the received amounts beside the typed totals, by the type on
// screen, red where the texts differ.
void frmCobramentsTest::sumsAgainstTypedTotals()
{
    QFETCH(int, tipus);
    QFETCH(double, real);
    QFETCH(QString, registres);
    QFETCH(bool, vermell);
    ProvaLiquidacions p;
    const Apunt a{1, 1, tipus == 2 ? "R" : "C", tipus == 2 ? "00003" : "00001", 0, {}, tipus, real};
    creaApunt(p.c(), a);
    creaLinia(p.c(), a, {1, "CEDENTE", "REASEG", 600, 100, 30});
    creaLinia(p.c(), a, {2, "CEDENTE", "REASEG", 400, 50, 20, 1});
    frmCobraments w(p.sessio);
    QCOMPARE(textDe(w, "lblFields_1"), registres);
    QCOMPARE(::vermell(w, "lblFields_1"), vermell);
    QCOMPARE(textDe(w, "lblFields_6"), "150,00 €");
    QCOMPARE(textDe(w, "lblFields_7"), "50,00 €");
    QVERIFY(::vermell(w, "lblFields_6") && ::vermell(w, "lblFields_7"));
    // Two lines, the separator and the totals; the received share totalled.
    const ModelLinies& m = model(w);
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(m.index(3, 20).data().toString(), "1.000,00 €");
    QCOMPARE(m.index(2, 20).data().toString(), "-----------------");
    QCOMPARE(m.index(1, 3).data().toString(), "V");
    QCOMPARE(m.index(0, 3).data().toString(), "");
}

// Expected amounts red where they differ from the first taken, differences
// red when not zero, verified lines grey; the views only change widths.
void frmCobramentsTest::linesPaintedAndViews()
{
    ProvaLiquidacions p;
    const Apunt a{1, 1};
    creaApunt(p.c(), a);
    creaLinia(p.c(), a, {1, "CEDENTE", "REASEG", 600, 100, 30});
    creaLinia(p.c(), a, {2, "CEDENTE", "REASEG", 400, 50, 20, 1});
    p.executa("UPDATE MovimentsFinancersDetall SET RetPendent = 100.01, ImpDiferencia = 5 "
              "WHERE idMED = 1");
    frmCobraments w(p.sessio);
    const ModelLinies& m = model(w);
    const auto color = [&m](int fila, int col, int rol) {
        return m.index(fila, col).data(rol).value<QBrush>().color();
    };
    const QColor vermell(Qt::red), negre(Qt::black), gris(192, 192, 192);
    QCOMPARE(color(0, 23, Qt::ForegroundRole), vermell); // expected commission off by a cent
    QCOMPARE(color(1, 23, Qt::ForegroundRole), negre);
    QCOMPARE(color(0, 21, Qt::ForegroundRole), vermell); // difference 5
    QCOMPARE(color(1, 21, Qt::ForegroundRole), negre);
    QCOMPARE(color(0, 27, Qt::ForegroundRole), vermell); // net expected follows
    QCOMPARE(color(0, 19, Qt::BackgroundRole), QColor(255, 255, 128));
    QCOMPARE(color(0, 20, Qt::BackgroundRole), QColor(128, 255, 128));
    QCOMPARE(color(1, 3, Qt::BackgroundRole), gris);
    QCOMPARE(color(1, 33, Qt::BackgroundRole), gris);
    QCOMPARE(m.index(0, 29).data().toString(), "5,00 €"); // net difference
    QCOMPARE(m.index(0, 27).data().toString(), "499,99 €");
    QTableView* mobil = control<GraellaLinies>(w, "grdDetall")->mobil();
    QTableView* fixa = control<GraellaLinies>(w, "grdDetall")->fixa();
    QVERIFY(!fixa->isColumnHidden(6) && mobil->isColumnHidden(6));
    QVERIFY(mobil->isColumnHidden(20) && !mobil->isColumnHidden(19));
    control<QRadioButton>(w, "optVista_1")->click();
    QVERIFY(!mobil->isColumnHidden(20) && mobil->isColumnHidden(18));
    QCOMPARE(&model(w), &m);
}

// Modifying an entry with lines keeps its account, company and type.
void frmCobramentsTest::linesLockTheHeader()
{
    ProvaLiquidacions p;
    const Apunt a{1, 1};
    creaApunt(p.c(), a);
    creaApunt(p.c(), {1, 2});
    creaLinia(p.c(), a, {1});
    frmCobraments w(p.sessio);
    situa(w, 1, 1);
    prem(w, "cmbModificar");
    QVERIFY(control<QLineEdit>(w, "txtFields_0")->isReadOnly());
    QVERIFY(control<QLineEdit>(w, "txtFields_2")->isReadOnly());
    QVERIFY(!control<QLineEdit>(w, "txtFields_1")->isReadOnly());
    for (const char* tancat : {"cmbNavega_0", "cmbNavega_1", "optLiq_0", "optLiq_2"})
        QVERIFY2(!activat(w, tancat), tancat);
    QVERIFY(activat(w, "cmbFinalitzar") && activat(w, "cmbVerificar"));
    prem(w, "cmbSortir");
    situa(w, 1, 2);
    prem(w, "cmbModificar");
    QVERIFY(!control<QLineEdit>(w, "txtFields_0")->isReadOnly());
    QVERIFY(activat(w, "cmbNavega_0") && activat(w, "optLiq_2"));
    QVERIFY(!activat(w, "cmbFinalitzar") && !activat(w, "cmbVerificar"));
}

void frmCobramentsTest::sortByCompanyName_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QString>("cia");
    QTest::addColumn<QString>("ordre");
    // Line 1: cedent "ZETA", reinsurer "ALFA"; line 2 the other way round.
    QTest::newRow("cedent: by reinsurer") << "C"
                                          << "00001"
                                          << "1,2";
    QTest::newRow("producer: by reinsurer") << "D"
                                            << "00002"
                                            << "1,2";
    QTest::newRow("reinsurer: by cedent") << "R"
                                          << "00003"
                                          << "2,1";
    QTest::newRow("provider: by cedent") << "B"
                                         << "00004"
                                         << "2,1";
}

void frmCobramentsTest::sortByCompanyName()
{
    QFETCH(QString, tipusCia);
    QFETCH(QString, cia);
    QFETCH(QString, ordre);
    ProvaLiquidacions p;
    const Apunt a{1, 1, tipusCia, cia};
    creaApunt(p.c(), a);
    creaLinia(p.c(), a, {1, "ZETA", "ALFA"});
    creaLinia(p.c(), a, {2, "ALFA", "ZETA"});
    frmCobraments w(p.sessio);
    auto* llista = control<QComboBox>(w, "comboFields_0");
    QCOMPARE(llista->count(), 27);
    llista->setCurrentIndex(llista->findText("Compañía"));
    const ModelLinies& m = model(w);
    QCOMPARE(m.idMED(0).toString() + ',' + m.idMED(1).toString(), ordre);
}

// The list shows the entries of the view chosen; the look-ups run their
// lists and leave the add-lines button closed.
void frmCobramentsTest::listsAndLookUps()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1});
    creaApunt(p.c(), {1, 2, "C", "00001", 1});
    creaApunt(p.c(), {1, 3, "S", "7"});
    frmCobraments w(p.sessio);
    w.show();
    int files = -1;
    const auto compta = [&files](QWidget* modal) {
        auto* llista = qobject_cast<frmLlista*>(modal);
        QVERIFY(llista && llista->llista());
        files = llista->llista()->recordCount();
        modal->close();
    };
    alObrirModal(compta);
    prem(w, "cmbLlista");
    QCOMPARE(files, 1);
    control<QRadioButton>(w, "optFields_0")->click();
    alObrirModal(compta);
    prem(w, "cmbLlista");
    QCOMPARE(files, 2);
    situa(w, 1, 1);
    prem(w, "cmbModificar");
    QVERIFY(activat(w, "cmbAfegirAux_0"));
    alObrirModal(compta);
    prem(w, "cmbNavega_0");
    QCOMPARE(files, 2);
    QVERIFY(!activat(w, "cmbAfegirAux_0"));
    alObrirModal(compta);
    prem(w, "cmbNavega_1");
    QCOMPARE(files, 5);
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// "Impresiones" opens the print window on the entry shown, and nothing
// without one.
void frmCobramentsTest::printOpensTheEntryShown()
{
    RegistraFinestresLiquidacions();
    int banc = 0, numero = 0;
    Finestres::registra<OberturaImpressioLiquidacio>(
        [&](Sessio&, QWidget*, const OberturaImpressioLiquidacio& o) {
            banc = o.CodiBanc;
            numero = o.NumApunt;
        });
    ProvaLiquidacions p;
    {
        std::unique_ptr<QWidget> buida(
            Finestres::crea("frmCobraments", "Liquidación a compañías", p.sessio, nullptr));
        QVERIFY(qobject_cast<frmCobraments*>(buida.get()));
        prem(*buida, "cmbImprimir");
        QCOMPARE(banc, 0);
    }
    creaApunt(p.c(), {2, 5});
    frmCobraments w(p.sessio);
    prem(w, "cmbImprimir");
    QCOMPARE(banc, 2);
    QCOMPARE(numero, 5);
    RegistraFinestresLiquidacions();
}

// Left after a change, a typed total shows as an amount.
void frmCobramentsTest::typedTotalShownAsAmount()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1});
    frmCobraments w(p.sessio);
    prem(w, "cmbModificar");
    escriuAmbTeclat(w, "txtFields_1", "1234,5");
    surtDe(w, "txtFields_1");
    QCOMPARE(textDe(w, "txtFields_1"), "1.234,50 €");
    escriuA(w, "txtFields_3", "abc");
    surtDe(w, "txtFields_3");
    QCOMPARE(textDe(w, "txtFields_3"), "abc");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Retención apunte incorrecta"});
    escriuA(w, "txtFields_3", "0");
    prem(w, "cmbGravar");
    QCOMPARE(p.valor("SELECT ImportApunt FROM MovimentsFinancers").toDouble(), 1234.5);
}

// A stored amount that cannot be read shows blank and is told, and the entry
// is not edited: its blank box would save a zero over it.
void frmCobramentsTest::unreadableAmountToldAndNotEdited()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1});
    p.executa("UPDATE MovimentsFinancers SET RetencioApunt = 999999999999999");
    frmCobraments w(p.sessio);
    ComprovaImportIllegible(p, w, "txtFields_3");
}

// A total typed while modifying is an edit like any other: closing asks,
// Cancel keeps it on screen and No drops it.
void frmCobramentsTest::closingAsksForTypedTotal()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1});
    frmCobraments w(p.sessio);
    w.show();
    prem(w, "cmbModificar");
    escriuA(w, "txtFields_1", "250");
    p.dialegs.respostes.enqueue(Dialegs::Cancellar);
    w.close();
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Desea grabar los cambios?"});
    QVERIFY(w.isVisible());
    QCOMPARE(textDe(w, "txtFields_1"), "250");
    p.dialegs.respostes.enqueue(Dialegs::No);
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(p.valor("SELECT ImportApunt FROM MovimentsFinancers").toDouble(), 0.0);
}
