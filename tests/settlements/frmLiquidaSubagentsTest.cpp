#include "frmLiquidaSubagentsTest.h"

#include "ProvaSubAgents.h"
#include "app/Finestres.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmImpressionsLiquidacions.h"
#include "settlements/frmLiquidaSubagents.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

const QString NoModificableSub = "Ya no se puede modificar esta liquidación";
const QString PreguntaEsborrarSub = "¿Seguro que quiere eliminar este registro?";
const QString ContracteAmbCometa = "MA'D-01/0000002/24/01-FQS";

bool visible(QWidget& w, const QString& nom)
{
    return w.findChild<QWidget*>(nom)->isVisibleTo(&w);
}

// A new settlement typed and saved: account, total and sub-agent.
void altaSubAgent(frmLiquidaSubagents& w, const QString& banc, const QString& total,
                  const QString& subAgent)
{
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_0", banc);
    escriuA(w, "txtFields_1", total);
    escriuA(w, "txtFields_2", subAgent);
    prem(w, "cmbGravar");
}

QString recorregutSubAgents(frmLiquidaSubagents& w)
{
    return RecorregutApunts(*w.datCapcaRS());
}

void situaSubAgent(frmLiquidaSubagents& w, int banc, int numero)
{
    SituaApunt(*w.datCapcaRS(), banc, numero);
}

// 1/1 open of sub-agent 7, a line of the branch INC; 1/2 finalised of
// sub-agent 7, a line of a contract with a quote; 2/5 open of sub-agent 9,
// without lines; 1/3 a company's, never shown.
void creaLiquidacionsCerca(ProvaSubAgents& p)
{
    p.executa("INSERT INTO Rams (CodiRam, NomRam) VALUES ('VID', 'Vida')");
    const Apunt a11 = ApuntSubAgent(1, 1), a12 = ApuntSubAgent(1, 2, 1);
    for (const Apunt& a : {a11, a12, ApuntSubAgent(2, 5, 0, "9"), Apunt{1, 3}})
        creaApunt(p.c(), a);
    creaLiniaSubAgent(p.c(), a11, {.idMED = 1, .codiRam = "INC"});
    creaLiniaSubAgent(p.c(), a12, {.idMED = 2, .contracte = ContracteAmbCometa});
}

} // namespace

Q_DECLARE_METATYPE(CaixaCerca)

void frmLiquidaSubagentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

void frmLiquidaSubagentsTest::numberedWithinItsAccount_data()
{
    QTest::addColumn<QList<Apunt>>("existents");
    QTest::addColumn<int>("esperat");
    QTest::newRow("empty account") << QList<Apunt>{ApuntSubAgent(1, 5)} << 1;
    // The sequence is the account's, whatever kind of entry holds the highest.
    QTest::newRow("after a company's entry")
        << QList<Apunt>{ApuntSubAgent(1, 60), Apunt{2, 41}, ApuntSubAgent(2, 3)} << 42;
}

// Saved from the window: the account's highest number plus 1, the sub-agent
// stored by its number, and the names found by the checks.
void frmLiquidaSubagentsTest::numberedWithinItsAccount()
{
    QFETCH(QList<Apunt>, existents);
    QFETCH(int, esperat);
    ProvaSubAgents p;
    for (const Apunt& a : existents)
        creaApunt(p.c(), a);
    frmLiquidaSubagents w(p.sessio);
    altaSubAgent(w, "2", "1234,5", "007");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(w.navegant());
    QCOMPARE(textDe(w, "lblFields_5"), QString::number(esperat));
    QCOMPARE(textDe(w, "txtFields_2"), "7");
    QCOMPARE(textDe(w, "lblFields_2"), "SIETE");
    QCOMPARE(textDe(w, "txtFields_1"), "1.234,50 €");
    QVERIFY(visible(w, "lblFields_4") && visible(w, "cmbFinalitzar"));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "NumApunt = ? AND TipusCia = 'S' AND CodiCia = '7' AND NomCia = 'SIETE' "
                      "AND NomBanc = 'Banco' AND Finalitzat = 0 AND Traspassat IS NULL "
                      "AND DataApunt = ? AND ImportApunt = 1234.5",
                      {esperat, QDate(2024, 6, 1)}),
             1);
}

// Without lines a settlement moved to another account takes the next number
// there; with lines its account and sub-agent stay.
void frmLiquidaSubagentsTest::accountChangedOrLocked()
{
    ProvaSubAgents p;
    const Apunt ambLinies = ApuntSubAgent(1, 2);
    for (const Apunt& a : {ApuntSubAgent(1, 1), ambLinies, Apunt{2, 5}})
        creaApunt(p.c(), a);
    creaLiniaSubAgent(p.c(), ambLinies, {.idMED = 1, .comissio = 25, .importIRPF = 3.75});
    frmLiquidaSubagents w(p.sessio);
    situaSubAgent(w, 1, 1);
    prem(w, "cmbModificar");
    QVERIFY(activat(w, "cmbNavega_0") && !activat(w, "cmbFinalitzar"));
    escriuA(w, "txtFields_0", "2");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(textDe(w, "lblFields_5"), "6");
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "NumApunt = 6 AND NomBanc = 'Banco' AND TipusCia = 'S'"),
             1);
    situaSubAgent(w, 1, 2);
    QCOMPARE(textDe(w, "lblFields_1"), "21,25 €");
    prem(w, "cmbModificar");
    for (const char* caixa : {"txtFields_0", "txtFields_2"})
        QVERIFY2(w.findChild<QLineEdit*>(caixa)->isReadOnly(), caixa);
    QVERIFY(!w.findChild<QLineEdit*>("txtFields_1")->isReadOnly());
    QVERIFY(!activat(w, "cmbNavega_0") && !activat(w, "cmbNavega_1"));
    QVERIFY(activat(w, "cmbFinalitzar") && activat(w, "cmbVerificar"));
    QVERIFY(activat(w, "cmbAfegirAux_0") && activat(w, "cmbBorrarAux_0"));
}

void frmLiquidaSubagentsTest::checksInOrder_data()
{
    QTest::addColumn<QStringList>("caixes"); // account, total, sub-agent, date
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("enfocada"); // the box of the first
    QTest::newRow("four faulty") << QStringList{"9", "abc", "8", ""}
                                 << QStringList{"Código de cuenta financiera incorrecto",
                                                "Importe apunte incorrecto",
                                                "Código de subagente incorrecto",
                                                "Fecha de apunte incorrecta"}
                                 << "txtFields_0";
    QTest::newRow("not whole numbers")
        << QStringList{"1 OR 1=1", "0", "7'1", "01/06/2024"}
        << QStringList{"Código de cuenta financiera incorrecto", "Código de subagente incorrecto"}
        << "txtFields_0";
    QTest::newRow("blank total") << QStringList{"1", " ", "7", "01/06/2024"}
                                 << QStringList{"Importe apunte incorrecto"} << "txtFields_1";
    QTest::newRow("sub-agent") << QStringList{"1", "0", "8", ""}
                               << QStringList{"Código de subagente incorrecto",
                                              "Fecha de apunte incorrecta"}
                               << "txtFields_2";
}

// Every failing check is told, in order, and nothing is written; the focus
// goes back to the box of the first, wherever it stood.
void frmLiquidaSubagentsTest::checksInOrder()
{
    QFETCH(QStringList, caixes);
    QFETCH(QStringList, missatges);
    QFETCH(QString, enfocada);
    ProvaSubAgents p;
    frmLiquidaSubagents w(p.sessio);
    QVERIFY(mostraActiva(w));
    prem(w, "cmbAfegir");
    const char* const noms[] = {"txtFields_0", "txtFields_1", "txtFields_2", "mtxtFields_0"};
    for (int i = 0; i < 4; ++i)
        escriuA(w, noms[i], caixes[i]);
    w.findChild<QWidget*>("cmbGravar")->setFocus();
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), missatges);
    QCOMPARE(nomEnfocat(), enfocada);
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QCOMPARE(w.mode(), int(ModeAfegir));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers"), 0);
}

// "new" offers today and a zero total with no lines; cancelled, the
// settlement shown before is back. Browsing, a zero total is a blank;
// modified, it shows as the amount the save reads back.
void frmLiquidaSubagentsTest::newSettlementDefaults()
{
    ProvaSubAgents p;
    creaApunt(p.c(), ApuntSubAgent(1, 4, 0, "7", 100));
    creaApunt(p.c(), ApuntSubAgent(1, 5));
    frmLiquidaSubagents w(p.sessio);
    situaSubAgent(w, 1, 4);
    QCOMPARE(textDe(w, "txtFields_1"), "100,00 €");
    QCOMPARE(textDe(w, "lblFields_1"), " ");
    prem(w, "cmbAfegir");
    QCOMPARE(textDe(w, "mtxtFields_0"), "01/06/2024");
    for (const char* buida :
         {"txtFields_0", "txtFields_2", "lblFields_0", "lblFields_2", "lblFields_5"})
        QVERIFY2(textDe(w, buida).isEmpty(), buida);
    for (const char* zero : {"txtFields_1", "lblFields_1"})
        QCOMPARE(textDe(w, zero), "0,00 €");
    for (const char* amagat : {"lblFields_3", "lblFields_4", "cmbFinalitzar"})
        QVERIFY2(!visible(w, amagat), amagat);
    for (const char* tancat :
         {"optFields_0", "optFields_1", "cmbAfegirAux_0", "cmbBorrarAux_0", "cmbVerificar"})
        QVERIFY2(!activat(w, tancat), tancat);
    QVERIFY(activat(w, "optVista_1") && activat(w, "cmbNavega_1"));
    QCOMPARE(w.findChild<GraellaLinies*>("grdDetall")->model()->rowCount(), 2);
    prem(w, "cmbSortir");
    QVERIFY(w.navegant());
    QCOMPARE(textDe(w, "lblFields_5"), "4");
    QVERIFY(activat(w, "optFields_0"));
    prem(w, "cmbSeguent");
    QCOMPARE(textDe(w, "txtFields_1"), " ");
    prem(w, "cmbModificar");
    QCOMPARE(textDe(w, "txtFields_1"), "0,00 €");
    QVERIFY(!w.teCanvis());
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers"), 2);
}

// "Modificables" shows, lists and finds only open settlements, "Todos" every
// one, never a company's; a finalised one is not modified.
void frmLiquidaSubagentsTest::viewListAndSearch()
{
    ProvaSubAgents p;
    creaLiquidacionsCerca(p);
    frmLiquidaSubagents w(p.sessio);
    w.show();
    QCOMPARE(recorregutSubAgents(w), "1/1,2/5");
    QCOMPARE(FilesLlista(w, "cmbLlista"), 2);
    QCOMPARE(cercaDesDe(w, 2, [](QWidget*) {}), "1/1,2/5");
    prem(w, "optFields_0");
    QCOMPARE(recorregutSubAgents(w), "1/1,1/2,2/5");
    QCOMPARE(FilesLlista(w, "cmbLlista"), 3);
    QCOMPARE(cercaDesDe(w, 2, [](QWidget*) {}), "1/1,1/2,2/5");
    situaSubAgent(w, 1, 2);
    QVERIFY(visible(w, "lblFields_3") && !visible(w, "lblFields_4"));
    QVERIFY(!visible(w, "cmbFinalitzar"));
    prem(w, "cmbModificar");
    QCOMPARE(p.dialegs.texts(), QStringList{NoModificableSub});
    QVERIFY(w.navegant());
}

void frmLiquidaSubagentsTest::searchedBySubAgentAndNumber_data()
{
    QTest::addColumn<QList<CaixaCerca>>("caixes");
    QTest::addColumn<QString>("trobats");
    QTest::newRow("sub-agent, padded") << QList<CaixaCerca>{{"txtFields_2", "007"}} << "1/1,1/2";
    QTest::newRow("sub-agent and number")
        << QList<CaixaCerca>{{"txtFields_2", "7"}, {"txtFields_3", "2"}} << "1/2";
    QTest::newRow("number of another sub-agent")
        << QList<CaixaCerca>{{"txtFields_2", "9"}, {"txtFields_3", "2"}} << "";
    QTest::newRow("branch") << QList<CaixaCerca>{{"txtFields_0", "INC"}} << "1/1";
    QTest::newRow("contract with a quote")
        << QList<CaixaCerca>{{"txtFields_1", ContracteAmbCometa}} << "1/2";
}

// Every value of the search is taken as typed; the settlement chosen is the
// window's.
void frmLiquidaSubagentsTest::searchedBySubAgentAndNumber()
{
    QFETCH(QList<CaixaCerca>, caixes);
    QFETCH(QString, trobats);
    ProvaSubAgents p;
    creaLiquidacionsCerca(p);
    frmLiquidaSubagents w(p.sessio);
    prem(w, "optFields_0");
    p.sessio.filtre.FiltreTipusCia = "C";
    const QString tria = trobats.section(',', -1);
    QCOMPARE(cercaDesDe(
                 w, 2, [&caixes](QWidget* d) { ompleCerca(*d, {}, {}, {}, caixes); }, tria),
             trobats);
    QCOMPARE(p.sessio.filtre.ModeFiltreLiq, FiltreSeleccio::LiquidacioSubAgents);
    QCOMPARE(p.dialegs.texts(), QStringList());
    if (tria.isEmpty()) return;
    RowSet* rs = w.datCapcaRS();
    QCOMPARE(rs->valor("CodiBanc").toString() + '/' + rs->valor("NumApunt").toString(), tria);
}

void frmLiquidaSubagentsTest::deletedWithItsLines_data()
{
    QTest::addColumn<int>("finalitzat");
    QTest::addColumn<bool>("si");
    QTest::newRow("open, yes") << 0 << true;
    QTest::newRow("finalised, yes") << 1 << true;
    QTest::newRow("open, no") << 0 << false;
}

// After its question a settlement goes with its lines, finalised or not;
// whatever the answer the first settlement shows.
void frmLiquidaSubagentsTest::deletedWithItsLines()
{
    QFETCH(int, finalitzat);
    QFETCH(bool, si);
    ProvaSubAgents p;
    const Apunt altre = ApuntSubAgent(1, 1), esborrat = ApuntSubAgent(1, 2, finalitzat);
    creaApunt(p.c(), altre);
    creaApunt(p.c(), esborrat);
    creaLiniaSubAgent(p.c(), altre, {10});
    creaLiniaSubAgent(p.c(), esborrat, {11});
    creaLiniaSubAgent(p.c(), esborrat, {12});
    frmLiquidaSubagents w(p.sessio);
    prem(w, "optFields_0");
    situaSubAgent(w, 1, 2);
    p.dialegs.respostes.enqueue(si ? Dialegs::Si : Dialegs::No);
    prem(w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), QStringList{PreguntaEsborrarSub});
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE NumApunt = 2"), si ? 0 : 1);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetallSubAgent"), si ? 1 : 3);
    QCOMPARE(w.datCapcaRS()->posicio(), 0);
    QCOMPARE(textDe(w, "lblFields_5"), w.datCapcaRS()->valor("NumApunt").toString());
}

// Left after a change, a typed total shows as an amount, and is saved so.
void frmLiquidaSubagentsTest::typedTotalShownAsAmount()
{
    ProvaSubAgents p;
    creaApunt(p.c(), ApuntSubAgent(1, 1));
    frmLiquidaSubagents w(p.sessio);
    prem(w, "cmbModificar");
    escriuAmbTeclat(w, "txtFields_1", "1234,5");
    surtDe(w, "txtFields_1");
    QCOMPARE(textDe(w, "txtFields_1"), "1.234,50 €");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.valor("SELECT ImportApunt FROM MovimentsFinancers").toDouble(), 1234.5);
}

// A stored total that cannot be read shows blank and is told, and the
// settlement is not edited: its blank box would save a zero over it.
void frmLiquidaSubagentsTest::unreadableTotalToldAndNotEdited()
{
    ProvaSubAgents p;
    creaApunt(p.c(), ApuntSubAgent(1, 1));
    p.executa("UPDATE MovimentsFinancers SET ImportApunt = 999999999999999");
    frmLiquidaSubagents w(p.sessio);
    ComprovaImportIllegible(p, w, "txtFields_1");
}

// Previous on the first and next on the last say so and stay.
void frmLiquidaSubagentsTest::movesPastEitherEnd()
{
    ProvaSubAgents p;
    for (int numero : {1, 2, 3})
        creaApunt(p.c(), ApuntSubAgent(1, numero));
    frmLiquidaSubagents w(p.sessio);
    prem(w, "cmbPrimer");
    const int primer = w.datCapcaRS()->posicio();
    prem(w, "cmbAnterior");
    QCOMPARE(w.datCapcaRS()->posicio(), primer);
    prem(w, "cmbDarrer");
    const int darrer = w.datCapcaRS()->posicio();
    prem(w, "cmbSeguent");
    QCOMPARE(w.datCapcaRS()->posicio(), darrer);
    QCOMPARE(p.dialegs.texts(),
             (QStringList{"Ya está en el primer movimiento", "Ya está en el último movimiento"}));
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Informacio);
}

void frmLiquidaSubagentsTest::browseOnly_data()
{
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<bool>("ambLiquidacio");
    QTest::newRow("empty view") << QString(13, 'E') << false;
    QTest::newRow("read-only rights") << QString(9, 'E') + 'L' + QString(3, 'E') << true;
}

// With nothing to show, modify, delete and print do nothing; with read-only
// rights only browsing, the list, the search and print are open.
void frmLiquidaSubagentsTest::browseOnly()
{
    QFETCH(QString, accessos);
    QFETCH(bool, ambLiquidacio);
    ProvaSubAgents p(accessos);
    if (ambLiquidacio) creaApunt(p.c(), ApuntSubAgent(1, 1));
    frmLiquidaSubagents w(p.sessio);
    // Only with nothing shown: a modal window would hang the test.
    if (!ambLiquidacio)
        for (const char* boto : {"cmbModificar", "cmbBorrar", "cmbImprimir"})
            prem(w, boto);
    QVERIFY(w.navegant());
    QCOMPARE(p.dialegs.texts(), QStringList());
    for (const char* obert : {"cmbLlista", "cmbCercar", "cmbImprimir", "cmbPrimer"})
        QVERIFY2(activat(w, obert), obert);
    for (const char* tancat : {"cmbAfegir", "cmbModificar", "cmbBorrar"})
        QCOMPARE(activat(w, tancat), !ambLiquidacio);
}

// The look-ups fill each box and its name; "Impresiones" opens the print
// window on the settlement shown.
void frmLiquidaSubagentsTest::lookUpsAndPrint()
{
    ProvaSubAgents p;
    creaApunt(p.c(), ApuntSubAgent(2, 5));
    frmLiquidaSubagents w(p.sessio);
    w.show();
    prem(w, "cmbModificar");
    QCOMPARE(FilesLlista(w, "cmbNavega_0"), 2);
    QCOMPARE(textDe(w, "txtFields_0") + ' ' + textDe(w, "lblFields_0"), "2 Banco");
    QCOMPARE(FilesLlista(w, "cmbNavega_1"), 2);
    QCOMPARE(textDe(w, "txtFields_2") + ' ' + textDe(w, "lblFields_2"), "9 NUEVE");
    prem(w, "cmbSortir");
    int banc = 0, numero = 0;
    alObrirModal([&](QWidget* modal) {
        auto* impressio = qobject_cast<frmImpressionsLiquidacions*>(modal);
        QVERIFY(impressio);
        banc = impressio->CodiBanc;
        numero = impressio->NumApunt;
        modal->close();
    });
    prem(w, "cmbImprimir");
    QCOMPARE(banc, 2);
    QCOMPARE(numero, 5);
    QCOMPARE(p.dialegs.texts(), QStringList());
}
