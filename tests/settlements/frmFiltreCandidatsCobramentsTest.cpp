/*
 * Drives the candidate selection dialog through its widgets, found by object name, and checks the
 * messages told, the selection left in the session and the lines stored. The shared state is
 * p.sessio.filtre: prepara fills it, dialeg adds mode and company kind, the dialog starts from it
 * and writes it back when cmbSeguent is accepted, and ResultatFiltre tells how it ended. The
 * earlier tests open the dialog alone; the last three go through the add button of frmCobraments
 * and look at MovimentsFinancersDetall.
 */
#include "frmFiltreCandidatsCobramentsTest.h"

#include "ProvaRecollida.h"
#include "app/Finestres.h"
#include "foundation/EstatLiquidacio.h"
#include "platform/Dialegs.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmCobraments.h"
#include "settlements/frmFiltreCandidatsCobraments.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void tria(QWidget& w, const QString& opcio)
{
    // A missing button is reported by name, but QVERIFY2 returns from this helper only: the
    // calling test goes on.
    QRadioButton* b = w.findChild<QRadioButton*>(opcio);
    QVERIFY2(b, qPrintable(opcio));
    b->click();
}

void posaEstat(QWidget& w, int combo, int posicio)
{
    // Callers pass an Estat cast to int as the position, so the combos must list the states in the
    // order of the enumeration.
    w.findChild<QComboBox*>(QString("comboFields_%1").arg(combo))->setCurrentIndex(posicio);
}

// What the settlement windows set when they load.
void prepara(ProvaLiquidacions& p)
{
    p.sessio.filtre.preparaLiquidacions(p.rellotge.avui());
}

// The dialog as the settlement window of an entry of that kind opens it.
std::unique_ptr<QWidget> dialeg(ProvaLiquidacions& p, const QString& tipusCia = "C",
                                short mode = FiltreSeleccio::LiquidacioCompanyies)
{
    // Both fields are set before the dialog is built, because the session is all its constructor
    // is given.
    p.sessio.filtre.ModeFiltreLiq = mode;
    p.sessio.filtre.FiltreTipusCia = tipusCia;
    return std::make_unique<frmFiltreCandidatsCobraments>(p.sessio);
}

QString liniesDetall(Connexio& c)
{
    // The order is fixed so that the joined ids can be compared as one string; no lines give an
    // empty one.
    return ids(c, "SELECT idMED FROM MovimentsFinancersDetall ORDER BY idMED");
}

} // namespace

void frmFiltreCandidatsCobramentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

void frmFiltreCandidatsCobramentsTest::checksInOrder_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("missatge");
    // Both ranges are refused in the same words, so only the row name tells which of the two
    // failed.
    const QString rang = "'Desde estado' no puede ser mayor que 'Hasta Estado'";
    QTest::newRow("date") << "data"
                          << "Fecha incorrecta";
    QTest::newRow("branch") << "ram"
                            << "Ramo inexistente";
    QTest::newRow("bordereau date") << "border"
                                    << "Fecha bordereau incorrecta";
    QTest::newRow("contract") << "contracte"
                              << "Contrato inexistente";
    QTest::newRow("movement number") << "moviment" << MissatgeMovimentIncorrecte;
    QTest::newRow("company") << "companyia"
                             << "Companyia inexistente";
    QTest::newRow("counterpart range") << "contrari" << rang;
    QTest::newRow("own range") << "propi" << rang;
}

// Each failing check says why and keeps the dialog open with nothing accepted.
void frmFiltreCandidatsCobramentsTest::checksInOrder()
{
    QFETCH(QString, cas);
    QFETCH(QString, missatge);
    ProvaLiquidacions p;
    creaContractes(p.c());
    prepara(p);
    const auto d = dialeg(p);
    if (cas == "data") escriuA(*d, "mtxtFields_1", "31/02/2024");
    if (cas == "ram") escriuA(*d, "txtFields_0", "ZZZ");
    if (cas == "border") {
        // Option 11 goes with a bordereau date, while option 10 leaves FiltreDataBorder empty, so
        // it is chosen before the date is typed.
        tria(*d, "optFields_11");
        escriuA(*d, "mtxtFields_2", "45/13/2024");
    }
    if (cas == "contracte") escriuA(*d, "txtFields_1", "NO-EXISTE");
    if (cas == "moviment") {
        // An existing contract lets the contract check pass, so that "1b" is what gets refused.
        escriuA(*d, "txtFields_1", Contracte);
        escriuA(*d, "txtFields_3", "1b");
    }
    if (cas == "companyia") escriuA(*d, "txtFields_2", "99999");
    // Combos 2 and 3 are the counterpart's lower and upper state, 4 and 5 the own ones. The lower
    // ones start at "Emitidos", which ranks above Anulat, so lowering just the upper one reverses
    // the range.
    if (cas == "contrari") posaEstat(*d, 3, int(Estat::Anulat));
    if (cas == "propi") posaEstat(*d, 5, int(Estat::Anulat));
    // Only the last of these is reversed: the earlier checks pass.
    prem(*d, "cmbSeguent");
    // Comparing the whole list also proves that the first failing check stops the rest: a second
    // message would break it.
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(p.sessio.filtre.ResultatFiltre, short(FiltreSeleccio::Cancellat));
}

void frmFiltreCandidatsCobramentsTest::movementNumberAsTyped_data()
{
    QTest::addColumn<QString>("teclejat");
    QTest::addColumn<int>("numero"); // -1: refused
    QTest::newRow("thousands point") << "1.000" << 1000;
    QTest::newRow("blanks around") << " 7 " << 7;
    QTest::newRow("a plus sign") << "+5" << -1;
    // Refused although its value is whole: a decimal comma is not taken in a movement number.
    QTest::newRow("decimals") << "7,0" << -1;
    // 3000000000 is above 2147483647, the most a 32-bit int holds, so it must be refused and not
    // wrap round to another number.
    QTest::newRow("beyond any movement") << "3.000.000.000" << -1;
}

// The movement number is read as every whole number typed is.
void frmFiltreCandidatsCobramentsTest::movementNumberAsTyped()
{
    QFETCH(QString, teclejat);
    QFETCH(int, numero);
    ProvaLiquidacions p;
    creaContractes(p.c());
    prepara(p);
    const auto d = dialeg(p);
    escriuA(*d, "txtFields_1", Contracte);
    escriuA(*d, "txtFields_3", teclejat);
    prem(*d, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(),
             numero < 0 ? QStringList{MissatgeMovimentIncorrecte} : QStringList());
    QCOMPARE(p.sessio.filtre.ResultatFiltre,
             short(numero < 0 ? FiltreSeleccio::Cancellat : FiltreSeleccio::Acceptat));
    // The number is compared only when accepted; after a refusal the filter holds no number from
    // this dialog.
    if (numero >= 0) QCOMPARE(p.sessio.filtre.FiltreNumMoviment, numero);
}

void frmFiltreCandidatsCobramentsTest::lookUpCannotRead_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("taula");
    QTest::newRow("branch") << "txtFields_0"
                            << "INC"
                            << "Rams";
    QTest::newRow("company") << "txtFields_2"
                             << "00003"
                             << "Companyies";
}

// A table the check cannot read stops it with the engine's word, not with
// "... inexistente", and nothing is accepted.
void frmFiltreCandidatsCobramentsTest::lookUpCannotRead()
{
    QFETCH(QString, caixa);
    QFETCH(QString, codi);
    QFETCH(QString, taula);
    ProvaLiquidacions p;
    prepara(p);
    const auto d = dialeg(p);
    escriuA(*d, caixa, codi);
    // Cut only once the dialog is built and the code typed, so that the check behind cmbSeguent is
    // what meets the unreadable table.
    TallaLectura(p.c(), taula);
    prem(*d, "cmbSeguent");
    comprovaFallidaTaula(p.dialegs, taula);
    QCOMPARE(p.sessio.filtre.ResultatFiltre, short(FiltreSeleccio::Cancellat));
}

void frmFiltreCandidatsCobramentsTest::acceptWritesTheState()
{
    ProvaLiquidacions p;
    creaContractes(p.c());
    prepara(p);
    const auto d = dialeg(p);
    escriuA(*d, "mtxtFields_0", "01/01/2024");
    escriuA(*d, "txtFields_0", "INC");
    escriuA(*d, "txtFields_1", Contracte);
    escriuA(*d, "txtFields_3", "3");
    escriuA(*d, "txtFields_2", "00003");
    tria(*d, "optFields_11");
    escriuA(*d, "mtxtFields_2", "30/04/2024");
    d->findChild<QComboBox*>("comboFields_1")->setCurrentText("FQS");
    posaEstat(*d, 2, int(Estat::Reclamat));
    posaEstat(*d, 5, int(Estat::LiquidatParcial));
    prem(*d, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // A reference, not a copy: after the second dialog the same f shows the emptied fields.
    const FiltreSeleccio& f = p.sessio.filtre;
    QCOMPARE(f.ResultatFiltre, short(FiltreSeleccio::Acceptat));
    const QStringList escrits = {
        f.FiltreDataInicial,   f.FiltreTipusContracte,     f.FiltreCodiRam,
        f.FiltreCodiContracte, f.FiltreDataBorder,         f.FiltreCodiCompanyia,
        f.FiltreTipusCia,      f.FiltreEstatContrariDesde, f.FiltreEstatContrariFins,
        f.FiltreEstatDesde,    f.FiltreEstatFins};
    // Matched by position with the list above. Combos 3 and 4 were not touched, so "Liquidat" and
    // "Emes" are their starting values, and the kind is "R" although dialeg had set "C".
    QCOMPARE(escrits, (QStringList{"01/01/2024", "FQS", "INC", Contracte, "30/04/2024", "00003",
                                   "R", "Reclamat", "Liquidat", "Emes", "LiquidatParcial"}));
    QCOMPARE(f.FiltreNumMoviment, 3);

    // "Todos" empties what the next dialog starts from.
    const auto d2 = dialeg(p);
    QCOMPARE(textDe(*d2, "txtFields_1"), Contracte);
    QCOMPARE(textDe(*d2, "txtFields_3"), "3");
    // Contract and movement number carry over to the next dialog, but the company accepted before,
    // 00003, does not.
    QCOMPARE(textDe(*d2, "txtFields_2"), "");
    for (const char* tots : {"optFields_0", "optFields_2", "optFields_10"})
        tria(*d2, tots);
    prem(*d2, "cmbSeguent");
    // FiltreTipusCia ends empty too, although dialeg set it to "C" just before the second dialog
    // was built.
    QCOMPARE(
        QStringList({f.FiltreCodiRam, f.FiltreCodiContracte, f.FiltreDataBorder, f.FiltreTipusCia}),
        QStringList({"", "", "", ""}));
}

void frmFiltreCandidatsCobramentsTest::framesByMode()
{
    ProvaLiquidacions p;
    prepara(p);
    for (short mode : {FiltreSeleccio::LiquidacioCompanyies, FiltreSeleccio::LiquidacioSubAgents}) {
        const auto d = dialeg(p, "C", mode);
        const bool subagents = mode == FiltreSeleccio::LiquidacioSubAgents;
        // The dialog is not shown here, so isVisible would be false for both frames; isHidden
        // tells whether the frame itself was hidden. Each mode hides exactly one of the two.
        QCOMPARE(d->findChild<QGroupBox*>("fraLado")->isHidden(), !subagents);
        QCOMPARE(d->findChild<QGroupBox*>("fraEstado")->isHidden(), subagents);
        for (int i : {2, 4})
            QCOMPARE(d->findChild<QComboBox*>(QString("comboFields_%1").arg(i))->currentText(),
                     "Emitidos");
        // click() needs the button enabled, not visible, so the choice can be made in either mode.
        tria(*d, "optFields_6");
        prem(*d, "cmbSeguent");
        QCOMPARE(p.sessio.filtre.FiltreCostatCedent, true);
    }
}

// The entry being modified takes the lines of its company, shown at once,
// and its header is locked by them.
void frmFiltreCandidatsCobramentsTest::gatheredFromTheWindow()
{
    ProvaLiquidacions p;
    entrada(p.c(), "C", 0);
    creaMov(p.c(), {1});
    // This movement belongs to another producer, so it must stay behind: only id 1 is expected
    // below.
    creaMov(p.c(), {.id = 2, .productor = "00002"});
    frmCobraments w(p.sessio);
    prem(w, "cmbModificar");
    QVERIFY(activat(w, "cmbAfegirAux_0"));
    // Set up before the press, because the modal dialog holds up prem until it is closed. The
    // handler accepts the dialog just as it opens.
    alObrirModal([](QWidget* d) { prem(*d, "cmbSeguent"); });
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(liniesDetall(p.c()), "1");
    // The window's own recordset must hold the new line as well, not just the table.
    QCOMPARE(w.datDetallRS()->recordCount(), 1);
    for (const char* tancat : {"cmbNavega_0", "cmbNavega_1", "optLiq_0", "optLiq_1"})
        QVERIFY2(!activat(w, tancat), tancat);
    QVERIFY(activat(w, "cmbFinalitzar"));
}

void frmFiltreCandidatsCobramentsTest::cancelKeepsTheHeaderLocked()
{
    ProvaLiquidacions p;
    entrada(p.c(), "C", 0);
    creaMov(p.c(), {1});
    frmCobraments w(p.sessio);
    prem(w, "cmbModificar");
    alObrirModal([](QWidget* d) { prem(*d, "cmbSortir"); });
    prem(w, "cmbAfegirAux_0");
    // Movement 1 could have been gathered, as in gatheredFromTheWindow, so an empty table is due
    // to the cancel alone.
    QCOMPARE(liniesDetall(p.c()), "");
    QVERIFY(w.findChild<QLineEdit*>("txtFields_0")->isReadOnly());
    QVERIFY(w.findChild<QLineEdit*>("txtFields_2")->isReadOnly());
    QVERIFY(!activat(w, "cmbNavega_0") && !activat(w, "cmbNavega_1"));
    // In the window this button leaves the modification without closing it. The header stays
    // locked until then, and modifying again opens it.
    prem(w, "cmbSortir");
    prem(w, "cmbModificar");
    QVERIFY(!w.findChild<QLineEdit*>("txtFields_0")->isReadOnly());
    QVERIFY(activat(w, "cmbNavega_0"));
}

void frmFiltreCandidatsCobramentsTest::kindWithoutSharesGathersNothing()
{
    ProvaLiquidacions p;
    entrada(p.c(), "A", 0);
    creaMov(p.c(), {1});
    frmCobraments w(p.sessio);
    prem(w, "cmbModificar");
    // No handler is set for a modal dialog: kind "A" is refused with a message before any
    // selection is offered.
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList{MissatgeTipusNoRecull});
    QCOMPARE(liniesDetall(p.c()), "");
}
