#include "frmLiquidaSubagentsLiniesTest.h"

#include "ProvaComissions.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "db/Controls.h"
#include "platform/Dialegs.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmLiquidaSubagents.h"

#include <QSqlQuery>
#include <QTest>

Q_DECLARE_METATYPE(LiniaSubAgent)

namespace {

const QString PreguntaFinalSub = "Recuerde que después de realizar esta operación ya no podrá "
                                 "modificar la liquidación.\n¿Seguro que quiere finalizar la "
                                 "liquidación?";
const QString NoVerificadaSub = "No se puede modificar una fila ya marcada como verificada";

// The text of a cell of the grid; a negative row counts from the end.
QString cellaSubAgents(QWidget& w, int fila, int columna)
{
    const ModelLinies& m = GraellaDetall(w);
    return m.data(m.index(fila < 0 ? m.rowCount() + fila : fila, columna)).toString();
}

// The window in the wide view, modifying settlement 1/1.
void modificaSubAgents(frmLiquidaSubagents& w)
{
    prem(w, "optVista_1");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    prem(w, "cmbModificar");
    QCOMPARE(w.mode(), int(ModeModificar));
}

// Settlement 1/1 of sub-agent 7 with these lines.
void liquidacioAmbLinies(ProvaSubAgents& p, const QList<LiniaSubAgent>& linies)
{
    const Apunt a = ApuntSubAgent(1, 1);
    creaApunt(p.c(), a);
    for (const LiniaSubAgent& l : linies)
        creaLiniaSubAgent(p.c(), a, l);
}

// Three alike: commission 10,00, 1,50 withheld.
void tresLinies(ProvaSubAgents& p)
{
    liquidacioAmbLinies(p, {{.idMED = 1, .comissio = 10, .importIRPF = 1.5},
                            {.idMED = 2, .comissio = 10, .importIRPF = 1.5},
                            {.idMED = 3, .comissio = 10, .importIRPF = 1.5}});
}

QString verificats(ProvaLiquidacions& p)
{
    return ids(p.c(), "SELECT idMED FROM MovimentsFinancersDetallSubAgent WHERE Verificat <> 0 "
                      "ORDER BY idMED");
}

} // namespace

void frmLiquidaSubagentsLiniesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
    RegistraFinestresLiquidacions();
}

// The selection dialog of the add-lines button gathers the sub-agent's
// commissions on the side chosen; the grid, "Importe registros" and the
// line actions follow at once.
void frmLiquidaSubagentsLiniesTest::gatheredFromTheWindow()
{
    ProvaComissions p;
    creaComissio(p.c(), {.idMED = 1});
    frmLiquidaSubagents w(p.sessio);
    QVERIFY(!activat(w, "cmbAfegirAux_0"));
    modificaSubAgents(w);
    alObrirModal([](QWidget* d) {
        prem(*d, "optFields_6");
        prem(*d, "cmbSeguent");
    });
    prem(w, "cmbAfegirAux_0");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(p.sessio.filtre.ModeFiltreLiq, short(FiltreSeleccio::LiquidacioSubAgents));
    QCOMPARE(MarquesDetall(w), "");
    QCOMPARE(cellaSubAgents(w, 0, 2), "1");
    QCOMPARE(cellaSubAgents(w, 0, 23), "21,25 €");
    QCOMPARE(textDe(w, "lblFields_1"), "21,25 €");
    QVERIFY(activat(w, "cmbFinalitzar") && activat(w, "cmbVerificar"));
    QVERIFY(!activat(w, "cmbNavega_1"));
}

void frmLiquidaSubagentsLiniesTest::totalsRow_data()
{
    QTest::addColumn<QList<LiniaSubAgent>>("linies");
    QTest::addColumn<QString>("taxa");
    QTest::addColumn<QString>("registres");
    QTest::newRow("weighted withholding")
        << QList<LiniaSubAgent>{{.idMED = 1, .comissio = 100, .importIRPF = 15},
                                {.idMED = 2, .comissio = 50, .importIRPF = 5, .percentIRPF = 10}}
        << "13,3333"
        << "130,00 €";
    QTest::newRow("no lines") << QList<LiniaSubAgent>{} << "" << " ";
}

// The totals row weights the withholding percent by the commissions; with
// no lines it and "Importe registros" are blank.
void frmLiquidaSubagentsLiniesTest::totalsRow()
{
    QFETCH(QList<LiniaSubAgent>, linies);
    ProvaSubAgents p;
    liquidacioAmbLinies(p, linies);
    frmLiquidaSubagents w(p.sessio);
    QTEST(cellaSubAgents(w, -1, 21), "taxa");
    QTEST(cellaSubAgents(w, -1, 23), "registres");
    QTEST(textDe(w, "lblFields_1"), "registres");
}

// Column 7 marks a line, or un-verifies a verified one at once; "V"
// verifies the marked; the delete takes the marked after asking.
void frmLiquidaSubagentsLiniesTest::markVerifyAndDelete()
{
    ProvaSubAgents p;
    tresLinies(p);
    frmLiquidaSubagents w(p.sessio);
    modificaSubAgents(w);
    dobleClicLinia(w, "grdDetall", 0, 7);
    dobleClicLinia(w, "grdDetall", 2, 7);
    QCOMPARE(MarquesDetall(w), "X||X");
    prem(w, "cmbVerificar");
    QCOMPARE(MarquesDetall(w), "V||V");
    QCOMPARE(verificats(p), "1,3");
    dobleClicLinia(w, "grdDetall", 0, 7);
    QCOMPARE(verificats(p), "3");
    dobleClicLinia(w, "grdDetall", 1, 7);
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrarAux_0");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"¿Seguro que quieres borrar todos los movimientos marcados?"});
    QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
    QCOMPARE(ids(p.c(), "SELECT idMED FROM MovimentsFinancersDetallSubAgent ORDER BY idMED"),
             "1,3");
    QCOMPARE(MarquesDetall(w), "|V");
}

void frmLiquidaSubagentsLiniesTest::lineEdited_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("desat"); // Comissio/ComissioDiferencia/PercentIRPF/ImportIRPF
    QTest::addColumn<QString>("neta");
    QTest::addColumn<QString>("refus"); // what the user is told after the question, if anything
    // The line: commission 25.00, 15 % withheld 3.75.
    const char* const intacta = "25.00/0.00/15.0000/3.75";
    QTest::newRow("commission") << 19 << "30" << "30.00/5.00/15.0000/3.75" << "26,25 €"
                                << QString();
    QTest::newRow("percent with a comma")
        << 21 << "12,5" << "25.00/0.00/12.5000/3.13" << "21,87 €" << QString();
    QTest::newRow("exactly zero") << 21 << "0" << "25.00/0.00/0.0000/0.00" << "25,00 €"
                                  << QString();
    QTest::newRow("zero after a blank")
        << 21 << " 0" << "25.00/0.00/0.0000/0.00" << "25,00 €" << QString();
    QTest::newRow("zero written otherwise")
        << 21 << "0,0" << "25.00/0.00/0.0000/0.00" << "25,00 €" << QString();
    QTest::newRow("cancelled") << 21 << QString() << intacta << "21,25 €" << QString();
    // Only an answer that is wholly a number is taken; a percent only within
    // 0 to 100. Any other is refused by name.
    for (const char* resposta : {"abc", "12 345,67", "1e3", "1,2,3", "30.5"})
        QTest::addRow("commission \"%s\"", resposta)
            << 19 << resposta << intacta << "21,25 €"
            << "El valor «" + QString::fromUtf8(resposta) + "» no es un número válido";
    QTest::newRow("percent \"1 2\"") << 21 << "1 2" << intacta << "21,25 €"
                                      << "El valor «1 2» no es un número válido";
    for (const char* resposta : {"150", "-5", "100,01"})
        QTest::addRow("percent \"%s\"", resposta)
            << 21 << resposta << intacta << "21,25 €"
            << "El valor «" + QString::fromUtf8(resposta) + "» no es un porcentaje válido";
    QTest::newRow("percent 99,5") << 21 << "99,5" << "25.00/0.00/99.5000/24.88" << "0,12 €"
                                  << QString();
}

// The input box offers the value stored; an answer taken is stored, with
// the difference from the expected commission or the withholding it gives,
// and one refused is told by name and changes nothing.
void frmLiquidaSubagentsLiniesTest::lineEdited()
{
    QFETCH(int, columna);
    QFETCH(QString, resposta);
    QFETCH(QString, refus);
    ProvaSubAgents p;
    liquidacioAmbLinies(p, {{.idMED = 1, .comissio = 25, .importIRPF = 3.75},
                            {.idMED = 2, .comissio = 10, .importIRPF = 1.5, .verificat = 1}});
    frmLiquidaSubagents w(p.sessio);
    modificaSubAgents(w);
    p.dialegs.entrades.enqueue(resposta.isNull() ? std::nullopt : std::optional(resposta));
    dobleClicLinia(w, "grdDetall", 0, columna);
    const QString pregunta = columna == 19 ? "Nueva comisión" : "Nuevo porcentaje IRPF";
    const QStringList dits = refus.isNull() ? QStringList{pregunta} : QStringList{pregunta, refus};
    QCOMPARE(p.dialegs.texts(), dits);
    QCOMPARE(p.dialegs.missatges.first().titol, "Dovrel");
    QSqlQuery q =
        ConsultaProva(p.c(), "SELECT Comissio, ComissioDiferencia, PercentIRPF, ImportIRPF "
                             "FROM MovimentsFinancersDetallSubAgent WHERE idMED = 1");
    QVERIFY(q.next());
    QTEST(QString("%1/%2/%3/%4")
              .arg(q.value(0).toDouble(), 0, 'f', 2)
              .arg(q.value(1).toDouble(), 0, 'f', 2)
              .arg(q.value(2).toDouble(), 0, 'f', 4)
              .arg(q.value(3).toDouble(), 0, 'f', 2),
          "desat");
    QTEST(cellaSubAgents(w, 0, 23), "neta");
    // A verified line is never edited.
    dobleClicLinia(w, "grdDetall", 1, columna);
    QCOMPARE(p.dialegs.texts().last(), NoVerificadaSub);
}

// A line whose commission was just changed is no longer marked, so that
// "V" does not verify it unseen; the other lines keep their marks.
void frmLiquidaSubagentsLiniesTest::editedLineLosesItsMark()
{
    ProvaSubAgents p;
    tresLinies(p);
    frmLiquidaSubagents w(p.sessio);
    modificaSubAgents(w);
    for (int fila = 0; fila < 3; ++fila)
        dobleClicLinia(w, "grdDetall", fila, 7);
    p.dialegs.entrades.enqueue(QString("30"));
    dobleClicLinia(w, "grdDetall", 1, 19);
    QCOMPARE(MarquesDetall(w), "X||X");
    prem(w, "cmbVerificar");
    QCOMPARE(verificats(p), "1,3");
}

void frmLiquidaSubagentsLiniesTest::finalised_data()
{
    QTest::addColumn<QList<LiniaSubAgent>>("linies");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("esborra"); // its lines deleted first
    QTest::addColumn<bool>("unAltre"); // another user finalises it first
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<int>("finalitzat");
    const LiniaSubAgent verificada{.idMED = 1, .comissio = 1452.44, .importIRPF = 217.87,
                                   .verificat = 1};
    LiniaSubAgent oberta = verificada;
    oberta.verificat = 0;
    QTest::newRow("net sum") << QList{verificada} << "1234,57" << false << false
                             << QStringList{PreguntaFinalSub} << 1;
    QTest::newRow("a cent less") << QList{verificada} << "1234,56" << false << false
                                 << QStringList{MissatgeImportApuntDiferent} << 0;
    QTest::newRow("line not verified") << QList{oberta} << "1234,57" << false << false
                                       << QStringList{MissatgeLiniesSubAgentNoVerificades} << 0;
    QTest::newRow("lines deleted, zero total") << QList{oberta} << "0" << true << false
                                               << QStringList{PreguntaFinalSub} << 1;
    QTest::newRow("finalised meanwhile")
        << QList{verificada} << "1234,57" << false << true
        << QStringList{PreguntaFinalSub, "Ya no se puede modificar esta liquidación"} << 1;
}

// Finalised once every line is verified and the typed total is the net sum
// to the cent: the header keeps the total and the window browses again,
// with nothing of the settlement left in "Modificables".
void frmLiquidaSubagentsLiniesTest::finalised()
{
    QFETCH(QList<LiniaSubAgent>, linies);
    QFETCH(QString, total);
    QFETCH(bool, esborra);
    QFETCH(bool, unAltre);
    QFETCH(QStringList, missatges);
    QFETCH(int, finalitzat);
    ProvaSubAgents p;
    liquidacioAmbLinies(p, linies);
    frmLiquidaSubagents w(p.sessio);
    modificaSubAgents(w);
    if (esborra) {
        dobleClicLinia(w, "grdDetall", 0, 7);
        p.dialegs.respostes.enqueue(Dialegs::Si);
        prem(w, "cmbBorrarAux_0");
        p.dialegs.missatges.clear();
    }
    escriuA(w, "txtFields_1", total);
    if (unAltre) p.executa("UPDATE MovimentsFinancers SET Finalitzat = 1");
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbFinalitzar");
    QCOMPARE(p.dialegs.texts(), missatges);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE Finalitzat <> 0"), finalitzat);
    if (missatges.size() == 1 && finalitzat) {
        QCOMPARE(p.dialegs.missatges.first().perDefecte, Dialegs::No);
        QCOMPARE(p.valor("SELECT ImportApunt FROM MovimentsFinancers").toDouble(),
                 esborra ? 0 : 1234.57);
        QVERIFY(w.navegant());
        for (const char* buit : {"txtFields_0", "txtFields_1", "txtFields_2", "lblFields_0",
                                 "lblFields_1", "lblFields_2", "lblFields_5"})
            QVERIFY2(textDe(w, buit).trimmed().isEmpty(), buit);
        QVERIFY(w.findChild<CampData*>("mtxtFields_0")->buit());
        QCOMPARE(GraellaDetall(w).rowSet().recordCount(), 0);
        QVERIFY(!activat(w, "cmbFinalitzar") && !activat(w, "cmbVerificar"));
        QVERIFY(activat(w, "optFields_0") && activat(w, "optVista_0"));
    }
}

void frmLiquidaSubagentsLiniesTest::finaliseRefusalGivesTheTotalTheFocus_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("typed with a decimal point") << "44.6"
                                                << "Importe apunte incorrecto";
    QTest::newRow("a cent less") << "1234,56" << MissatgeImportApuntDiferent;
}

// A total refused by "Finalizar" is told by what is wrong with it, and its
// box takes the focus, wherever it stood, so that what is typed next mends it.
void frmLiquidaSubagentsLiniesTest::finaliseRefusalGivesTheTotalTheFocus()
{
    QFETCH(QString, total);
    QFETCH(QString, missatge);
    ProvaSubAgents p;
    liquidacioAmbLinies(p,
                        {{.idMED = 1, .comissio = 1452.44, .importIRPF = 217.87, .verificat = 1}});
    frmLiquidaSubagents w(p.sessio);
    modificaSubAgents(w);
    QVERIFY(mostraActiva(w));
    escriuA(w, "txtFields_1", total);
    w.findChild<QWidget*>("grdDetall")->setFocus();
    prem(w, "cmbFinalitzar");
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(nomEnfocat(), "txtFields_1");
    QCOMPARE(w.mode(), int(ModeModificar));
}
