/*
 * Tests what the contract window's buttons do: duplicating a contract, ticking the boxes that show
 * a detail, and opening the cover note, the agenda and a clause's annex. Each test builds its own
 * session, writes its rows straight to the database and then opens the window on them. Answers to
 * questions are queued in p.dialegs before the button is pressed. What the window asked or told is
 * read back from p.dialegs, and the documents it opened from p.llancador.
 */
#include "OrdresCapcaleraTest.h"

#include "ProvaContractes.h"
#include "app/frmMain.h"
#include "contracts/FitxaContracte.h"
#include "contracts/FinestresContractes.h"
#include "contracts/frmCapcalera.h"
#include "db/RowSet.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Made of origin MAD, branch 01, risk 1 in seven digits, year 2024 in two, layer 1 in two and type
// FQS.
const QString CodiOrdres = QStringLiteral("MAD-01/0000001/24/01-FQS");
const QString PreguntaTram = QStringLiteral("¿Quiere crear el siguiente tramo?");
const QString PreguntaRenovar = QStringLiteral("¿Quiere renovar el contrato?");

// A contract whose code its own columns compose, as a renewal composes the copy's.
void creaRenovable(ProvaContractes& p)
{
    // The columns have to agree with CodiOrdres: the copies' codes expected below differ from it
    // only in the layer, 24/02, or in the year, 25/01.
    creaContracte(p.c(), {CodiOrdres,
                          "FQS",
                          2024,
                          1,
                          {{"CodiOrigen", "MAD"},
                           {"CodiRam", "01"},
                           {"Tram", 1},
                           {"DataEfecte", QDate(2024, 1, 1)},
                           {"DataVenciment", QDate(2024, 12, 31)}}});
}

} // namespace

void OrdresCapcaleraTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void OrdresCapcaleraTest::renewalOrNextLayer_data()
{
    // The answers stand in the order the questions are asked; an empty nou means that no copy is
    // expected.
    QTest::addColumn<QList<int>>("respostes");
    QTest::addColumn<QString>("nou");
    QTest::addColumn<QStringList>("texts");
    // One answer is enough: Yes to the layer ends the questions, so the one about renewing must be
    // missing from the texts.
    QTest::newRow("Yes: the next layer, never the renewal")
        << QList<int>{Dialegs::Si} << "MAD-01/0000001/24/02-FQS"
        << QStringList{PreguntaTram, "Nuevo tramo: MAD-01/0000001/24/02-FQS"};
    QTest::newRow("No, Yes: the renewal")
        << QList<int>{Dialegs::No, Dialegs::Si} << "MAD-01/0000001/25/01-FQS"
        << QStringList{PreguntaTram, PreguntaRenovar, "Nuevo contrato: MAD-01/0000001/25/01-FQS"};
    QTest::newRow("No, No: nothing") << QList<int>{Dialegs::No, Dialegs::No} << QString()
                                     << QStringList{PreguntaTram, PreguntaRenovar};
}

// Both questions default to Yes; the copy joins the window's contracts while
// the window stays on the one it showed.
void OrdresCapcaleraTest::renewalOrNextLayer()
{
    QFETCH(QList<int>, respostes);
    QFETCH(QString, nou);
    QFETCH(QStringList, texts);
    ProvaContractes p;
    creaRenovable(p);
    auto w = obreContractes(p.sessio, "FQS");
    // Queued before the press, because the questions are asked while the click is being handled.
    for (const int r : respostes)
        p.dialegs.respostes << Dialegs::Boto(r);
    prem(*w, "cmbDuplicar");
    QCOMPARE(p.dialegs.texts(), texts);
    // There is one question for each answer; the message with the new code, when there is one,
    // comes after them and is checked apart.
    for (int i = 0; i < respostes.size(); ++i) {
        QCOMPARE(p.dialegs.missatges[i].icona, Dialegs::Icona::Pregunta);
        QCOMPARE(p.dialegs.missatges[i].perDefecte, Dialegs::Si);
    }
    if (!nou.isEmpty()) QCOMPARE(p.dialegs.missatges.last().icona, Dialegs::Icona::Informacio);
    QCOMPARE(p.compta("SELECT count(*) FROM CapcaComu WHERE Codi = ?", {nou}),
             nou.isEmpty() ? 0 : 1);
    QCOMPARE(w->datCapcaRS()->recordCount(), nou.isEmpty() ? 1 : 2);
    QCOMPARE(textDe(*w, "txtFields_3"), CodiOrdres);
    QVERIFY(w->navegant());
}

// The routine says why; the window adds nothing of its own.
void OrdresCapcaleraTest::aSecondRenewalIsRefused()
{
    ProvaContractes p;
    creaRenovable(p);
    auto w = obreContractes(p.sessio, "FQS");
    // Two rounds of No and Yes: the first press uses up one pair and the second press the other,
    // still on the original contract because a renewal does not move the window.
    p.dialegs.respostes << Dialegs::No << Dialegs::Si << Dialegs::No << Dialegs::Si;
    prem(*w, "cmbDuplicar");
    prem(*w, "cmbDuplicar");
    QCOMPARE(p.dialegs.texts(),
             QStringList({PreguntaTram, PreguntaRenovar, "Nuevo contrato: MAD-01/0000001/25/01-FQS",
                          PreguntaTram, PreguntaRenovar, "Este contrato ya está renovado"}));
    // The pseudo-contract of every fresh database is left out, its leading space being part of the
    // code; the two counted are the original and its single renewal.
    QCOMPARE(p.compta("SELECT count(*) FROM CapcaComu WHERE Codi <> ' GENERICO-ACCIONES'"), 2);
}

void OrdresCapcaleraTest::boxesShowTheCapitalsAndTheVariableRate_data()
{
    // casella is the number in the name of the box to click, and controls are the widgets that
    // must show and hide together with it.
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<int>("casella");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("FQS breakdown")
        << "FQS" << 0 << QStringList{"grdCapitals", "cmbAfegirAux_2", "cmbBorrarAux_2"};
    QTest::newRow("FAY breakdown")
        << "FAY" << 0 << QStringList{"grdCapitals", "cmbAfegirAux_2", "cmbBorrarAux_2"};
    QTest::newRow("CXL variable rate") << "CXL" << 1 << QStringList{"frameTasaVariableCXL"};
    QTest::newRow("CSL variable rate") << "CSL" << 10 << QStringList{"frameTasaVariableCSL"};
}

// The rule holds whoever sets the box: the record display moving between a
// contract with the detail and one without, and the user while editing.
void OrdresCapcaleraTest::boxesShowTheCapitalsAndTheVariableRate()
{
    QFETCH(QString, tipus);
    QFETCH(int, casella);
    QFETCH(QStringList, controls);
    ProvaContractes p;
    // Risk 1 has the detail and risk 2 has not, so one step forward goes from shown to hidden. The
    // same column is written for the types with a variable rate.
    creaContracte(p.c(),
                  {"MAD-01/0000001/24/01-" + tipus, tipus, 2024, 1, {{"DetallCapitals", 1}}});
    creaContracte(p.c(),
                  {"MAD-01/0000002/24/01-" + tipus, tipus, 2024, 2, {{"DetallCapitals", 0}}});
    auto w = obreContractes(p.sessio, tipus);
    // isHidden tells whether the widget itself was hidden, so one that lies on a tab not in front
    // still counts as shown, which isVisible would deny.
    const auto mostrats = [&] {
        QList<bool> m;
        for (const QString& nom : controls)
            m << !w->findChild<QWidget*>(nom)->isHidden();
        return m;
    };
    // As long as controls, so one comparison covers all the widgets of the row: three for FQS and
    // FAY, one for CXL and CSL.
    const QList<bool> tots(controls.size(), true), cap(controls.size(), false);
    QCOMPARE(mostrats(), tots);
    prem(*w, "cmbSeguent");
    QCOMPARE(mostrats(), cap);
    prem(*w, "cmbModificar");
    // The contract now shown has DetallCapitals 0, so this click ticks the box and the next one
    // clears it.
    clica(*w, QString("chkFields_%1").arg(casella));
    QCOMPARE(mostrats(), tots);
    clica(*w, QString("chkFields_%1").arg(casella));
    QCOMPARE(mostrats(), cap);
}

void OrdresCapcaleraTest::coverNoteOpenedWhenItExists_data()
{
    // carpeta is written as the configuration holds it, with backslashes; cami is the path
    // expected below DocBase, with forward slashes.
    QTest::addColumn<bool>("ambAny");
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("cami");
    QTest::newRow("no year level") << false << "PDF\\"
                                   << "PDF/CoverNote_00012340501.pdf";
    // The year's folder comes between DocBase and carpeta, and the backslash in front of carpeta
    // adds no level of its own.
    QTest::newRow("a level per year") << true << "\\PDF\\"
                                      << "2005/PDF/CoverNote_00012340501.pdf";
}

// The document's code is the risk, year and layer of the contract's code;
// a cover note not produced yet opens nothing and says nothing.
void OrdresCapcaleraTest::coverNoteOpenedWhenItExists()
{
    QFETCH(bool, ambAny);
    QFETCH(QString, carpeta);
    QFETCH(QString, cami);
    QTemporaryDir dir;
    ProvaContractes p;
    p.sessio.config.DocBase = dir.path() + "/";
    p.sessio.config.DocAfegirAny = ambAny;
    p.sessio.config.PDFCoverNote = carpeta;
    // Risk 0001234, year 05 and layer 01 run together into 00012340501; origin, branch and type
    // have no part in the document's name.
    creaContracte(p.c(), {"ABC-DE/0001234/05/01-FQS", "FQS", 2005, 1234});
    auto w = obreContractes(p.sessio, "FQS");
    // The folder is still empty at this press. The same press after the file is written opens it,
    // so the disk has to be looked at each time and not just when the window loads.
    clica(*w, "cmbCoverNotePDF");
    QVERIFY(p.llancador.oberts.isEmpty());
    const QString pdf = dir.filePath(cami);
    // Opening a QFile for writing does not make missing folders, so they are made first. An empty
    // file will do, as only its being there matters.
    QVERIFY(QDir().mkpath(QFileInfo(pdf).path()));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    clica(*w, "cmbCoverNotePDF");
    QCOMPARE(p.llancador.oberts, QStringList{pdf});
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// The agenda opens on the contract shown: pressed again on another
// contract, on that one.
void OrdresCapcaleraTest::agendaOpenedOnTheContractShown()
{
    RegistraFinestresContractes();
    ProvaContractes p;
    creaContracte(p.c(), {"MAD-01/0000001/24/01-FQS", "FQS", 2024, 1});
    creaContracte(p.c(), {"MAD-01/0000002/24/01-FQS", "FQS", 2024, 2});
    QStringList inicials;
    // Takes the place of the agenda window and notes the contract it was asked for, so two presses
    // leave two codes in order.
    Finestres::registra<OberturaAgenda>(
        [&inicials](Sessio&, QWidget*, const OberturaAgenda& o) { inicials << o.Contracte; });
    frmMain main(p.sessio);
    main.show();
    main.findChild<QAction*>("mnuFacProp")->trigger();
    // Opened from the main window's menu here and not by obreContractes, so the contract window is
    // found as the active subwindow.
    auto* contractes = qobject_cast<frmCapcalera*>(main.mdiArea()->activeSubWindow()->widget());
    QVERIFY(contractes);
    prem(*contractes, "cmbAccions");
    prem(*contractes, "cmbSeguent");
    prem(*contractes, "cmbAccions");
    // The registration belongs neither to p nor to main, and its function refers to the local
    // list, so it is replaced by an empty one before that list goes away.
    Finestres::registra<OberturaAgenda>({});
    QCOMPARE(inicials, QStringList({"MAD-01/0000001/24/01-FQS", "MAD-01/0000002/24/01-FQS"}));
}

// The clauses tab's button opens the current clause's annex while the
// contract is modified, as a double click on it does.
void OrdresCapcaleraTest::clauseAnnexOpenedFromItsButton()
{
    QTemporaryDir dir;
    const QString annex = dir.filePath("guerra.pdf");
    QFile f(annex);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ProvaContractes p;
    creaContracte(p.c(), {CodiOrdres, "FQS", 2024, 1});
    // The annex is a column of the clause itself; the row in ClausulesComu only ties clause 7 to
    // the contract, so the button needs both.
    insereix(p, "Clausules", {{"CodiClausula", 7}, {"Descripcio", "Guerra"}, {"FitxerAnnex", annex}});
    insereix(p, "ClausulesComu", {{"CodiContracte", CodiOrdres}, {"CodiClausula", 7}});
    auto w = obreContractes(p.sessio, "FQS");
    clica(*w, "optFields_7");
    QVERIFY(!activat(*w, "cmbClausules"));
    prem(*w, "cmbModificar");
    // The button acts on the detail's current row, so the detail is first put on one, here the
    // only clause.
    w->fitxa().detall(Detall::Clausules).moveFirst();
    prem(*w, "cmbClausules");
    QCOMPARE(p.llancador.oberts, QStringList{annex});
}
