/*
 * Tests how the contract window shows a record and what it lets the user change: the filters, the
 * tabs and their grids, the claims of a stop loss, the option buttons and the locks while
 * modifying. Each test writes contracts and their sub-rows to a fresh database, opens the window
 * on one type and works it through its buttons and lists. The results are read from the widgets by
 * object name, where txtFields_3 holds the code of the contract shown, or from the window's row
 * set.
 */
#include "RegistreCapcaleraTest.h"

#include "ProvaContractes.h"
#include "contracts/frmCapcalera.h"
#include "db/Import.h"
#include "db/RowSet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// Reads an amount written with a decimal comma, so "1234,5" is 1234.50. The result is dereferenced
// at once, so the text must be a readable amount.
QVariant import(const char* text)
{
    return Import::llegeix(QString::fromLatin1(text))->variant();
}

// Counts the rows of the model and not those in sight, so scrolling and size do not matter.
int files(QWidget& w, const QString& graella)
{
    return w.findChild<QTableView*>(graella)->model()->rowCount();
}

} // namespace

void RegistreCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Another year keeps the contract current while it is listed; a year that
// leaves it out leaves the window on no contract.
void RegistreCapcaleraTest::aFilterKeepsOrDropsTheCurrentContract()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    creaContracte(p.c(), {"MAD-01/0000002/23/01-FQS", "FQS", 2023, 2});
    // Outside the list while the window is on FQS; it makes the third row once the type is set to
    // all.
    creaContracte(p.c(), {"MAD-01/0000003/23/01-CQS", "CQS", 2023, 3});
    auto w = obreContractes(p.sessio, "FQS");
    auto* anys = w->findChild<QComboBox*>("comboFields_1");
    auto* tipus = w->findChild<QComboBox*>("comboFields_0");
    anys->setCurrentText("Todos");
    // With all years listed, the contract of 2023 follows the one of 2024 and becomes the current
    // one.
    prem(*w, "cmbSeguent");
    QCOMPARE(textDe(*w, "txtFields_3"), "MAD-01/0000002/23/01-FQS");
    tipus->setCurrentText("Todos");
    QCOMPARE(w->datCapcaRS()->recordCount(), 3);
    QCOMPARE(w->datCapcaRS()->valor("Codi").toString(), "MAD-01/0000002/23/01-FQS");
    anys->setCurrentText("2024");
    // The current contract is of 2023 and the list now holds only the one of 2024. The window must
    // not slide onto that row by itself: one contract is listed and none is current.
    QVERIFY(!w->datCapcaRS()->teFila());
    QCOMPARE(w->datCapcaRS()->recordCount(), 1);
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// Every tab reads the rows of the contract shown, a code with a quote
// included, and none of another contract.
void RegistreCapcaleraTest::eachTabListsTheContractsRows()
{
    ProvaContractes p;
    // The quote would end a text literal early if the code were joined into a statement as it
    // stands, and the tabs would not find their rows.
    const QString codi = "O'B-01/0000001/24/01-FXL";
    const QString altre = "MAD-01/0000002/24/01-FXL";
    ExecutaSQL(p.c(), "INSERT INTO Clausules (CodiClausula, Descripcio) VALUES (1, 'Guerra')", {});
    // Both contracts get the same sub-rows, so a tab that did not filter by code would list two
    // rows where one is expected.
    for (const QString& k : {codi, altre}) {
        creaContracte(p.c(), {k, "FXL", 2024, k == codi ? 1 : 2});
        ExecutaSQL(p.c(), "INSERT INTO ClausulesComu (CodiContracte, CodiClausula) VALUES (?, 1)",
                   {k});
        ExecutaSQL(p.c(), "INSERT INTO HistoricSiniestralitat (CodiContracte, Data) VALUES (?, ?)",
                   {k, QDate(2024, 3, 1)});
        ExecutaSQL(p.c(),
                   "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny) VALUES (?, 2023)", {k});
        ExecutaSQL(p.c(), "INSERT INTO DiccionariComu (Codi, Comptador) VALUES (?, 1)", {k});
        ExecutaSQL(p.c(),
                   "INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer) VALUES (?, 1, 'a.doc')",
                   {k});
    }
    // A second file for the first contract only: its tab must list 2, while the table holds 3.
    ExecutaSQL(p.c(),
               "INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer) VALUES (?, 2, 'b.xls')",
               {codi});
    auto w = obreContractes(p.sessio, "FXL");
    QCOMPARE(textDe(*w, "txtFields_3"), codi);
    // The option that opens a tab, a grid on it and the rows expected there; optFields_8 comes
    // twice because its tab has two grids.
    const struct {
        const char* boto;
        const char* graella;
        int files;
    } pestanyes[] = {
        {"optFields_7", "grdClausules", 1},      {"optFields_8", "grdHistSinistres", 1},
        {"optFields_8", "grdHistFacturacio", 1}, {"optFields_9", "grdDiccionari", 1},
        {"optFields_10", "grdFitxers", 2},
    };
    for (const auto& t : pestanyes) {
        prem(*w, t.boto);
        QCOMPARE(files(*w, t.graella), t.files);
    }
    // optFields_10 was pressed last, so its tab is in front and the one of optFields_7, opened
    // earlier, has been put away.
    QCOMPARE(w->controls().pestanyes[10]->isHidden(), false);
    QCOMPARE(w->controls().pestanyes[7]->isHidden(), true);
    // Option 2 belongs to none of the tabs 3 to 10, so choosing it must hide them all.
    prem(*w, "optFields_2");
    for (int i = 3; i <= 10; ++i)
        QVERIFY(w->controls().pestanyes[i]->isHidden());
}

// Newest first; a Null concept or remark leaves its cell empty; a movement
// from the reinsurer to the cedent shows its amounts in red.
void RegistreCapcaleraTest::movementsGridFilled()
{
    ProvaContractes p;
    const QString codi = "MAD-01/0000001/24/01-FQS";
    creaContracte(p.c(), {codi, "FQS", 2024, 1});
    const QString sql = "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, DataInicial, "
                        "Concepte, Observacions, ImportTotal, ImportCarrecContracte, CanviSigne) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    ExecutaSQL(
        p.c(), sql,
        {codi, 1, 1, QDate(2024, 1, 15), "Prima", "Primera", import("1234,5"), import("100"), 0});
    ExecutaSQL(
        p.c(), sql,
        {codi, 2, 2, QDate(2024, 2, 15), QVariant(), QVariant(), import("-50"), import("0"), 1});
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "optFields_6");
    auto* g = w->findChild<QTableWidget*>("grdMovimentsBis");
    QCOMPARE(g->rowCount(), 2);
    // Movement 2, of 15 February, stands above movement 1, of 15 January. After an empty first
    // column come number, date, concept, remarks, total and the charge to the contract; the two
    // Nulls are the empty texts after the date.
    const QStringList primera{"", "2", "15/02/24", "", "", "-50,00 €", "0,00 €"};
    for (int col = 0; col < 7; ++col)
        QCOMPARE(g->item(0, col)->text(), primera[col]);
    QCOMPARE(g->item(1, 5)->text(), "1.234,50 €");
    // Movement 2 was written with CanviSigne 1 and movement 1 with 0.
    QCOMPARE(g->item(0, 5)->foreground().color(), QColor(Qt::red));
    QVERIFY(g->item(1, 5)->foreground().color() != QColor(Qt::red));
    // By total the order is ascending: the -50,00 of movement 2 comes before the 1.234,50 of
    // movement 1.
    w->findChild<QComboBox*>("comboFields_2")->setCurrentText("Imp.Total");
    QCOMPARE(g->item(0, 1)->text(), "2");
    QCOMPARE(g->item(1, 1)->text(), "1");
    // The concept of movement 2 is Null, and ordering by that column must not lose its row.
    w->findChild<QComboBox*>("comboFields_2")->setCurrentText("Concepto");
    QCOMPARE(g->rowCount(), 2);
}

// An amount that cannot be read shows blank, never as zero, and is told
// once; the rest of the grid is shown.
void RegistreCapcaleraTest::movementsGridTellsAnUnreadableAmount()
{
    ProvaContractes p;
    const QString codi = "MAD-01/0000001/24/01-FQS";
    creaContracte(p.c(), {codi, "FQS", 2024, 1});
    const QString sql = "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, ImportTotal, "
                        "ImportCarrecContracte) VALUES (?, ?, ?, ?, ?)";
    // Written as a plain number because it lies beyond the limits of Import, which can then not
    // read it back. Each movement has it in a different column, so both amount columns are tried.
    ExecutaSQL(p.c(), sql, {codi, 1, 1, 999999999999999.0, import("100")});
    ExecutaSQL(p.c(), sql, {codi, 2, 2, import("-50"), 999999999999999.0});
    auto w = obreContractes(p.sessio, "FQS");
    prem(*w, "optFields_6");
    auto* g = w->findChild<QTableWidget*>("grdMovimentsBis");
    QCOMPARE(g->rowCount(), 2);
    // Neither movement has a date, and the higher number still comes first: row 0 is movement 2,
    // with a good total and an unreadable charge, and row 1 the reverse.
    QCOMPARE((QStringList{g->item(0, 5)->text(), g->item(0, 6)->text(), g->item(1, 5)->text(),
                          g->item(1, 6)->text()}),
             (QStringList{"-50,00 €", "", "", "100,00 €"}));
    QCOMPARE(p.dialegs.texts(),
             QStringList{QString::fromUtf8("Desbordamiento: el importe está fuera de límites")});
}

void RegistreCapcaleraTest::stopLossClaimsAgainstTheDeductible_data()
{
    QTest::addColumn<QVariant>("tipusFranquicia");
    QTest::addColumn<QVariant>("importFranquicia");
    QTest::addColumn<QVariant>("percentatge");
    QTest::addColumn<QVariant>("baseInicial");
    QTest::addColumn<QVariant>("baseFinal");
    QTest::addColumn<QString>("sinistres");
    QTest::addColumn<QString>("acumulat");
    QTest::addColumn<QString>("color");
    // An invalid QVariant, which is written as a Null.
    const QVariant cap;
    // With type 0 the deductible is the fixed amount; with type 1, further down, it is a
    // percentage of a premium base.
    QTest::newRow("fixed, above") << QVariant(0) << import("50000") << cap << cap << cap << "60000"
                                  << "60.000,00 €"
                                  << "red";
    // Reaching the deductible is enough: 50.000,00 of claims against 50.000,00 is already red.
    QTest::newRow("fixed, equal") << QVariant(0) << import("50000") << cap << cap << cap << "50000"
                                  << "50.000,00 €"
                                  << "red";
    QTest::newRow("fixed, below") << QVariant(0) << import("50000") << cap << cap << cap << "40000"
                                  << "40.000,00 €"
                                  << "blue";
    // A final base of 0 does not count, so the initial one is used: 10 % of 300.000 is 30.000,00,
    // and claims of 29.999,99 stay one cent below it.
    QTest::newRow("10 % of the initial base while the final is 0")
        << QVariant(1) << cap << QVariant(10.0) << import("300000") << import("0") << "29999,99"
        << "29.999,99 €"
        << "blue";
    QTest::newRow("10 % of the initial base, reached")
        << QVariant(1) << cap << QVariant(10.0) << import("300000") << import("0") << "30000"
        << "30.000,00 €"
        << "red";
    // A Null amount works as a deductible of zero, so a single euro of claims is over it.
    QTest::newRow("no deductible") << QVariant(0) << cap << cap << cap << cap << "1"
                                   << "1,00 €"
                                   << "red";
}

// The claims dated within the cover, its bounds compared as dates: one a day
// before and one a day after are left out, and so is one whose day and month
// would make its text fall inside.
void RegistreCapcaleraTest::stopLossClaimsAgainstTheDeductible()
{
    QFETCH(QVariant, tipusFranquicia);
    QFETCH(QVariant, importFranquicia);
    QFETCH(QVariant, percentatge);
    QFETCH(QVariant, baseInicial);
    QFETCH(QVariant, baseFinal);
    QFETCH(QString, sinistres);
    QFETCH(QString, acumulat);
    QFETCH(QString, color);
    ProvaContractes p;
    const QString codi = "MAD-01/0000001/24/01-CSL";
    creaContracte(p.c(), {codi,
                          "CSL",
                          2024,
                          1,
                          {{"DataEfecte", QDate(2024, 2, 1)},
                           {"DataVenciment", QDate(2024, 12, 31)},
                           {"TipusFranquiciaCSL", tipusFranquicia},
                           {"ImportFranquiciaCSL", importFranquicia},
                           {"PercentatgeFranquiciaCSL", percentatge},
                           {"BasePrimaInicial", baseInicial},
                           {"BasePrimaFinal", baseFinal}}});
    const QString sql =
        "INSERT INTO HistoricSiniestralitat (CodiContracte, Data, Import) VALUES (?, ?, ?)";
    // Dated on the first day of the cover, so a comparison that left the bound out would lose the
    // whole sum. The claim on the last day is of 0 and adds nothing.
    ExecutaSQL(p.c(), sql, {codi, QDate(2024, 2, 1), Import::llegeix(sinistres)->variant()});
    ExecutaSQL(p.c(), sql, {codi, QDate(2024, 12, 31), import("0")});
    // As text with the day first, 15/03/2023 falls between 01/02/2024 and 31/12/2024, though the
    // date is a year too early. Each of the three is of 99.999, so letting one in changes the
    // total and turns a blue row red.
    for (const QDate fora : {QDate(2024, 1, 31), QDate(2025, 1, 1), QDate(2023, 3, 15)})
        ExecutaSQL(p.c(), sql, {codi, fora, import("99999")});
    auto w = obreContractes(p.sessio, "CSL");
    prem(*w, "optFields_4");
    QLabel* etiqueta = w->findChild<QLabel*>("lblFields_21");
    QCOMPARE(etiqueta->text(), acumulat);
    QVERIFY2(etiqueta->styleSheet().contains("color: " + color),
             qPrintable(etiqueta->styleSheet()));
    // The frame with the fixed amount shows only for type 0; with type 1 the deductible is worked
    // out and the frame is hidden.
    QCOMPARE(w->controls().marc("frameFranquiciaCSLFixa")->isHidden(), tipusFranquicia != 0);
}

// The settlement type of the last contract is never carried into one without.
void RegistreCapcaleraTest::anEmptySettlementTypeIsStandard()
{
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1, {{"TipusLiquidacio", 2}}});
    // A Null after a contract with type 2: if the display just skipped it, optLiq_2 would stay
    // checked from the contract before.
    creaContracte(p.c(), {"MAD-01/0000002/24/01-FQS", "FQS", 2024, 2, {{"TipusLiquidacio", {}}}});
    auto w = obreContractes(p.sessio, "FQS");
    QVERIFY(w->findChild<QAbstractButton*>("optLiq_2")->isChecked());
    prem(*w, "cmbSeguent");
    QCOMPARE(textDe(*w, "txtFields_3"), "MAD-01/0000002/24/01-FQS");
    QVERIFY(w->findChild<QAbstractButton*>("optLiq_0")->isChecked());
    QVERIFY(!w->findChild<QAbstractButton*>("optLiq_2")->isChecked());
}

void RegistreCapcaleraTest::modifyLocksThePartiesOfAContractWithMovements_data()
{
    QTest::addColumn<bool>("moviment");
    QTest::newRow("with a movement") << true;
    QTest::newRow("without") << false;
}

// Runs once with a movement and once without. The checks that use moviment are those the movement
// decides; the others must hold in both runs.
void RegistreCapcaleraTest::modifyLocksThePartiesOfAContractWithMovements()
{
    QFETCH(bool, moviment);
    ProvaContractes p;
    const QString codi = "MAD-01/0000001/24/01-FQS";
    creaContracte(p.c(), {codi, "FQS", 2024, 1});
    if (moviment)
        ExecutaSQL(p.c(),
                   "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC) VALUES (?, 1, 1)",
                   {codi});
    auto w = obreContractes(p.sessio, "FQS");
    QVERIFY(w->controls().marc("frameDovrelDades")->isHidden());
    prem(*w, "cmbModificar");
    QVERIFY(!w->navegant());
    QVERIFY(!w->controls().marc("frameDovrelDades")->isHidden());
    const auto caixa = [&](const char* nom) { return w->findChild<QLineEdit*>(nom); };
    // The contract's code cannot be typed over, whether there are movements or not.
    QVERIFY(caixa("txtFields_3")->isReadOnly());
    // A party's box and the buttons that fill it are locked together; otherwise a picker could
    // still change what the box refuses.
    QCOMPARE(caixa("txtFields_5")->isReadOnly(), moviment);
    QCOMPARE(caixa("txtFields_8")->isReadOnly(), moviment);
    for (const char* boto : {"cmbNavega_3", "cmbTaula_3", "cmbNavega_4", "cmbTaula_4"})
        QCOMPARE(activat(*w, boto), !moviment);
    QVERIFY(!caixa("txtFields_1")->isReadOnly());
    QVERIFY(activat(*w, "cmbNavega_0"));
    QVERIFY(!activat(*w, "cmbNegociacio"));
    // comboFields_0 and comboFields_1 choose the contracts listed, and a change there can leave
    // the window on no contract, so they are off while one is being modified.
    for (const char* llista : {"comboFields_0", "comboFields_1", "comboFields_2"})
        QVERIFY(!activat(*w, llista));
    for (const char* boto : {"cmbOutlook_0", "cmbEspFit_0", "cmbEspFit_3", "cmbClausules"})
        QVERIFY(activat(*w, boto));
    // No amount was given when the contract was written; the box shows a zero in the amount format
    // and not a blank.
    QCOMPARE(textDe(*w, "txtFields_21"), "0,00 €");
    // While modifying, this button ends the editing and leaves the window open, browsing again
    // with its filters back.
    prem(*w, "cmbSortir");
    QVERIFY(w->navegant());
    QVERIFY(activat(*w, "comboFields_1"));
}

// Outside editing an option changes what is shown, never the label it stands for.
void RegistreCapcaleraTest::optionLabelsWrittenOnlyWhileEditing()
{
    ProvaContractes p;
    // Needed because this test saves: the save looks up the origin, branch, cedent and manager
    // that CapcaleraValida names.
    creaMestresCapcalera(p);
    creaContracte(p.c(), {"ESP-IN/0000001/24/01-FQS", "FQS", 2024, 1,
                          CapcaleraValida() + QList<QPair<QString, QVariant>>{{"TaxaPerMil", 0}}});
    auto w = obreContractes(p.sessio, "FQS");
    QVERIFY(w->findChild<QAbstractButton*>("optFields_101")->isChecked());
    // The label holds the value of TaxaPerMil: 0 goes with optFields_101 and -1 with
    // optFields_102.
    QCOMPARE(textDe(*w, "lblFields_17"), "0");
    // Still browsing: the button takes the click, but the label must keep the record's value.
    w->findChild<QAbstractButton*>("optFields_102")->click();
    QCOMPARE(textDe(*w, "lblFields_17"), "0");
    prem(*w, "cmbModificar");
    w->findChild<QAbstractButton*>("optFields_102")->click();
    QCOMPARE(textDe(*w, "lblFields_17"), "-1");
    prem(*w, "cmbGravar");
    // A refused save would leave the window editing, so the messages it gave are printed as the
    // reason for the failure.
    QVERIFY2(w->navegant(), qPrintable(p.dialegs.texts().join('\n')));
    QCOMPARE(
        p.valor("SELECT TaxaPerMil FROM CapcaComu WHERE Codi = 'ESP-IN/0000001/24/01-FQS'").toInt(),
        -1);
    // Back to browsing, the option checked has to match the -1 now stored.
    QVERIFY(w->findChild<QAbstractButton*>("optFields_102")->isChecked());
}
