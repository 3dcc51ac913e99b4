/*
 * Drives the settlement search dialog, both on its own and from the frmCobraments window, and
 * checks the messages it gives and the selection state it leaves in the session. A test builds a
 * ProvaLiquidacions fixture, prepares its filtre, opens the dialog through dialegCerca, types into
 * it and presses cmbSeguent. CriterisLiq carries a row's criteria from the data slots to
 * ompleCercaLiq, and creaApuntsCerca stores the entries they are matched against. The filtre is
 * shared by the fixture, the dialog and the window, so it has to be prepared before the dialog
 * opens.
 */
#include "frmCercaLiqTest.h"

#include "ProvaLiquidacions.h"
#include "app/frmLlista.h"
#include "bordereaux/frmCercaBorder.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmCercaLiq.h"
#include "settlements/frmCobraments.h"
#include "settlements/frmFiltreCandidatsCobraments.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {

// The apostrophe would end an SQL text literal early, so a search by this contract finds 1/2 only
// when the criterion reaches the query properly quoted.
const QString ContracteCometa = "MA'D-01/0000002/24/01-FQS";

// A missing option gives false with its name in the log, so the caller's check fails instead of
// the test reading through a null pointer.
bool opcioTriada(QWidget& w, const QString& opcio)
{
    auto* b = w.findChild<QRadioButton*>(opcio);
    if (!b) qWarning() << "no option" << opcio;
    return b && b->isChecked();
}

// What the search dialog is told: the dates as typed (null: as loaded), the
// branch, contract, company and number typed (empty: untouched) and the
// kind's option.
struct CriterisLiq {
    // A default QString is null, while "" is empty but not null. That difference lets the row
    // "blank date first" clear a date that the other rows leave as loaded.
    QString desde = {}, fins = {}, ram = {}, contracte = {}, companyia = {}, numero = {};
    QString tipus = {}; // "optFields_12", "optFields_4" to "optFields_7"; empty: as loaded
};

} // namespace

// The macro specialises a Qt template, which has to happen outside the unnamed namespace; that is
// why the namespace closes above and opens again below. The data slots need the registration to
// hold a CriterisLiq in a column.
Q_DECLARE_METATYPE(CriterisLiq)

namespace {

void ompleCercaLiq(QWidget& d, const CriterisLiq& c)
{
    ompleCerca(d, c.desde, c.fins, c.tipus,
               {{"txtFields_0", c.ram},
                {"txtFields_1", c.contracte},
                {"txtFields_2", c.companyia},
                {"txtFields_3", c.numero}});
}

// 1/1 open, of the cedent 00001, a line of the branch INC; 1/2 finalised, of
// the reinsurer 00003, a line of the contract with a quote, of the branch
// INC; 2/5 open, of the producer 00002, a line of the branch VID; 2/6 open, of
// the providing intermediary 00004, without lines; 1/3 a sub-agent's.
void creaApuntsCerca(Connexio& c)
{
    // Only VID is added here. INC has to stand in the fixture already, since rows that type it
    // expect the branch check to pass.
    ExecutaSQL(c, "INSERT INTO Rams (CodiRam, NomRam) VALUES ('VID', 'Vida')");
    // The first two values are the bank and the entry number, then come the kind and the company's
    // code; the last 1 in a12 makes it finalised.
    const Apunt a11{1, 1}, a12{1, 2, "R", "00003", 1}, a25{2, 5, "D", "00002"};
    // 2/6 gets no line below, yet the row "as loaded" expects it, so a search without line
    // criteria must not depend on lines being there. 1/3 is expected in no row.
    for (const Apunt& a : {a11, a12, a25, Apunt{2, 6, "B", "00004"}, Apunt{1, 3, "S", "7"}})
        creaApunt(c, a);
    creaLinia(c, a11, {.idMED = 1, .codiRam = "INC"});
    creaLinia(c, a12, {.idMED = 2, .contracte = ContracteCometa, .codiRam = "INC"});
    creaLinia(c, a25, {.idMED = 5, .codiRam = "VID"});
}

// The mode is written before the dialog is built, because the dialog takes its starting values
// from the session. It is shown rather than run modally, so control returns to the test, which
// presses the buttons itself. The dialog works on p.sessio, so p has to outlive the pointer
// returned.
std::unique_ptr<frmCercaLiq> dialegCerca(ProvaLiquidacions& p, short mode)
{
    p.sessio.filtre.ModeFiltreLiq = mode;
    auto d = std::make_unique<frmCercaLiq>(p.sessio);
    d->show();
    return d;
}

} // namespace

void frmCercaLiqTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

// The first four rows break two or three criteria at once, and the message expected tells which
// check came first: date, branch, contract, company, number. For example, "company before number"
// gives a contract that exists, so the check passes on to company 99999 and never speaks of "abc".
void frmCercaLiqTest::checksInOrder_data()
{
    QTest::addColumn<CriterisLiq>("criteris");
    QTest::addColumn<QString>("missatge");
    QTest::addColumn<qint32>("numero");
    const QString c = "MAD-01/0000001/24/01-FQS";
    QTest::newRow("blank date first")
        << CriterisLiq{.desde = "", .ram = "XYZ", .numero = "-1"} << "Fecha incorrecta" << 0;
    QTest::newRow("branch before contract")
        << CriterisLiq{.ram = "XYZ", .contracte = "NO EXISTE"} << "Ramo inexistente" << 0;
    QTest::newRow("contract before company")
        << CriterisLiq{.ram = "INC", .contracte = "NO EXISTE", .companyia = "99999"}
        << "Contrato inexistente" << 0;
    QTest::newRow("company before number")
        << CriterisLiq{.contracte = c, .companyia = "99999", .numero = "abc"}
        << "Companyia inexistente" << 0;
    QTest::newRow("negative number")
        << CriterisLiq{.numero = "-1"} << "Nº de liquidación incorrecto" << 0;
    QTest::newRow("not a number") << CriterisLiq{.numero = "abc"} << "Nº de liquidación incorrecto"
                                  << 0;
    QTest::newRow("not whole") << CriterisLiq{.numero = "2,5"} << "Nº de liquidación incorrecto"
                               << 0;
    // 3000000000 is above 2147483647, the largest qint32. Narrowed without a range check it would
    // wrap to -1294967296, so it has to be refused while still a wider number.
    QTest::newRow("past the entry numbers")
        << CriterisLiq{.numero = "3000000000"} << "Nº de liquidación incorrecto" << 0;
    QTest::newRow("number 0, every number") << CriterisLiq{.numero = "0"} << "" << 0;
    // No entry 12 is created by creaApuntsCerca: the dialog asks that the number be well formed,
    // not that such an entry exist.
    QTest::newRow("every value") << CriterisLiq{.ram = "INC",
                                                .contracte = c,
                                                .companyia = "00003",
                                                .numero = "12",
                                                .tipus = "optFields_6"}
                                 << "" << 12;
}

// The first failing check speaks and keeps the dialog open with nothing
// written; accepted, the boxes go to the selection state.
void frmCercaLiqTest::checksInOrder()
{
    QFETCH(CriterisLiq, criteris);
    QFETCH(QString, missatge);
    QFETCH(qint32, numero);
    ProvaLiquidacions p;
    creaApuntsCerca(p.c());
    FiltreSeleccio& f = p.sessio.filtre;
    f.preparaLiquidacions(p.rellotge.avui());
    // 7 is none of the numbers the rows expect (0 or 12), so the comparisons below tell a number
    // left alone from one written, even when the one written is 0.
    f.FiltreNumApunt = 7;
    const auto d = dialegCerca(p, FiltreSeleccio::LiquidacioCompanyies);
    ompleCercaLiq(*d, criteris);
    prem(*d, "cmbSeguent");
    // The whole list is compared, so a second message after the first refusal would also fail the
    // row.
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    QCOMPARE(d->isVisible(), !missatge.isEmpty());
    if (!missatge.isEmpty()) {
        QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
        // The result stays Cancellat until the dialog is accepted, so a refusal looks to the
        // caller like a search given up.
        QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Cancellat);
        QCOMPARE(f.FiltreNumApunt, 7);
        QVERIFY(f.FiltreCodiRam.isEmpty() && f.FiltreCodiCompanyia.isEmpty());
        return;
    }
    QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Acceptat);
    QCOMPARE(f.FiltreNumApunt, numero);
    QCOMPARE(f.FiltreCodiRam, criteris.ram);
    QCOMPARE(f.FiltreCodiContracte, criteris.contracte);
    QCOMPARE(f.FiltreCodiCompanyia, criteris.companyia);
    // The one option an accepted row chooses is optFields_6, hence the fixed "R". An accepted row
    // with another kind would need its own letter here.
    QCOMPARE(f.FiltreTipusCia, criteris.tipus.isEmpty() ? "" : "R");
    // The accepted rows type no date, so this is the loaded one coming through unchanged. It
    // depends on the fixture's clock, not on the day the test runs.
    QCOMPARE(f.FiltreDataFinal, "01/06/2024");
}

void frmCercaLiqTest::subAgentMode_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("a sub-agent") << "7"
                                 << "";
    // The code is the number it is.
    QTest::newRow("the same number, padded") << "007"
                                             << "";
    QTest::newRow("no such sub-agent") << "8"
                                       << "Subagente inexistente";
    // A code that is not a number gets the same answer as an unknown one, not an error from
    // comparing text with a numeric column.
    QTest::newRow("a company's code") << "0000A"
                                      << "Subagente inexistente";
}

// Mode 3: no kind asked, the company frame is the sub-agent's, its look-up
// lists the sub-agents and its check reads them.
void frmCercaLiqTest::subAgentMode()
{
    QFETCH(QString, codi);
    QFETCH(QString, missatge);
    ProvaLiquidacions p;
    ExecutaSQL(p.c(), "INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu) VALUES "
                      "(7, 'Agente Siete', 'SIETE'), (9, 'Agente Nueve', 'NUEVE')");
    p.sessio.filtre.preparaLiquidacions(p.rellotge.avui());
    // Set to a kind that is not the empty default, so that the last check can see it survive while
    // its frame is hidden.
    p.sessio.filtre.FiltreTipusCia = "R";
    const auto d = dialegCerca(p, FiltreSeleccio::LiquidacioSubAgents);
    // dialegCerca has already shown the dialog, so false here means the frame itself was hidden
    // and not merely that its parent is not on screen.
    QVERIFY(!d->findChild<QGroupBox*>("fraTipusCia")->isVisible());
    QCOMPARE(
        qobject_cast<QGroupBox*>(d->findChild<QWidget*>("txtFields_2")->parentWidget())->title(),
        "Subagente");
    int oferits = 0;
    // The handler has to be in place before the press, because the modal list keeps control until
    // it is closed. Its last row, 9, is made current and closing hands it over; the count goes out
    // by reference to be compared outside the lambda.
    alObrirModal([&oferits](QWidget* modal) {
        auto* llista = qobject_cast<frmLlista*>(modal);
        QVERIFY(llista && llista->llista());
        oferits = llista->llista()->recordCount();
        llista->llista()->moveLast();
        llista->close();
    });
    prem(*d, "cmbNavega_2");
    QCOMPARE(oferits, 2);
    QCOMPARE(textDe(*d, "txtFields_2"), "9");
    QCOMPARE(textDe(*d, "lblFields_1"), "Agente Nueve");
    // This replaces the 9 just chosen, so the check on cmbSeguent must go by what the box holds
    // now.
    escriuA(*d, "txtFields_2", codi);
    prem(*d, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    if (missatge.isEmpty()) {
        // The code is kept as typed: "007" is found as sub-agent 7 but reaches the state as "007".
        QCOMPARE(p.sessio.filtre.FiltreCodiCompanyia, codi);
        // The hidden kind still decides the member, as loaded.
        QCOMPARE(p.sessio.filtre.FiltreTipusCia, "R");
    }
}

void frmCercaLiqTest::lookUpCannotRead_data()
{
    QTest::addColumn<short>("mode");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("taula");
    // Qt Test wants a value of exactly the column's type, so the mode is held as a short here and
    // cast to one in the last row.
    const short companyies = FiltreSeleccio::LiquidacioCompanyies;
    QTest::newRow("branch") << companyies << "txtFields_0"
                            << "INC"
                            << "Rams";
    QTest::newRow("company") << companyies << "txtFields_2"
                             << "00001"
                             << "Companyies";
    QTest::newRow("sub-agent") << short(FiltreSeleccio::LiquidacioSubAgents) << "txtFields_2"
                               << "7"
                               << "SubAgents";
}

// A table the check cannot read stops it with the engine's word, not with
// "... inexistente", and the dialog stays open.
void frmCercaLiqTest::lookUpCannotRead()
{
    QFETCH(short, mode);
    QFETCH(QString, caixa);
    QFETCH(QString, codi);
    QFETCH(QString, taula);
    ProvaLiquidacions p;
    p.sessio.filtre.preparaLiquidacions(p.rellotge.avui());
    const auto d = dialegCerca(p, mode);
    escriuA(*d, caixa, codi);
    // The table is cut off after the dialog is open and the code typed, so the read under test is
    // the one made by the press.
    TallaLectura(p.c(), taula);
    prem(*d, "cmbSeguent");
    comprovaFallidaTaula(p.dialegs, taula);
    QVERIFY(d->isVisible());
    QCOMPARE(p.sessio.filtre.ResultatFiltre, FiltreSeleccio::Cancellat);
}

// The dialog starts from the selection state; a company restored shows no
// name until looked up; the entry number 0 stands for every number.
void frmCercaLiqTest::loadedFromTheState()
{
    ProvaLiquidacions p;
    FiltreSeleccio& f = p.sessio.filtre;
    f.preparaLiquidacions(p.rellotge.avui());
    {
        // The inner scope destroys this dialog before the state is changed, so the second one has
        // to load everything afresh.
        const auto d = dialegCerca(p, FiltreSeleccio::LiquidacioCompanyies);
        QCOMPARE(d->windowTitle(), "Consulta de liquidaciones");
        QVERIFY(d->findChild<QGroupBox*>("fraTipusCia")->isVisible());
        for (const char* opcio :
             {"optFields_0", "optFields_2", "optFields_8", "optFields_10", "optFields_12"})
            QVERIFY2(opcioTriada(*d, opcio), opcio);
        QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Cancellat);
    }
    f.FiltreCodiRam = "INC";
    f.FiltreCodiCompanyia = "00002";
    f.FiltreTipusCia = "D";
    f.FiltreNumApunt = 42;
    const auto d = dialegCerca(p, FiltreSeleccio::LiquidacioCompanyies);
    // Branch, company and number now show their "one" option (1, 9 and 11) in place of 0, 8 and
    // 10. No contract was restored, so 2 stays, and 5 is the option of kind "D".
    for (const char* opcio :
         {"optFields_1", "optFields_2", "optFields_9", "optFields_11", "optFields_5"})
        QVERIFY2(opcioTriada(*d, opcio), opcio);
    QCOMPARE(textDe(*d, "txtFields_0"), "INC");
    QCOMPARE(textDe(*d, "txtFields_2"), "00002");
    QCOMPARE(textDe(*d, "lblFields_1"), "");
    QCOMPARE(textDe(*d, "txtFields_3"), "42");
    // "Todas" and "Todos" leave the boxes, ignored.
    prem(*d, "optFields_12");
    prem(*d, "optFields_10");
    QCOMPARE(textDe(*d, "txtFields_3"), "42");
    prem(*d, "cmbSeguent");
    // Both "all" options win over what was loaded: kind "D" becomes empty and the number 0,
    // although the box still shows 42. The company's option was not touched, so its code stays.
    QCOMPARE(f.FiltreTipusCia, "");
    QCOMPARE(f.FiltreNumApunt, 0);
    QCOMPARE(f.FiltreCodiCompanyia, "00002");
}

// A counterpart chosen when gathering a settlement's lines is where both
// searches start: that company, of its kind.
void frmCercaLiqTest::gatheringCompanyOpensBothSearches()
{
    ProvaLiquidacions p;
    FiltreSeleccio& f = p.sessio.filtre;
    f.preparaLiquidacions(p.rellotge.avui());
    f.ModeFiltreLiq = FiltreSeleccio::LiquidacioCompanyies;
    // Deliberately not the kind of 00004, so that the "B" found below can only come from looking
    // the company up.
    f.FiltreTipusCia = "C";
    {
        frmFiltreCandidatsCobraments recollida(p.sessio);
        escriuA(recollida, "txtFields_2", "00004");
        prem(recollida, "cmbSeguent");
        QCOMPARE(p.dialegs.texts(), QStringList());
    }
    QCOMPARE(f.FiltreTipusCia, "B");
    const auto liq = dialegCerca(p, FiltreSeleccio::LiquidacioCompanyies);
    frmCercaBorder border(p.sessio);
    // The two dialogs are different classes with the same box and option names, so one loop serves
    // both. The casts give the braced list the single element type it needs.
    for (QWidget* d : {static_cast<QWidget*>(liq.get()), static_cast<QWidget*>(&border)}) {
        QVERIFY(opcioTriada(*d, "optFields_9") && opcioTriada(*d, "optFields_7"));
        QCOMPARE(textDe(*d, "txtFields_2"), "00004");
    }
}

// The column trobats lists bank/number pairs in the order the list offers them, and the test picks
// the last. Criteria combine: company 00001 with the kind of 00003 finds nothing, and the quoted
// contract finds nothing among open entries because 1/2 is finalised.
void frmCercaLiqTest::searchedFromTheWindow_data()
{
    QTest::addColumn<bool>("modificables");
    QTest::addColumn<CriterisLiq>("criteris");
    QTest::addColumn<QString>("trobats");
    const QString tots = "1/1,1/2,2/5,2/6";
    QTest::newRow("as loaded") << false << CriterisLiq{} << tots;
    QTest::newRow("open only") << true << CriterisLiq{} << "1/1,2/5,2/6";
    QTest::newRow("dates") << false << CriterisLiq{.desde = "03052024", .fins = "06052024"}
                           << "1/2,2/5";
    QTest::newRow("branch") << false << CriterisLiq{.ram = "INC"} << "1/1,1/2";
    QTest::newRow("contract with a quote")
        << false << CriterisLiq{.contracte = ContracteCometa} << "1/2";
    QTest::newRow("quoted contract, open only")
        << true << CriterisLiq{.contracte = ContracteCometa} << "";
    QTest::newRow("kind only") << false << CriterisLiq{.tipus = "optFields_6"} << "1/2";
    QTest::newRow("company of any kind") << false << CriterisLiq{.companyia = "00002"} << "2/5";
    QTest::newRow("company and its kind")
        << false << CriterisLiq{.companyia = "00001", .tipus = "optFields_4"} << "1/1";
    QTest::newRow("company and another kind")
        << false << CriterisLiq{.companyia = "00001", .tipus = "optFields_6"} << "";
    QTest::newRow("entry number") << false << CriterisLiq{.numero = "5"} << "2/5";
    QTest::newRow("entry number 0") << false << CriterisLiq{.numero = "0"} << tots;
}

// The list offers the entries the criteria and "Ver" let through, never a
// sub-agent's; the one chosen becomes the window's.
void frmCercaLiqTest::searchedFromTheWindow()
{
    QFETCH(bool, modificables);
    QFETCH(CriterisLiq, criteris);
    QFETCH(QString, trobats);
    ProvaLiquidacions p;
    // The entries are stored before the window is built, so that it has them when it loads.
    creaApuntsCerca(p.c());
    frmCobraments w(p.sessio);
    // The window starts on open entries only; this option widens it to finalised ones.
    if (!modificables) prem(w, "optFields_0");
    // Left on the other mode on purpose: the window has to set its own before opening the search,
    // as the comparison after it checks.
    p.sessio.filtre.ModeFiltreLiq = FiltreSeleccio::LiquidacioSubAgents;
    // The last pair is the one chosen. With nothing to be found the text is empty, and the test
    // ends before looking at a current entry.
    const QString tria = trobats.section(',', -1);
    QCOMPARE(cercaDesDe(
                 w, 2, [&criteris](QWidget* d) { ompleCercaLiq(*d, criteris); }, tria),
             trobats);
    QCOMPARE(p.sessio.filtre.ModeFiltreLiq, FiltreSeleccio::LiquidacioCompanyies);
    QCOMPARE(p.dialegs.texts(), QStringList());
    if (tria.isEmpty()) return;
    RowSet* rs = w.datCapcaRS();
    QCOMPARE(rs->valor("CodiBanc").toString() + '/' + rs->valor("NumApunt").toString(), tria);
    // The criteria narrow the list, not the window: it still holds 1/1, 1/2, 2/5 and 2/6, or three
    // of them without the finalised 1/2.
    QCOMPARE(rs->recordCount(), modificables ? 3 : 4);
}
