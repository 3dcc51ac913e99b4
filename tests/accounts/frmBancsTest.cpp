/*
 * Drives the frmBancs window through its named controls and compares what it shows, the messages
 * it raises and the rows left in the database. Tests that open the window build their own
 * ProvaLiquidacions, store their accounts, entries and lines through it, and only then create the
 * window. Answers are queued in p.dialegs before the press that asks for them; afterwards texts()
 * lists questions and messages together, in order. Where an entry is changed with the window
 * already open, the test is about what the window reads again and what it still holds from before.
 */
#include "frmBancsTest.h"

#include "ProvaComptes.h"
#include "accounts/FinestresComptes.h"
#include "accounts/frmBancs.h"
#include "app/Finestres.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "platform/Dialegs.h"
#include "settlements/FinestresLiquidacions.h"
#include "settlements/frmImpressionsLiquidacions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Lets a test table carry an optional answer: an empty optional is a cancelled question, which
// differs from an accepted empty text. The macro has to stand outside the anonymous namespace, and
// before the first addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// These prompts are compared literally with what the window asks, so a change of wording there has
// to be repeated here.
const QString Desti = "Código de la cuenta financiera destino";
const QString CercaNumero = "Introduzca el Nº General a buscar";
const QString Seguent = "Siguiente?";

template <class T = QWidget> T* control(QWidget& w, const QString& nom)
{
    // Searches the children at any depth and needs both the object name and the type to match. The
    // warning names the control before a caller goes on with the null.
    T* c = w.findChild<T*>(nom);
    if (!c) qWarning() << "no control" << nom;
    return c;
}

// The texts of one column of a grid, top to bottom.
QString columna(QWidget& w, const QString& graella, int col)
{
    // Reads the model, so the order is the one the window loaded, and the texts are the display
    // ones, with amounts already formatted. Amounts hold commas too: "100,00 €,300,00 €" is two
    // cells. An empty grid gives an empty text, which compares equal to QString().
    const QAbstractItemModel* m = control<QTableView>(w, graella)->model();
    QStringList textos;
    for (int fila = 0; fila < m->rowCount(); ++fila)
        textos << m->index(fila, col).data().toString();
    return textos.join(',');
}

QString titol(QWidget& w, const QString& graella, int col)
{
    return control<QTableView>(w, graella)->model()->headerData(col, Qt::Horizontal).toString();
}

void ordena(QWidget& w, const QString& llista, const QString& ordre)
{
    QComboBox* c = control<QComboBox>(w, llista);
    // The text must match an item of the list, as findText gives -1 otherwise and that clears the
    // choice. Choosing the item already current emits no change signal.
    c->setCurrentIndex(c->findText(ordre));
}

// The entries and their breakdown, shown.
void obrePanells(QWidget& w)
{
    prem(w, "cmbMoviments_0");
    prem(w, "cmbMoviments_1");
}

void digitsCompte(ProvaSessio& p, const QString& digits)
{
    // Deleting first leaves no row at all for a null, and exactly one for any other value,
    // whatever the configuration held before.
    p.executa("DELETE FROM Configuracio WHERE Parametre = 'ComptaDigits'");
    if (!digits.isNull())
        p.executa("INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaDigits', ?)",
                  {digits});
}

// Where the entry 1 of the account 1 stands now, "account/number".
QString llocApunt(ProvaSessio& p, const QString& condicio = "Descripcio = 'moguda'")
{
    // The condition has to pick a single entry, as each half of the place is read by its own
    // query. The description serves as the mark because a move changes both the account and the
    // number: entry 1/1 moved to an empty account 2 reads "2/1".
    return ids(p.c(), "SELECT CodiBanc FROM MovimentsFinancers WHERE " + condicio) + '/' +
           ids(p.c(), "SELECT NumApunt FROM MovimentsFinancers WHERE " + condicio);
}

} // namespace

void frmBancsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmBancsTest::codeOfNewAccount_data()
{
    QTest::addColumn<QList<int>>("existents");
    QTest::addColumn<int>("esperat");
    QTest::newRow("empty table") << QList<int>{} << 1;
    // The gap tells the rules apart: the first free code would be 3 and the count plus 1 would be
    // 4, but the highest plus 1 is 8.
    QTest::newRow("after 1, 2 and 7") << QList<int>{1, 2, 7} << 8;
}

// The code is never typed: the first save gives the highest plus 1, and the
// history keeps the new account.
void frmBancsTest::codeOfNewAccount()
{
    QFETCH(QList<int>, existents);
    QFETCH(int, esperat);
    ProvaLiquidacions p;
    // The accounts that come with the test database would raise the highest code, so only those of
    // the row may remain.
    p.executa("DELETE FROM Bancs");
    for (int codi : existents)
        p.executa("INSERT INTO Bancs (Codi, Nom) VALUES (?, 'Cuenta')", {codi});
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbAfegir");
    QVERIFY(control<QLineEdit>(w, "txtFields_0")->isReadOnly());
    // The order lists are off while the new account is being edited and come back once it is
    // saved, as checked below.
    QVERIFY(!activat(w, "cbOrdre_0") && !activat(w, "cbOrdre_1"));
    escriuA(w, "txtFields_1", "Nueva");
    // The save needs a ledger account of the configured length; ledgerAccountLength covers the
    // refusals.
    escriuA(w, "txtFields_12", "57200001");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(w.navegant());
    QVERIFY(activat(w, "cbOrdre_0") && activat(w, "cbOrdre_1"));
    QCOMPARE(textDe(w, "txtFields_0"), QString::number(esperat));
    // The code on screen does not prove that anything was stored, so the row is looked up by that
    // code together with both typed values.
    QCOMPARE(p.compta("SELECT count(*) FROM Bancs WHERE Codi = ? AND Nom = 'Nueva' AND "
                      "CompteComptable = '57200001'",
                      {esperat}),
             1);
    QVERIFY(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = 'Bancs' AND "
                     "ValorClau1 = ?",
                     {QString::number(esperat)}) > 0);
}

void frmBancsTest::ledgerAccountLength_data()
{
    QTest::addColumn<QString>("digits"); // null: no key
    QTest::addColumn<QString>("compte");
    QTest::addColumn<QString>("desat"); // null: refused
    QTest::newRow("7 of 8") << "8" << "1234567" << QString();
    // Ten characters are typed, but the length is taken after trimming, and the trimmed eight are
    // what is stored.
    QTest::newRow("blanks around do not count") << "8" << " 12345678 " << "12345678";
    // Without the key the required length is 8, which this row and the next fix from both sides: 8
    // characters pass and 9 do not.
    QTest::newRow("8 without the key") << QString() << "12345678" << "12345678";
    QTest::newRow("9 without the key") << QString() << "123456789" << QString();
    QTest::newRow("12 of 12") << "12" << "123456789012" << "123456789012";
    // An empty account is refused with the same message as one of the wrong length.
    QTest::newRow("empty") << "8" << "" << QString();
}

void frmBancsTest::ledgerAccountLength()
{
    QFETCH(QString, digits);
    QFETCH(QString, compte);
    QFETCH(QString, desat);
    ProvaLiquidacions p;
    digitsCompte(p, digits);
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbModificar");
    escriuA(w, "txtFields_12", compte);
    prem(w, "cmbGravar");
    // Account 1 starts without a ledger account, so a null here after a refusal shows that nothing
    // was written.
    const QVariant guardat = p.valor("SELECT CompteComptable FROM Bancs WHERE Codi = 1");
    // Tests for null and not for empty: a null expected value is the table's mark for a refusal.
    if (desat.isNull()) {
        QCOMPARE(p.dialegs.texts(),
                 QStringList{"Es obligatorio indicar la cuenta contable asignada a la cuenta "
                             "financiera"});
        QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
        // After the refusal the window is still editing, so the account can be corrected and saved
        // again.
        QVERIFY(!w.navegant());
        QVERIFY(guardat.isNull());
    } else {
        QCOMPARE(p.dialegs.texts(), QStringList());
        QCOMPARE(guardat.toString(), desat);
    }
}

// Entries keep their account: another account would take its code and its
// entries with it.
void frmBancsTest::accountInUseNotDeleted()
{
    ProvaLiquidacions p;
    creaApunt(p.c(), {1, 1});
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbBorrar");
    // The refusal is the only text, so the check for entries comes before the question that
    // confirms a deletion.
    QCOMPARE(p.dialegs.texts(),
             QStringList{"En la tabla MovimentsFinancers hay registros que utilizan este elemento"});
    QCOMPARE(p.compta("SELECT count(*) FROM Bancs WHERE Codi = 1"), 1);
    // Empties the record of messages, so that the next comparison sees only what the second
    // deletion raises.
    p.dialegs.neteja();
    prem(w, "cmbSeguent");
    // The next account has no entries, so this time the question is asked, and its answer has to
    // be waiting before the press.
    p.dialegs.respostes << Dialegs::Si;
    prem(w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), QStringList{PreguntaEsborrar});
    QCOMPARE(p.compta("SELECT count(*) FROM Bancs"), 1);
    // Exactly one row: the deletion that was refused above left no trace in the history of deleted
    // records.
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricBorrats WHERE NomTaula = 'Bancs'"), 1);
}

// Only the finalised entries of the account shown, in each order; another
// account shows its own.
void frmBancsTest::finalisedEntriesInOrder()
{
    ProvaLiquidacions p;
    // The values run account, number, kind, company code, finalised, transfer stamp, settlement
    // type and amount. Entry 3 below keeps the defaults, which leave it open, so it must not be
    // listed.
    creaApunt(p.c(), {1, 1, "C", "00001", 1, {}, 0, 300});
    creaApunt(p.c(), {1, 2, "R", "00003", 1, {}, 0, 100});
    creaApunt(p.c(), {1, 3});
    creaApunt(p.c(), {2, 4, "C", "00001", 1});
    p.executa("UPDATE MovimentsFinancers SET NomCia = 'ZETA' WHERE NumApunt = 1");
    p.executa("UPDATE MovimentsFinancers SET NomCia = 'ALFA' WHERE NumApunt = 2");
    frmBancs w(p.sessio);
    w.show();
    // The grid stays empty until its panel is first opened, even though account 1 has entries.
    QCOMPARE(columna(w, "grdMovis", 0), QString());
    prem(w, "cmbMoviments_0");
    QCOMPARE(control<QPushButton>(w, "cmbMoviments_0")->text(), "Movimientos <<<");
    // Entry 3 is left out as open and entry 4 as belonging to account 2; the other two come with
    // the higher number first.
    QCOMPARE(columna(w, "grdMovis", 0), "2,1");
    QCOMPARE(columna(w, "grdMovis", 1), "03/05/24,02/05/24");
    QCOMPARE(columna(w, "grdMovis", 2), "100,00 €,300,00 €");
    QCOMPARE(columna(w, "grdMovis", 4), "ALFA,ZETA");
    // By date the latest comes first, 3 May before 2 May, which again gives 2,1. By company the
    // names ascend, ALFA before ZETA, with the same result.
    ordena(w, "cbOrdre_0", "Fecha");
    QCOMPARE(columna(w, "grdMovis", 0), "2,1");
    ordena(w, "cbOrdre_0", "Compañía");
    QCOMPARE(columna(w, "grdMovis", 0), "2,1");
    // With 100 and 300 the ascending amounts would also give 2,1. Lowering entry 1 to 50 turns the
    // order into 1,2, which shows both that the amount sorts and that a change of order reads the
    // entries again.
    p.executa("UPDATE MovimentsFinancers SET ImportApunt = 50 WHERE NumApunt = 1");
    ordena(w, "cbOrdre_0", "Importe");
    QCOMPARE(columna(w, "grdMovis", 0), "1,2");
    prem(w, "cmbSeguent");
    QCOMPARE(columna(w, "grdMovis", 0), "4");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

void frmBancsTest::breakdownByKind_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<int>("tipusLiquidacio");
    QTest::addColumn<QString>("columna5");
    QTest::addColumn<QStringList>("imports"); // the two amount columns, as shown
    QTest::addColumn<QStringList>("sumes");
    QTest::addColumn<QString>("perImport"); // idMED by "Importe"
    QTest::addColumn<QString>("perCompanyia");
    QTest::newRow("standard")
        << "C" << 0 << "Corretaje" << QStringList{"90,00 €,45,00 €", "5,00 €,8,00 €"}
        << QStringList{"135,00 €", "13,00 €"} << "12,11"
        << "12,11";
    // No amount to sort by: by contract.
    QTest::newRow("current account")
        << "R" << 2 << "Corretaje" << QStringList{"0,00 €,0,00 €", "5,00 €,8,00 €"}
        << QStringList{"0,00 €", "13,00 €"} << "11,12"
        << "12,11";
    QTest::newRow("sub-agent") << "S" << 0 << "IRPF"
                               << QStringList{"30,00 €,20,00 €", "4,50 €,3,00 €"}
                               << QStringList{"50,00 €", "7,50 €"} << "12,11"
                               << "11,12";
}

// Each kind of entry shows its own amounts and sums, and sorts by its own
// columns.
void frmBancsTest::breakdownByKind()
{
    QFETCH(QString, tipusCia);
    QFETCH(int, tipusLiquidacio);
    QFETCH(QString, columna5);
    QFETCH(QStringList, imports);
    QFETCH(QStringList, sumes);
    QFETCH(QString, perImport);
    QFETCH(QString, perCompanyia);
    ProvaLiquidacions p;
    // The same value creates the entry and then its lines, which ties them to each other. Kind S
    // needs lines made by creaLiniaSubAgent, the other kinds those of creaLinia.
    const Apunt a{1, 1, tipusCia, tipusCia == "S" ? "7" : "00001", 1, {}, tipusLiquidacio};
    creaApunt(p.c(), a);
    if (tipusCia == "S") {
        creaLiniaSubAgent(p.c(), a, {11, 30, 4.5});
        creaLiniaSubAgent(p.c(), a, {12, 20, 3});
    } else {
        creaLinia(p.c(), a, {11, "CEDENTE", "REASEG", 100, 10, 5});
        creaLinia(p.c(), a, {12, "CEDENTE", "REASEG", 50, 5, 8});
        p.executa("UPDATE MovimentsFinancersDetall SET CodiCia = '00000' WHERE idMED = 12");
    }
    frmBancs w(p.sessio);
    w.show();
    obrePanells(w);
    QCOMPARE(columna(w, "grdDesglos_0", 1), "11,12");
    QCOMPARE(columna(w, "grdDesglos_0", 2), tipusCia + ',' + tipusCia);
    QCOMPARE(columna(w, "grdDesglos_0", 4), imports[0]);
    QCOMPARE(columna(w, "grdDesglos_0", 5), imports[1]);
    QCOMPARE(titol(w, "grdDesglos_0", 5), columna5);
    QCOMPARE(textDe(w, "lblFields_0"), sumes[0]);
    QCOMPARE(textDe(w, "lblFields_1"), sumes[1]);
    ordena(w, "cbOrdre_1", "Importe");
    QCOMPARE(columna(w, "grdDesglos_0", 1), perImport);
    ordena(w, "cbOrdre_1", "Compañía");
    QCOMPARE(columna(w, "grdDesglos_0", 1), perCompanyia);
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// Each button flips its panel; hidden, the entries keep the breakdown's
// state. An account without entries shows no line and zero sums.
void frmBancsTest::panelsToggle()
{
    ProvaLiquidacions p;
    const Apunt a{1, 1, "C", "00001", 1};
    creaApunt(p.c(), a);
    creaLinia(p.c(), a, {11, "CEDENTE", "REASEG", 100, 10, 5});
    frmBancs w(p.sessio);
    w.show();
    QVERIFY(control(w, "frameMovis")->isHidden());
    prem(w, "cmbMoviments_0");
    QVERIFY(!control(w, "frameMovis")->isHidden());
    // isHidden reports the control's own state, not whether a parent hides it, so this holds with
    // the entries panel open and shows that the breakdown is still closed.
    for (const char* amagat : {"grdDesglos_0", "frameSumatori", "cmbCercarNumGral"})
        QVERIFY2(control(w, amagat)->isHidden(), amagat);
    prem(w, "cmbMoviments_1");
    QCOMPARE(control<QPushButton>(w, "cmbMoviments_1")->text(), "Desglose <<<");
    for (const char* vist : {"grdDesglos_0", "frameSumatori", "cmbCercarNumGral"})
        QVERIFY2(!control(w, vist)->isHidden(), vist);
    prem(w, "cmbMoviments_0");
    QCOMPARE(control<QPushButton>(w, "cmbMoviments_0")->text(), "Movimientos >>>");
    QVERIFY(control(w, "frameMovis")->isHidden());
    // Opening the entries again brings the breakdown back with its line, without a second press on
    // its own button.
    prem(w, "cmbMoviments_0");
    QVERIFY(!control(w, "grdDesglos_0")->isHidden());
    QCOMPARE(columna(w, "grdDesglos_0", 1), "11");
    // Goes on to account 2, which has no entries; both panels stay open, and the move button goes
    // off as there is nothing to move.
    prem(w, "cmbSeguent");
    QCOMPARE(columna(w, "grdMovis", 0), QString());
    QCOMPARE(columna(w, "grdDesglos_0", 1), QString());
    QCOMPARE(textDe(w, "lblFields_0"), "0,00 €");
    QCOMPARE(textDe(w, "lblFields_1"), "0,00 €");
    QVERIFY(!activat(w, "cmbMoviments_2"));
    prem(w, "cmbMoviments_1");
    QCOMPARE(control<QPushButton>(w, "cmbMoviments_1")->text(), "Desglose >>>");
    QVERIFY(control(w, "grdDesglos_0")->isHidden());
}

void frmBancsTest::generalNumberTraced_data()
{
    QTest::addColumn<std::optional<QString>>("resposta");
    QTest::addColumn<QList<int>>("respostes");
    QTest::addColumn<QStringList>("missatges"); // after the question
    QTest::addColumn<QString>("lloc");          // "account/entry/line" shown at the end
    const QString Final = "No está liquidado en más movimientos";
    // The first yes goes from 1/1 to 2/3 and the second finds no further entry, so the closing
    // message comes up and the window stays on the last place found.
    QTest::newRow("two entries, both seen")
        << std::optional<QString>("6") << QList<int>{Dialegs::Si, Dialegs::Si}
        << QStringList{Seguent, Seguent, Final} << "2/3/6";
    // The blanks around the 6 are ignored, and answering no stays on the first entry that holds
    // it.
    QTest::newRow("no next") << std::optional<QString>(" 6 ") << QList<int>{Dialegs::No}
                             << QStringList{Seguent} << "1/1/6";
    QTest::newRow("open settlement")
        << std::optional<QString>("8") << QList<int>{}
        << QStringList{"Este número general está en  una liquidación no finalizada"} << "1/1/5";
    QTest::newRow("not settled") << std::optional<QString>("9") << QList<int>{}
                                 << QStringList{"Este número general no está liquidado"}
                                 << "1/1/5";
    // The number 6 is settled, so cutting the fraction off would have found it; the answer has to
    // be taken whole.
    QTest::newRow("a fraction") << std::optional<QString>("6,5") << QList<int>{}
                                << QStringList{"Este número general no está liquidado"}
                                << "1/1/5";
    // Zero, empty, letters and cancel all end the search with no message and no move. The
    // cancelled answer has no text, so its row is named with the word cancel.
    for (const std::optional<QString>& nula :
         {std::optional<QString>("0"), std::optional<QString>(""), std::optional<QString>("abc"),
          std::optional<QString>()})
        QTest::newRow(qPrintable("silent " + nula.value_or("cancel")))
            << nula << QList<int>{} << QStringList{} << "1/1/5";
}

// The number 6 is settled in the entries 1/1 and 2/3, the number 8 only in
// the open entry 1/2.
void frmBancsTest::generalNumberTraced()
{
    QFETCH(std::optional<QString>, resposta);
    QFETCH(QList<int>, respostes);
    QFETCH(QStringList, missatges);
    QFETCH(QString, lloc);
    ProvaLiquidacions p;
    const Apunt primer{1, 1, "C", "00001", 1};
    const Apunt segon{2, 3, "C", "00001", 1};
    const Apunt obert{1, 2};
    for (const Apunt& a : {primer, segon, obert})
        creaApunt(p.c(), a);
    creaLinia(p.c(), primer, {5});
    creaLinia(p.c(), primer, {6});
    liquidaDeNou(p.c(), segon, 6);
    creaLinia(p.c(), obert, {8});
    frmBancs w(p.sessio);
    w.show();
    obrePanells(w);
    p.dialegs.entrades << resposta;
    for (int r : respostes)
        p.dialegs.respostes << Dialegs::Boto(r);
    prem(w, "cmbCercarNumGral");
    QCOMPARE(p.dialegs.texts(), QStringList{CercaNumero} + missatges);
    // The question proposes 0, which is one of the silent answers, so accepting it untouched does
    // nothing.
    QCOMPARE(p.dialegs.proposades, QStringList{"0"});
    // A find has to move the account, the entry and the line together, so the place is read from
    // the three record sets at once.
    QCOMPARE(w.datBancsRS()->valor("Codi").toString() + '/' +
                 w.datMovisRS()->valor("NumApunt").toString() + '/' +
                 w.datDesglosRS(0)->valor("idMED").toString(),
             lloc);
}

// The entry takes the other account's next number and name, and its lines
// go with it; it leaves the list shown.
void frmBancsTest::entryMovedWithItsLines()
{
    ProvaLiquidacions p;
    const Apunt companyia{1, 1, "C", "00001", 1};
    const Apunt subAgent{1, 2, "S", "7", 1};
    creaApunt(p.c(), companyia);
    creaApunt(p.c(), subAgent);
    creaApunt(p.c(), {2, 41, "C", "00001", 1});
    creaLinia(p.c(), companyia, {11});
    creaLinia(p.c(), companyia, {12});
    creaLiniaSubAgent(p.c(), subAgent, {13, 30, 3});
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbMoviments_0");
    QCOMPARE(columna(w, "grdMovis", 0), "2,1");
    // One answer for each of the two presses below. Entry 2 heads the list, so it moves first and
    // takes 41 + 1 = 42; entry 1 follows and takes 43.
    p.dialegs.entrades << "2" << "2";
    prem(w, "cmbMoviments_2");
    QCOMPARE(columna(w, "grdMovis", 0), "1");
    prem(w, "cmbMoviments_2");
    QCOMPARE(columna(w, "grdMovis", 0), QString());
    QCOMPARE(p.dialegs.texts(), (QStringList{Desti, Desti}));
    // The question proposes the account shown, which is still 1 the second time: the window does
    // not follow the entry to its new account.
    QCOMPARE(p.dialegs.proposades, (QStringList{"1", "1"}));
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "NumApunt = 42 AND TipusCia = 'S' AND NomBanc = 'Banco' AND Finalitzat = 1"),
             1);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2 AND "
                      "NumApunt = 43 AND TipusCia = 'C' AND NomBanc = 'Banco'"),
             1);
    // The lines of a sub-agent are in a table of their own, so the move has to renumber whichever
    // table belongs to the kind of entry.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetallSubAgent WHERE "
                      "CodiBanc = 2 AND NumApunt = 42"),
             1);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall WHERE CodiBanc = 2 AND "
                      "NumApunt = 43"),
             2);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 1"), 0);
}

void frmBancsTest::moveAnswers_data()
{
    QTest::addColumn<std::optional<QString>>("resposta");
    QTest::addColumn<QStringList>("missatges"); // after the question
    QTest::addColumn<QString>("lloc");
    const QStringList cap;
    // The message quotes the answer without the blanks around it: " 7.5" is reported as «7.5».
    const auto refusat = [](const char* resposta) {
        return QStringList{QString("El valor «%1» no es un número entero válido").arg(resposta)};
    };
    QTest::newRow("empty") << std::optional<QString>("") << cap << "1/1";
    QTest::newRow("cancelled") << std::optional<QString>() << cap << "1/1";
    QTest::newRow("zero") << std::optional<QString>(" 0") << cap << "1/1";
    // Account 8 has no entries, so the numbering starts there at 1. It also makes the rows "8abc"
    // and "8,0" meaningful: reading them as 8 would have moved the entry.
    QTest::newRow("an account without entries") << std::optional<QString>(" 8") << cap << "8/1";
    // No number read from the start of the answer, nor rounded.
    QTest::newRow("an account's number, then letters")
        << std::optional<QString>("8abc") << refusat("8abc") << "1/1";
    QTest::newRow("no number") << std::optional<QString>("abc") << refusat("abc") << "1/1";
    QTest::newRow("a decimal point") << std::optional<QString>(" 7.5") << refusat("7.5") << "1/1";
    QTest::newRow("decimals") << std::optional<QString>("8,0") << refusat("8,0") << "1/1";
    QTest::newRow("no such account")
        << std::optional<QString>("6") << QStringList{"Cuenta financiera inexistente"} << "1/1";
    QTest::newRow("the same account")
        << std::optional<QString>("1")
        << QStringList{"La nueva cuenta financiera ha de ser distinta de la actual"} << "1/1";
}

void frmBancsTest::moveAnswers()
{
    QFETCH(std::optional<QString>, resposta);
    QFETCH(QStringList, missatges);
    QFETCH(QString, lloc);
    ProvaLiquidacions p;
    p.executa("INSERT INTO Bancs (Codi, Nom) VALUES (8, 'Ocho')");
    creaApunt(p.c(), {1, 1, "C", "00001", 1});
    // Marks the entry so that llocApunt still finds it after its account and number have changed.
    p.executa("UPDATE MovimentsFinancers SET Descripcio = 'moguda'");
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbMoviments_0");
    p.dialegs.entrades << resposta;
    prem(w, "cmbMoviments_2");
    QCOMPARE(p.dialegs.texts(), QStringList{Desti} + missatges);
    // When nothing follows the question, the last text is the question itself, so the icon is
    // checked just for the refusals.
    if (!missatges.isEmpty()) QCOMPARE(p.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    QCOMPARE(llocApunt(p), lloc);
}

void frmBancsTest::moveRefused_data()
{
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<QString>("traspassat"); // stored before the window opens
    QTest::addColumn<int>("entretant");      // 1 stamped, 2 number taken, meanwhile
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("lloc");
    // One letter for each of thirteen permissions; the read-only row has the same length and
    // differs in the fifth letter alone.
    const QString tots(13, 'E');
    // The window already knows of the stamp when it opens, so the button is off and the press does
    // not even ask for an account.
    QTest::newRow("stamped by the transfer") << tots << "2024-05-31" << 0 << QStringList{} << "1/1";
    // A stamp of 0 counts as not transferred: the button is on and the entry moves.
    QTest::newRow("a stamp of 0 moves") << tots << "0" << 0 << QStringList{Desti} << "2/1";
    // The window was loaded before the stamp, so the button is on and the question is asked; the
    // refusal shows that the stamp is read again before moving.
    QTest::newRow("stamped meanwhile")
        << tots << QString() << 1
        << QStringList{Desti, "Este apunte ya ha sido traspasado a contabilidad"} << "1/1";
    QTest::newRow("read only") << "EEEELEEEEEEEE" << QString() << 0
                               << QStringList{"No tiene permiso para modificar estos datos"}
                               << "1/1";
    // The second message is the database's own and depends on the engine, so the table lists only
    // the question and the test checks that some text follows it.
    QTest::newRow("number taken meanwhile") << tots << QString() << 2 << QStringList{Desti}
                                            << "1/1";
}

// Nothing changes: a transferred entry stays, whoever asks, and a failure
// undoes the whole move.
void frmBancsTest::moveRefused()
{
    QFETCH(QString, accessos);
    QFETCH(QString, traspassat);
    QFETCH(int, entretant);
    QFETCH(QStringList, missatges);
    QFETCH(QString, lloc);
    ProvaLiquidacions p(accessos);
    creaApunt(p.c(), {1, 1, "C", "00001", 1, traspassat});
    creaLinia(p.c(), {1, 1, "C", "00001", 1}, {11});
    p.executa("UPDATE MovimentsFinancers SET Descripcio = 'moguda'");
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbMoviments_0");
    QCOMPARE(activat(w, "cmbMoviments_2"), traspassat != "2024-05-31");
    // Written behind the window's back, after it loaded the entry and set the state of the button.
    if (entretant == 1) p.executa("UPDATE MovimentsFinancers SET Traspassat = '2024-06-01'");
    if (entretant == 2) {
        // Another workstation files an entry under the number the move read.
        const QString insert = "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt) VALUES "
                               "(NEW.CodiBanc, NEW.NumApunt)";
        // The trigger files a row under the new key just before the update does, so the update
        // meets a duplicate and fails. It is created after the description is set above, as that
        // update would fire it too. SQLite takes the statement in the trigger body, whereas
        // PostgreSQL needs a function, which returns NEW to let the update go on.
        if (p.c().motor() == Motor::SQLite) {
            p.executa("CREATE TRIGGER pren BEFORE UPDATE ON MovimentsFinancers BEGIN " + insert +
                      "; END");
        } else {
            p.executa("CREATE FUNCTION pren() RETURNS trigger AS $$ BEGIN " + insert +
                      "; RETURN NEW; END $$ LANGUAGE plpgsql");
            p.executa("CREATE TRIGGER pren BEFORE UPDATE ON MovimentsFinancers FOR EACH ROW "
                      "EXECUTE FUNCTION pren()");
        }
    }
    p.dialegs.entrades << "2";
    prem(w, "cmbMoviments_2");
    if (entretant == 2) {
        QCOMPARE(p.dialegs.texts().size(), 2);
        QVERIFY(!p.dialegs.texts().last().isEmpty());
    } else {
        QCOMPARE(p.dialegs.texts(), missatges);
        // The rows refused without a question leave the queued account unused, so it is discarded.
        p.dialegs.entrades.clear();
    }
    QCOMPARE(llocApunt(p), lloc);
    // One entry if it moved, otherwise none; in the duplicate case this also shows that the
    // trigger's row was undone with the rest.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 2"),
             lloc == "2/1" ? 1 : 0);
    // The line must be wherever its entry ended. The first character of the place is the account,
    // which works because the accounts here have a single digit.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall WHERE CodiBanc = ?",
                      {lloc.left(1).toInt()}),
             1);
}

// The print window takes the entry shown; with the entries hidden, or none
// shown, nothing opens.
void frmBancsTest::printOpensTheEntryShown()
{
    // The windows are registered before crea is asked for one by its name.
    RegistraFinestresLiquidacions();
    RegistraFinestresComptes();
    ProvaLiquidacions p;
    creaApunt(p.c(), {2, 5, "C", "00001", 1});
    std::unique_ptr<QWidget> creada(
        Finestres::crea("frmBancs", "Cuentas financieras", p.sessio, nullptr));
    auto* w = qobject_cast<frmBancs*>(creada.get());
    QVERIFY(w);
    w->show();
    prem(*w, "cmbImprimir"); // no modal window: the test would hang
    prem(*w, "cmbMoviments_0");
    // The panel is open now, but account 1 has no entry to print.
    prem(*w, "cmbImprimir");
    prem(*w, "cmbSeguent");
    // Neither value can match by accident: if no print window opens, the zeros fail against 2 and
    // 5.
    int banc = 0, numero = 0;
    // Set before the press, since the modal window holds up the test until it closes. The callback
    // copies the entry it was given and then closes it, so that the press can return.
    alObrirModal([&](QWidget* modal) {
        auto* impressio = qobject_cast<frmImpressionsLiquidacions*>(modal);
        QVERIFY(impressio);
        banc = impressio->CodiBanc;
        numero = impressio->NumApunt;
        modal->close();
    });
    prem(*w, "cmbImprimir");
    QCOMPARE(banc, 2);
    QCOMPARE(numero, 5);
}
