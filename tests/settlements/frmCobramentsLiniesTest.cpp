/*
 * Exercises the lines of a settlement entry in the frmCobraments window: marking, verifying,
 * correcting amounts, deleting and finalising. A test stores its entries with apuntAmbLinies,
 * builds the window and calls obreModificant, since the actions need the entry to be in
 * modification. It then works through double clicks and button presses, and compares what the
 * window shows with what the tables hold. Questions and input boxes are answered from queues in
 * p.dialegs, so an answer has to be queued before the action that asks for it.
 */
#include "frmCobramentsLiniesTest.h"

#include "ProvaLiquidacions.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/frmCobraments.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Compared in full with what the window asks, line break included, so a change of wording there
// has to be made here too.
const QString PreguntaFinal = "Recuerde que después de realizar esta operación ya no podrá "
                              "modificar la liquidación.\n¿Seguro que quiere finalizar la "
                              "liquidación?";

// Entry 1/`numero` of the cedent, of the settlement type given, with its lines.
Apunt apuntAmbLinies(ProvaLiquidacions& p, int numero, int tipus, const QList<Linia>& linies)
{
    // The settlement type is set before creaApunt, because that call stores the entry. The lines
    // follow, as they belong to an entry that must already exist.
    Apunt a{1, numero};
    a.tipusLiquidacio = tipus;
    creaApunt(p.c(), a);
    for (const Linia& l : linies)
        creaLinia(p.c(), a, l);
    return a;
}

// On column 7 a double click toggles a line's mark, or takes the verification off a verified line.
// Columns 20, 24 and 32 ask for a new ceded amount, commission and office's commission.
void dobleClicDetall(QWidget& w, int fila, int columna)
{
    dobleClicLinia(w, "grdDetall", fila, columna);
}

// The window shown in the wide view, modifying the entry it stands on.
void obreModificant(frmCobraments& w)
{
    prem(w, "optVista_1");
    w.show();
    // The double clicks that follow aim at cells of the grid, so the window has to be on screen
    // and laid out first. A check that fails in this helper leaves only the helper, though Qt Test
    // still counts the test as failed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    prem(w, "cmbModificar");
    QCOMPARE(w.mode(), int(ModeModificar));
}

// The list must hold three texts, in the order total, commission, office's commission. They are
// typed as they are, so a row can also pass something that is not a number.
void escriuReals(QWidget& w, const QStringList& reals)
{
    const char* const caixes[3] = {"txtFields_1", "txtFields_3", "txtFields_4"};
    for (int i = 0; i < 3; ++i)
        escriuA(w, caixes[i], reals[i]);
}

qint64 finalitzades(ProvaLiquidacions& p)
{
    return p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat <> 0");
}

} // namespace

void frmCobramentsLiniesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Marks live in the grid; verifying the marked lines and un-verifying one
// by its "Nº" are stored at once; a verified line refuses an amount.
void frmCobramentsLiniesTest::marksAndVerification()
{
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, 0,
                   {{.idMED = 1, .import = 100},
                    {.idMED = 2, .import = 200, .verificat = 1},
                    {.idMED = 3, .import = 300}});
    frmCobraments w(p.sessio);
    obreModificant(w);
    prem(w, "cmbSelTots_0");
    // MarquesDetall gives one field per line: X marked, V verified, empty for neither. Marking all
    // passes over the line already verified.
    QCOMPARE(MarquesDetall(w), "X|V|X");
    // Clearing the marks likewise leaves the verification alone, because that is stored data and
    // not a mark.
    prem(w, "cmbSelCap_0");
    QCOMPARE(MarquesDetall(w), "|V|");
    // No input is queued: the refusal has to come before any amount is asked for.
    dobleClicDetall(w, 1, 20);
    QCOMPARE(p.dialegs.texts(),
             QStringList{"No se puede modificar una fila ya marcada como verificada"});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    // Emptied so that the last check of the test covers only the steps from here on.
    p.dialegs.neteja();
    dobleClicDetall(w, 1, 7);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall WHERE Verificat <> 0"), 0);
    QCOMPARE(MarquesDetall(w), "||");
    dobleClicDetall(w, 0, 7);
    QCOMPARE(MarquesDetall(w), "X||");
    prem(w, "cmbVerificar");
    QCOMPARE(p.valor("SELECT idMED FROM MovimentsFinancersDetall WHERE Verificat <> 0").toInt(), 1);
    QCOMPARE(MarquesDetall(w), "V||");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// The rows start from two lines, 100 less 10 and 200 less 20, so the net total is 270,00. Stating
// 125 for the first gives a difference of 125 - 100 = 25, a line net of 125 - 10 = 115,00 and a
// total of 325 - 30 = 295,00.
void frmCobramentsLiniesTest::receivedAmountStated_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("resposta"); // null: the box cancelled
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QString>("refus"); // what the user is told after it, if anything
    QTest::addColumn<QString>("camp");
    QTest::addColumn<double>("valor");      // the field after
    QTest::addColumn<double>("diferencia"); // its difference after
    QTest::addColumn<QString>("etiqueta");  // the "Registros" figure that follows it
    QTest::addColumn<QString>("registres");
    QTest::addColumn<QString>("neta"); // the line's received net amount shown
    QTest::newRow("ceded amount") << 20 << "125"
                                  << "Nuevo Importe Cedido" << QString() << "Import" << 125.0
                                  << 25.0 << "lblFields_1"
                                  << "295,00 €"
                                  << "115,00 €";
    // An answer of 0 is an amount, not a cancelled box: the commission falls to 0, its difference
    // is -10 and the total of commissions keeps just the 20 of the other line.
    QTest::newRow("commission, exactly 0") << 24 << "0"
                                           << "Nueva comisión" << QString() << "Retencio" << 0.0
                                           << -10.0 << "lblFields_6"
                                           << "20,00 €"
                                           << "100,00 €";
    QTest::newRow("ceded amount, 0 padded") << 20 << " 0"
                                            << "Nuevo Importe Cedido" << QString() << "Import"
                                            << 0.0 << -100.0 << "lblFields_1"
                                            << "170,00 €"
                                            << "-10,00 €";
    // The office's commission is not part of the net amount, so the line still shows 90,00 while
    // 7,50 goes to its own figure.
    QTest::newRow("office's commission, decimal comma")
        << 32 << "7,5"
        << "Nuevo corretaje" << QString() << "Corretatge" << 7.5 << 2.5 << "lblFields_7"
        << "7,50 €"
        << "90,00 €";
    // A cancelled box leaves the stored 10 and its difference of 0 as they were, and no message
    // follows the question.
    QTest::newRow("cancelled") << 24 << QString() << "Nueva comisión" << QString() << "Retencio"
                               << 10.0 << 0.0 << "lblFields_6"
                               << "30,00 €"
                               << "90,00 €";
    QTest::newRow("zero written otherwise")
        << 20 << "0,00"
        << "Nuevo Importe Cedido" << QString() << "Import" << 0.0 << -100.0 << "lblFields_1"
        << "170,00 €"
        << "-10,00 €";
    // Five decimals are refused rather than rounded, so the stored 100 stays.
    QTest::newRow("more decimals than an amount keeps")
        << 20 << "1,23456"
        << "Nuevo Importe Cedido"
        << "El valor «1,23456» tiene más de cuatro decimales"
        << "Import" << 100.0 << 0.0 << "lblFields_1"
        << "270,00 €"
        << "90,00 €";
    // Only an answer that is wholly a number is taken; any other is refused
    // by name and changes nothing. A point stands only between groups of
    // three digits: "125.5" and "0.5" were typed with a decimal point.
    for (const char* resposta : {"125.5", "0.5", "abc", "12 345,67", "1e3", "1,2,3", "12abc"})
        QTest::addRow("\"%s\" refused", resposta)
            << 20 << resposta << "Nuevo Importe Cedido"
            << "El valor «" + QString::fromUtf8(resposta) + "» no es un número válido"
            << "Import" << 100.0 << 0.0 << "lblFields_1"
            << "270,00 €"
            << "90,00 €";
    // The point is followed by three digits, so it separates thousands: 1.234,5 is 1234.5, the
    // difference 1134.5 and the line's net 1224,50.
    QTest::newRow("thousands point") << 20 << "1.234,5"
                                     << "Nuevo Importe Cedido" << QString() << "Import" << 1234.5
                                     << 1134.5 << "lblFields_1"
                                     << "1.404,50 €"
                                     << "1.224,50 €";
    QTest::newRow("thousands point, cents") << 20 << "1.255,50"
                                            << "Nuevo Importe Cedido" << QString() << "Import"
                                            << 1255.5 << 1155.5 << "lblFields_1"
                                            << "1.425,50 €"
                                            << "1.245,50 €";
}

// The amount typed is stored with its difference from the expected one, and
// the line, its net amount and the "Registros" figures follow it.
void frmCobramentsLiniesTest::receivedAmountStated()
{
    QFETCH(int, columna);
    QFETCH(QString, resposta);
    QFETCH(QString, pregunta);
    QFETCH(QString, refus);
    QFETCH(QString, camp);
    QFETCH(double, valor);
    QFETCH(double, diferencia);
    QFETCH(QString, etiqueta);
    QFETCH(QString, registres);
    QFETCH(QString, neta);
    ProvaLiquidacions p;
    // The second line is verified, yet its amounts still count in the totals that the rows expect.
    apuntAmbLinies(p, 1, 0,
                   {{.idMED = 1, .import = 100, .retencio = 10, .corretatge = 5},
                    {.idMED = 2, .import = 200, .retencio = 20, .verificat = 1}});
    frmCobraments w(p.sessio);
    obreModificant(w);
    // The input box takes its answer from this queue while the double click is being handled. A
    // null text in the row becomes nullopt, which stands for cancelling.
    p.dialegs.entrades.enqueue(resposta.isNull() ? std::nullopt : std::optional(resposta));
    dobleClicDetall(w, 0, columna);
    // The prompt of the box and the refusal after it are recorded in the same list, so a row
    // without refusal also checks that nothing else was said.
    const QStringList dits = refus.isNull() ? QStringList{pregunta} : QStringList{pregunta, refus};
    QCOMPARE(p.dialegs.texts(), dits);
    QCOMPARE(p.dialegs.missatges.first().titol, "Dovrel");
    if (!refus.isNull()) QCOMPARE(p.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    // The three amounts have a difference column apiece; the row names the amount and the matching
    // column is worked out here.
    const QString diferenciaDe = camp == "Import"     ? "ImpDiferencia"
                                 : camp == "Retencio" ? "RetDiferencia"
                                                      : "CorDiferencia";
    QCOMPARE(
        p.valor("SELECT " + camp + " FROM MovimentsFinancersDetall WHERE idMED = 1").toDouble(),
        valor);
    QCOMPARE(p.valor("SELECT " + diferenciaDe + " FROM MovimentsFinancersDetall WHERE idMED = 1")
                 .toDouble(),
             diferencia);
    QCOMPARE(textDe(w, etiqueta), registres);
    // Read from the grid's own model, to see that the line on screen followed the change and not
    // just the table.
    const ModelLinies& m = GraellaDetall(w);
    QCOMPARE(m.data(m.index(0, 28)).toString(), neta);
}

// A line whose amount was just changed is no longer marked, so that "V"
// does not verify it unseen; the other lines keep their marks.
void frmCobramentsLiniesTest::editedLineLosesItsMark()
{
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, 0,
                   {{.idMED = 1, .import = 100},
                    {.idMED = 2, .import = 200},
                    {.idMED = 3, .import = 300}});
    frmCobraments w(p.sessio);
    obreModificant(w);
    prem(w, "cmbSelTots_0");
    p.dialegs.entrades.enqueue(QString("150"));
    dobleClicDetall(w, 1, 20);
    QCOMPARE(MarquesDetall(w), "X||X");
    prem(w, "cmbVerificar");
    QCOMPARE(MarquesDetall(w), "V||V");
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall WHERE Verificat <> 0"), 2);
    // The count of 2 alone would not tell which lines were verified; this finds the changed one,
    // stored at 150 and still unverified.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall WHERE Verificat = 0 AND "
                      "Import = 150"),
             1);
}

void frmCobramentsLiniesTest::markedLinesDeleted()
{
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, 0,
                   {{.idMED = 1, .import = 100, .retencio = 10},
                    {.idMED = 2, .import = 100, .retencio = 10},
                    {.idMED = 3, .import = 100, .retencio = 10}});
    frmCobraments w(p.sessio);
    obreModificant(w);
    dobleClicDetall(w, 0, 7);
    dobleClicDetall(w, 2, 7);
    // No is tried first: it is also the default answer, and the three lines must still be there
    // after it.
    p.dialegs.respostes.enqueue(Dialegs::No);
    prem(w, "cmbBorrarAux_0");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"¿Seguro que quieres borrar todos los movimientos marcados?"});
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall"), 3);
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrarAux_0");
    QCOMPARE(p.valor("SELECT idMED FROM MovimentsFinancersDetall").toInt(), 2);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall"), 1);
    // One line is left, and the grid holds two rows besides the lines; with no lines at all the
    // last test of this file finds 2.
    QCOMPARE(GraellaDetall(w).rowCount(), 3);
    QCOMPARE(textDe(w, "lblFields_1"), "90,00 €");
    // The breakdown rows stay, to be gathered again.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomicsDesglos"), 3);
}

// The margin is 0.2% of the real amount, limit included: against 1000 it is 2,00, so 998,00 passes
// with a difference of 2,00 and 997,99 is refused with 2,01. The sum compared is the net amount,
// except in current accounts, where it is the office's commission.
void frmCobramentsLiniesTest::finaliseChecks_data()
{
    QTest::addColumn<int>("tipus");
    QTest::addColumn<double>("import");
    QTest::addColumn<double>("retencio");
    QTest::addColumn<double>("corretatge");
    QTest::addColumn<int>("verificat");
    QTest::addColumn<QStringList>("reals"); // "Total:", "Comisión:", "Corretaje:"
    QTest::addColumn<QString>("missatge");  // empty: finalised
    const QString total = "La diferencia entre los importes totales es mayor del 0.2%";
    const QStringList mil = {"1000", "0", "0"};
    QTest::newRow("998,00 against 1000") << 0 << 998.0 << 0.0 << 0.0 << 1 << mil << QString();
    QTest::newRow("1002,00 against 1000") << 0 << 1002.0 << 0.0 << 0.0 << 1 << mil << QString();
    QTest::newRow("997,99 against 1000") << 0 << 997.99 << 0.0 << 0.0 << 1 << mil << total;
    QTest::newRow("1002,01 against 1000") << 0 << 1002.01 << 0.0 << 0.0 << 1 << mil << total;
    // The exact difference, 2,004, would be over the limit; the comparison uses the amount shown,
    // 1002,00, which is just within it.
    QTest::newRow("1002,004 shows as 1002,00")
        << 0 << 1002.004 << 0.0 << 0.0 << 1 << mil << QString();
    // The margin has to come from the size of the amount: 0,20 here, against a difference of 0,10.
    // Taken with the sign of -100 it would be negative and nothing could pass.
    QTest::newRow("-100,10 against -100")
        << 0 << -100.1 << 0.0 << 0.0 << 1 << QStringList{"-100", "0", "0"} << QString();
    // Equal in size but opposite in sign, so the difference is 200. Comparing sizes alone would
    // let it through.
    QTest::newRow("-100,00 against 100")
        << 0 << -100.0 << 0.0 << 0.0 << 1 << QStringList{"100", "0", "0"} << total;
    // No percentage can be taken of zero, so a real amount of zero accepts only a sum of zero and
    // has a message of its own.
    QTest::newRow("real total zero") << 0 << 5.0 << 0.0 << 0.0 << 1 << QStringList{"0", "0", "0"}
                                     << "El importe total real es cero y la suma de registros no";
    // 105 - 5 = 100 agrees with the real total, so that check passes and the one on the
    // commission, 5 against 0, is the one to speak.
    QTest::newRow("real commission zero")
        << 0 << 105.0 << 5.0 << 0.0 << 1 << QStringList{"100", "0", "0"}
        << "El importe de la retención real es cero y la suma de registros no";
    // Current accounts compare the office's commission as their total.
    QTest::newRow("current account")
        << 1 << 100.0 << 10.0 << 5.0 << 1 << QStringList{"5", "10", "5"} << QString();
    // The total agrees, 10 against 10, and both commissions are zero. The last box allows 0.2% of
    // 10,05, about 0,02, and the difference is 0,05.
    QTest::newRow("current account, office's commission off")
        << 1 << 0.0 << 0.0 << 10.0 << 1 << QStringList{"10", "0", "10,05"}
        << "La diferencia entre los corretajes es mayor del 0.2%";
    // Both checks would fail here, 1000 against 5 being far off; the message shows that unverified
    // lines are looked at before the totals.
    QTest::newRow("a line not verified, totals off")
        << 0 << 1000.0 << 0.0 << 0.0 << 0 << QStringList{"5", "0", "0"}
        << MissatgeLiniesNoVerificades;
    QTest::newRow("total not a number")
        << 0 << 1000.0 << 0.0 << 0.0 << 1 << QStringList{"mil", "0", "0"}
        << "Importe apunte incorrecto";
    QTest::newRow("commission not a number")
        << 0 << 1000.0 << 0.0 << 0.0 << 1 << QStringList{"1000", "diez", "0"}
        << "Retención apunte incorrecta";
}

// The checks in their order, on what the window shows; only an entry that
// passes them all is asked about and finalised.
void frmCobramentsLiniesTest::finaliseChecks()
{
    QFETCH(int, tipus);
    QFETCH(double, import);
    QFETCH(double, retencio);
    QFETCH(double, corretatge);
    QFETCH(int, verificat);
    QFETCH(QStringList, reals);
    QFETCH(QString, missatge);
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, tipus,
                   {{.idMED = 1,
                     .import = import,
                     .retencio = retencio,
                     .corretatge = corretatge,
                     .verificat = verificat}});
    frmCobraments w(p.sessio);
    obreModificant(w);
    escriuReals(w, reals);
    // An answer is queued only when the question is expected; a refused entry must never get as
    // far as asking.
    if (missatge.isEmpty()) p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbFinalitzar");
    QCOMPARE(p.dialegs.texts(), QStringList{missatge.isEmpty() ? PreguntaFinal : missatge});
    QCOMPARE(p.dialegs.missatges.first().icona,
             missatge.isEmpty() ? Dialegs::Icona::Pregunta : Dialegs::Icona::Error);
    QCOMPARE(finalitzades(p), missatge.isEmpty() ? 1 : 0);
    // Finalising takes the window back to browsing, while a refusal leaves it in modification so
    // that the figures can be corrected.
    QCOMPARE(w.navegant(), missatge.isEmpty());
}

void frmCobramentsLiniesTest::finaliseRefusalGivesTheBoxTheFocus_data()
{
    QTest::addColumn<QStringList>("reals"); // "Total:", "Comisión:", "Corretaje:"
    QTest::addColumn<QString>("caixa");
    QTest::newRow("commission not a number") << QStringList{"1000", "diez", "0"} << "txtFields_3";
    // The total matches and both commissions are zero, so the check reaches the last box, 5
    // against a sum of 0.
    QTest::newRow("office's commission off") << QStringList{"1000", "0", "5"} << "txtFields_4";
}

// A total refused by "Finalizar" gives its box the focus, wherever it stood.
void frmCobramentsLiniesTest::finaliseRefusalGivesTheBoxTheFocus()
{
    QFETCH(QStringList, reals);
    QFETCH(QString, caixa);
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, 0, {{.idMED = 1, .import = 1000, .verificat = 1}});
    frmCobraments w(p.sessio);
    obreModificant(w);
    // Qt gives the keyboard focus only within the active window, so being visible is not enough
    // for this test.
    QVERIFY(mostraActiva(w));
    escriuReals(w, reals);
    // The last box written is txtFields_4, the very one a row expects. Moving the focus to the
    // grid first makes sure that it is the refusal that brings it there.
    w.findChild<QWidget*>("grdDetall")->setFocus();
    prem(w, "cmbFinalitzar");
    QCOMPARE(p.dialegs.texts().size(), 1);
    QCOMPARE(nomEnfocat(), caixa);
    QCOMPARE(finalitzades(p), 0);
}

// In the "Todos" view the finalised entry stays shown, closed; a No before
// changes nothing.
void frmCobramentsLiniesTest::finaliseInTheAllView()
{
    // The entry to finalise is the second of two, so a window that went back to the first record
    // afterwards would show 1 instead of 2.
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, 0, {});
    apuntAmbLinies(p, 2, 0, {{.idMED = 1, .import = 100, .retencio = 10, .verificat = 1}});
    frmCobraments w(p.sessio);
    w.findChild<QRadioButton*>("optFields_0")->click();
    RowSet* capcaleres = w.datCapcaRS();
    // cerca leaves the header set on the record found; it has to be done before modifying, which
    // acts on the current entry.
    QVERIFY(capcaleres->cerca(
        [](const RowSet::Registre& r) { return r.valor("NumApunt").toInt() == 2; }));
    obreModificant(w);
    escriuReals(w, {"90", "10", "0"});
    w.findChild<QPlainTextEdit*>("txtFields_5")->setPlainText("Cuadrada");
    p.dialegs.respostes.enqueue(Dialegs::No);
    prem(w, "cmbFinalitzar");
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
    QCOMPARE(finalitzades(p), 0);
    // After the No the window is still in modification with its boxes filled, so the second press
    // needs nothing typed again.
    QCOMPARE(w.mode(), int(ModeModificar));
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbFinalitzar");
    QVERIFY(w.navegant());
    QCOMPARE(textDe(w, "lblFields_5"), "2");
    QVERIFY(w.findChild<QWidget*>("lblFields_3")->isVisible());
    QVERIFY(!w.findChild<QWidget*>("cmbFinalitzar")->isVisible());
    QVERIFY(!activat(w, "cmbVerificar"));
    // The one line is still shown, with the grid's two further rows.
    QCOMPARE(GraellaDetall(w).rowCount(), 3);
    // The remark typed is stored by the finalising itself; nothing else in the test saves it.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat = 1 AND "
                      "Observacions = 'Cuadrada' AND NumApunt = 2"),
             1);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsEconomics WHERE Liquidat = 1 AND Cobrat = 1 "
                      "AND Modificable = 0"),
             1);
    // The amount recorded as collected is the ceded 100, not the net 90 typed as the total.
    QCOMPARE(p.valor("SELECT ImportMovCobrat FROM MovimentsEconomicsDesglos").toDouble(), 100.0);
}

void frmCobramentsLiniesTest::finalisingTheOnlyEntryClearsTheHeader()
{
    ProvaLiquidacions p;
    apuntAmbLinies(p, 1, 0, {{.idMED = 1, .import = 100, .retencio = 10, .verificat = 1}});
    // The view is left as it starts, on open entries only. Once finalised, the only entry drops
    // out of it and the window has no record to stand on.
    frmCobraments w(p.sessio);
    obreModificant(w);
    escriuReals(w, {"90", "10", "0"});
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbFinalitzar");
    QVERIFY(w.navegant());
    QCOMPARE(w.datCapcaRS()->recordCount(), 0);
    // With no current record the texts go blank, whereas the amounts below go to 0,00 €; values
    // left from the finalised entry would look like those of an open one.
    for (const char* buida :
         {"txtFields_0", "txtFields_2", "lblFields_0", "lblFields_2", "lblFields_5"})
        QVERIFY2(textDe(w, buida).isEmpty(), buida);
    for (const char* zero :
         {"txtFields_1", "txtFields_3", "txtFields_4", "lblFields_1", "lblFields_6", "lblFields_7"})
        QCOMPARE(textDe(w, zero), "0,00 €");
    QCOMPARE(GraellaDetall(w).rowCount(), 2);
}
