/*
 * Drives the company window through its buttons, boxes and grids, and checks the outcome in the
 * window, in the scripted dialogs and in the database. A test usually fills a database, builds the
 * services over it and then the window, and reaches the controls by their object names. Companies
 * go in before the window is shown, so that it opens on them. Dialog answers and the handlers of
 * modal windows are set before the press that needs them, because the dialog comes up during that
 * press.
 */
#include "frmCiesTest.h"

#include "BaseDadesProva.h"
#include "CompanyiesProva.h"
#include "FallesProva.h"
#include "ProvaFinestres.h"
#include "app/Finestres.h"
#include "db/RowSet.h"
#include "masters/CompanyiaEditor.h"
#include "masters/frmCies.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSize>
#include <QTableView>
#include <QTest>

namespace {

QLineEdit* caixa(QWidget& w, int index)
{
    return w.findChild<QLineEdit*>(QString("txtFields_%1").arg(index));
}

// Clicks the centre of the row's first cell, in viewport coordinates, so the view must already be
// shown and the row be within sight.
void dobleClic(QWidget& w, const char* graella, int fila)
{
    auto* vista = w.findChild<QTableView*>(graella);
    const QRect r = vista->visualRect(vista->model()->index(fila, 0));
    // A view takes a double click on the cell its press went to.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, r.center());
}

// Types a search into the search window the next step opens.
void cercaAlObrir(const QString& text, const char* boto)
{
    // Both values are captured by copy because the handler runs after this function has returned.
    // For `boto` only the pointer is copied, so the callers pass string literals.
    alObrirModal([text, boto](QWidget* cerca) {
        QTest::keyClicks(cerca->findChild<QLineEdit*>("txtCerca"), text);
        prem(*cerca, boto);
    });
}

} // namespace

void frmCiesTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmCiesTest::pickerOfReinsurers()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001", "C");
    creaCompanyia(db.connexio(), "00002", "R");
    ServeisCies s(db);
    frmCies w(s.sessio);
    // The kind is set before the window is shown. It is then expected to read only 00002, the one
    // company of kind R, with its filter fixed on that kind.
    w.TipusCia = "R";
    w.show();
    QCOMPARE(w.datCiesRS()->recordCount(), 1);
    auto* filtre = w.findChild<QComboBox*>("comboFields_0");
    QCOMPARE(filtre->currentText(), "Reaseguradora");
    QVERIFY(!filtre->isEnabled());

    prem(w, "cmbAfegir");
    QCOMPARE(caixa(w, 17)->text(), "R");
    // A company added from the picker takes the picker's kind, so none of the five kind options
    // may be changed.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!w.findChild<QWidget*>(QString("opTipusCia_%1").arg(i))->isEnabled());
    escriuCamp(w, 11, "Reaseguros del Norte");
    escriuCamp(w, 19, "REA NORTE");
    escriuCamp(w, 12, "Francia");
    escriuCamp(w, 2, "40000003");
    escriuCamp(w, 18, "41000003");
    prem(w, "cmbGravar");
    QCOMPARE(s.dialegs.texts(), QStringList());
    // The code is given at the save: 00001 and 00002 are taken, so the new company gets 00003.
    QCOMPARE(caixa(w, 1)->text(), "00003");

    prem(w, "cmbSortir");
    QVERIFY(!w.isVisible());
    // ValorRetorn holds a condition that can follow WHERE as it stands, which is how an opener can
    // find the chosen company.
    const QString sql = "SELECT TipusCia FROM Companyies WHERE " + w.ValorRetorn;
    QCOMPARE(ValorProva(db.connexio(), sql).toString(), "R");
}

void frmCiesTest::saveShowsEveryMissingField()
{
    BaseDadesProva db;
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    prem(w, "cmbAfegir");
    prem(w, "cmbGravar");
    // One press brings all six messages: the checks go on after the first refusal. The window then
    // stays in add mode and nothing is stored.
    QCOMPARE(s.dialegs.texts(),
             QStringList({"Es obligatorio indicar un tipo de compañía",
                          "Es obligatorio indicar un nombre de compañía",
                          "Es obligatorio indicar el pais de compañía",
                          "Es obligatorio indicar un nombre abreviado de compañía",
                          "Es obligatorio indicar la cuenta contable asignada a la compañía",
                          "Es obligatorio indicar la cuenta contable de corretaje asignada a la "
                          "compañía"}));
    QCOMPARE(w.mode(), int(ModeAfegir));
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM Companyies"), 0);
}

void frmCiesTest::refusalGivesTheBoxTheFocus_data()
{
    QTest::addColumn<QString>("tipus");       // the picker's kind; empty: chosen in the window
    QTest::addColumn<QStringList>("escrits"); // typed over a complete company (box, text, …)
    QTest::addColumn<QString>("caixa");
    // Without a picker's kind no option is chosen, so the otherwise complete company is refused
    // for its kind and the first option gets the focus.
    QTest::newRow("kind") << "" << QStringList{} << "opTipusCia_0";
    QTest::newRow("name") << "R" << QStringList{"txtFields_11", ""} << "txtFields_11";
    // A single space counts as no country at all.
    QTest::newRow("country") << "R" << QStringList{"txtFields_12", " "} << "txtFields_12";
    QTest::newRow("short name") << "R" << QStringList{"txtFields_19", ""} << "txtFields_19";
    // Four digits are refused, where the eight of the complete company are accepted.
    QTest::newRow("ledger account") << "R" << QStringList{"txtFields_2", "4000"} << "txtFields_2";
    // Two boxes are wrong here. The account is typed first, yet the country gets the focus: the
    // order of the checks decides, not the order of typing.
    QTest::newRow("the country before the brokerage account")
        << "R" << QStringList{"txtFields_18", "4100", "txtFields_12", ""} << "txtFields_12";
}

// A refused save gives the focus to the box of the first refusal, wherever it stood.
void frmCiesTest::refusalGivesTheBoxTheFocus()
{
    QFETCH(QString, tipus);
    QFETCH(QStringList, escrits);
    QFETCH(QString, caixa);
    BaseDadesProva db;
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.TipusCia = tipus;
    // The focus can only be compared in an active window, so showing it is not enough.
    QVERIFY(mostraActiva(w));
    prem(w, "cmbAfegir");
    // Box names and texts alternate. This company would be saved as it stands if it had a kind, so
    // each row is refused only for what it changes.
    const QStringList completa{
        "txtFields_11", "Reaseguros del Norte", "txtFields_19", "REA NORTE",    "txtFields_12",
        "Francia",      "txtFields_2",          "40000003",     "txtFields_18", "41000003"};
    // The row's own texts come after the complete ones and win: for "ledger account", txtFields_2
    // gets 40000003 first and ends as 4000.
    QCOMPARE(enfocatEnDesar(w, completa + escrits, "txtFields_10"), caixa);
    QVERIFY(!s.dialegs.texts().isEmpty());
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM Companyies"), 0);
}

// Both ledger accounts take as many characters as the accounts say, up to 15.
void frmCiesTest::twelveDigitLedgerAccounts()
{
    BaseDadesProva db;
    ServeisCies s(db);
    // The length is stored before the window is built. With ComptaDigits at 12, the two accounts
    // below, of twelve characters each, are the right length; the other tests here save accounts
    // of eight.
    ExecutaSQL(db.connexio(),
               "INSERT INTO Configuracio (Parametre, Valor) VALUES ('ComptaDigits', '12')");
    frmCies w(s.sessio);
    w.TipusCia = "R";
    w.show();
    prem(w, "cmbAfegir");
    const QList<QPair<int, QString>> caixes{{11, "Reaseguros SA"},
                                            {12, "Francia"},
                                            {19, "REASEG"},
                                            {2, "430000000012"},
                                            {18, "700000000012"}};
    for (const auto& [index, text] : caixes)
        escriuA(w, QString("txtFields_%1").arg(index), text);
    prem(w, "cmbGravar");
    QCOMPARE(s.dialegs.texts(), QStringList());
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM Companyies WHERE CompteComptable = "
                                   "'430000000012' AND CompteComptableCorretatge = '700000000012'"),
             1);
}

void frmCiesTest::deleteRefusedWhileAContractNamesIt()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    creaContacte(db.connexio(), "00001", 1, "Ana");
    // The contract names the company in CodiCedent, and that link is what blocks the delete.
    ExecutaSQL(
        db.connexio(),
        "INSERT INTO CapcaComu (Codi, CodiCedent) VALUES ('ESP-IN/0000001/24/01-FQS', '00001')");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    prem(w, "cmbBorrar");
    // No answer is queued, since the refusal comes in place of the question and not after it.
    QCOMPARE(s.dialegs.texts(),
             QStringList{"En la tabla CapcaComu hay registros que utilizan este elemento"});
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM Companyies"), 1);
    // The contact must still be there too: a refused delete may not take the details away before
    // it finds the contract.
    QCOMPARE(compta(db.connexio(), "SELECT COUNT(*) FROM ContactesCompanyies"), 1);
}

void frmCiesTest::deleteTakesContactsAndAccounts()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    creaCompanyia(c, "00001");
    creaContacte(c, "00001", 1, "Ana");
    creaContacte(c, "00001", 2, "Pedro");
    creaCompte(c, "00001", 1, true);
    creaCompanyia(c, "00002");
    creaContacte(c, "00002", 1, "Luis");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    // The answer is queued before the press, as the question is asked while the press is being
    // handled.
    s.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");
    QCOMPARE(s.dialegs.texts(), QStringList{"¿Seguro que quiere eliminar este registro?"});
    for (const char* taula : {"Companyies", "ContactesCompanyies", "CompanyiesBancs"})
        QCOMPARE(
            compta(c, QString("SELECT COUNT(*) FROM %1 WHERE CodiCompanyia = '00001'").arg(taula)),
            0);
    // Each deleted row leaves its own history row under the company's code: one company, two
    // contacts and one account make 4.
    QCOMPARE(compta(c, "SELECT COUNT(*) FROM HistoricBorrats WHERE ValorClau1 = '00001'"), 4);
    // The window moves on to the company that is left and reads its parts again: 00002 has one
    // contact, where 00001 had two.
    QCOMPARE(caixa(w, 1)->text(), "00002");
    QCOMPARE(w.datContactesRS().recordCount(), 1);
    QVERIFY(w.findChild<QAbstractButton*>("opTipusCia_0")->isChecked());

    // The last one gone, the window shows no company: none of its parts.
    s.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");
    QCOMPARE(caixa(w, 1)->text(), "");
    QCOMPARE(w.datContactesRS().recordCount(), 0);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!w.findChild<QAbstractButton*>(QString("opTipusCia_%1").arg(i))->isChecked());
}

void frmCiesTest::accountsReadOnlyUnlessWritable_data()
{
    QTest::addColumn<QString>("lletra");
    QTest::addColumn<int>("mode");
    QTest::newRow("write") << "E" << int(ModeModificar);
    QTest::newRow("read only") << "L" << int(ModeConsulta);
    QTest::newRow("closed") << "D" << int(ModeConsulta);
}

void frmCiesTest::accountsReadOnlyUnlessWritable()
{
    QFETCH(QString, lletra);
    QFETCH(int, mode);
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    creaCompte(db.connexio(), "00001", 1);
    // Only the thirteenth and last letter of the rights varies. The first twelve stay at E, so the
    // company itself can be modified in every row.
    ServeisCies s(db, QString(12, 'E') + lletra);
    frmCies w(s.sessio);
    w.show();
    prem(w, "cmbModificar");
    // The buttons ending in _1 belong to the accounts and follow the letter; the one ending in _0
    // stays enabled whatever the letter is.
    QCOMPARE(w.findChild<QWidget*>("cmbAfegirAux_1")->isEnabled(), lletra == "E");
    QCOMPARE(w.findChild<QWidget*>("cmbBorrarAux_1")->isEnabled(), lletra == "E");
    QVERIFY(w.findChild<QWidget*>("cmbAfegirAux_0")->isEnabled());
    // A double click on the account, then Enter (the keypad's too) on its line.
    const std::function<void()> obertures[] = {
        [&w] { dobleClic(w, "grdComptes", 0); },
        [&w] { QTest::keyClick(w.findChild<QTableView*>("grdComptes"), Qt::Key_Return); },
        [&w] {
            QTest::keyClick(w.findChild<QTableView*>("grdComptes"), Qt::Key_Enter,
                            Qt::KeypadModifier);
        }};
    for (const auto& obre : obertures) {
        // The handler is set again for each way of opening. It notes the mode and closes the
        // editor, so that the opening call can return. Capturing `obert` by reference holds
        // because obre() runs within the same pass of the loop.
        int obert = 0;
        alObrirModal([&obert](QWidget* editor) {
            if (const auto* e = qobject_cast<EditorCompanyia*>(editor)) obert = e->TipusTreball;
            editor->close();
        });
        obre();
        QCOMPARE(obert, mode);
    }
}

void frmCiesTest::contactSearchGoesOnFromTheLastHit()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    creaCompanyia(c, "00001");
    creaContacte(c, "00001", 1, "Ana");
    creaCompanyia(c, "00002");
    creaContacte(c, "00002", 1, "Pedro");
    creaContacte(c, "00002", 2, "Ana María");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    w.activateWindow();
    // What is searched depends on the grid that has the focus, and a grid only gets it in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QTableView*>("grdContactes")->setFocus();
    QCOMPARE(w.campCercar(), "Contactes");

    // The first search leaves the window on 00002, so the next one shows that cmdPrimer starts
    // again from the beginning: it goes back to Ana in 00001. Only then does cmdSeguent go on from
    // that hit to Ana María in 00002.
    cercaAlObrir("Pedro", "cmdPrimer");
    prem(w, "cmbCercar");
    QCOMPARE(caixa(w, 1)->text(), "00002");
    cercaAlObrir("Ana", "cmdPrimer");
    prem(w, "cmbCercar");
    QCOMPARE(caixa(w, 1)->text(), "00001");
    cercaAlObrir("Ana", "cmdSeguent");
    prem(w, "cmbCercar");
    QCOMPARE(caixa(w, 1)->text(), "00002");
    // The company found shows both its contacts, not just the one that matched.
    QCOMPARE(w.datContactesRS().recordCount(), 2);
}

void frmCiesTest::contactOutsideThePickerLeavesNoCompany()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001", "C");
    creaContacte(db.connexio(), "00001", 1, "Ana");
    creaCompanyia(db.connexio(), "00002", "R");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.TipusCia = "R";
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.findChild<QTableView*>("grdContactes")->setFocus();
    // Ana belongs to 00001, a company of kind C, which a picker of kind R does not show. The
    // search finds her all the same, and the window ends without a current company.
    cercaAlObrir("Ana", "cmdPrimer");
    prem(w, "cmbCercar");
    QVERIFY(!w.datCiesRS()->teFila());
    QCOMPARE(w.datContactesRS().recordCount(), 0);
    prem(w, "cmbSortir");
    // With no current company there is nothing to choose, so the opener gets an empty condition
    // and not the company shown before the search.
    QCOMPARE(w.ValorRetorn, QString());
}

void frmCiesTest::cancelledLogoChooserKeepsTheBox()
{
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    prem(w, "cmbModificar");
    escriuCamp(w, 20, "/logos/a.png");
    // An empty path stands for a chooser closed without a choice.
    s.dialegs.fitxers.enqueue("");
    prem(w, "cmbNavega_0");
    QCOMPARE(caixa(w, 20)->text(), "/logos/a.png");
    s.dialegs.fitxers.enqueue("/logos/b.png");
    prem(w, "cmbNavega_0");
    prem(w, "cmbGravar");
    QCOMPARE(ValorProva(db.connexio(), "SELECT Logo FROM Companyies").toString(), "/logos/b.png");
}

// The contacts are read again for each company into the same rows: the grid
// keeps its model and shows them, its current line following the current row.
void frmCiesTest::contactGridFollowsItsRows()
{
    BaseDadesProva db;
    Connexio& c = db.connexio();
    creaCompanyia(c, "00001");
    creaContacte(c, "00001", 1, "Ana");
    creaContacte(c, "00001", 2, "Pedro");
    creaCompanyia(c, "00002");
    creaContacte(c, "00002", 1, "Luis");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    auto* graella = w.findChild<QTableView*>("grdContactes");
    const QAbstractItemModel* model = graella->model();
    // The model is asked for again at each call, so the names are those the grid shows at that
    // moment.
    const auto noms = [graella] {
        QStringList out;
        for (int i = 0; i < graella->model()->rowCount(); ++i)
            out << graella->model()->index(i, 0).data().toString();
        return out;
    };
    QCOMPARE(noms(), QStringList({"Ana", "Pedro"}));
    // Here the row set leads and the grid follows; further down the grid's current line is set and
    // the row set has to follow.
    w.datContactesRS().moveLast();
    QCOMPARE(graella->currentIndex().row(), 1);

    prem(w, "cmbSeguent");
    QCOMPARE(noms(), QStringList{"Luis"});
    // The pointers are compared: new contacts must come through the same model, not through
    // another one put in its place.
    QCOMPARE(graella->model(), model);
    // The current line is waited for, as it need not be settled when the press returns.
    QTRY_COMPARE(graella->currentIndex().row(), 0);

    prem(w, "cmbAnterior");
    QCOMPARE(noms(), QStringList({"Ana", "Pedro"}));
    graella->setCurrentIndex(graella->model()->index(1, 0));
    QCOMPARE(w.datContactesRS().valor("NomContacte").toString(), "Pedro");
}

// An opener that has not the window's class gives its fields by name: one the
// window does not declare is refused (Finestres::crea stops the program).
void frmCiesTest::fieldsGivenByNameAreChecked()
{
    BaseDadesProva db;
    ServeisCies s(db);
    frmCies w(s.sessio);
    QCOMPARE(Finestres::CampsRefusats(w, {{"TipusCia", "R"}}), QStringList());
    QCOMPARE(Finestres::CampsRefusats(w, {{"TipusCia", "R"}, {"TipusContracte", "FQS"}}),
             QStringList{"TipusContracte"});
    // A known name is not enough: the value must also fit the field, and a QSize cannot be turned
    // into the text TipusCia holds.
    QCOMPARE(Finestres::CampsRefusats(w, {{"TipusCia", QVariant::fromValue(QSize(1, 1))}}),
             QStringList{"TipusCia"});
}

void frmCiesTest::listChoiceOutsideTheFilter_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("filtre");
    // The list offers both companies, by code, whatever the window shows.
    QTest::newRow("kind filter: every kind read") << "" << 1 << "00002"
                                                  << "Todas";
    // Row 0 of the list is 00001, of kind C. The picker may not show it, so the window stays on
    // 00002.
    QTest::newRow("picker: stays on its kind") << "R" << 0 << "00002"
                                               << "Reaseguradora";
}

void frmCiesTest::listChoiceOutsideTheFilter()
{
    QFETCH(QString, tipusCia);
    QFETCH(int, fila);
    QFETCH(QString, codi);
    QFETCH(QString, filtre);
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001", "C");
    creaCompanyia(db.connexio(), "00002", "R");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.TipusCia = tipusCia;
    w.show();
    // With this filter the window shows 00001 only. Choosing 00002 from the list must then set the
    // filter back to "Todas", or the chosen company could not be shown.
    if (tipusCia.isEmpty())
        w.findChild<QComboBox*>("comboFields_0")->setCurrentIndex(1); // "Cedente"
    alObrirModal([fila](QWidget* llista) { dobleClic(*llista, "grdLlista", fila); });
    prem(w, "cmbLlista");
    QCOMPARE(caixa(w, 1)->text(), codi);
    QCOMPARE(w.findChild<QComboBox*>("comboFields_0")->currentText(), filtre);
}

void frmCiesTest::unreadableDetailsAreToldOnce_data()
{
    QTest::addColumn<QString>("taula");
    QTest::newRow("contacts") << "ContactesCompanyies";
    QTest::newRow("accounts") << "CompanyiesBancs";
}

// A company whose contacts or accounts cannot be read says why, once, when
// the window moves to it, instead of showing it without them.
void frmCiesTest::unreadableDetailsAreToldOnce()
{
    QFETCH(QString, taula);
    BaseDadesProva db;
    creaCompanyia(db.connexio(), "00001", "C");
    creaCompanyia(db.connexio(), "00002", "C");
    ServeisCies s(db);
    frmCies w(s.sessio);
    w.show();
    QCOMPARE(s.dialegs.texts(), QStringList());
    // The table is cut off only after the window has opened on 00001 without a message, so
    // whatever is told comes from the move to 00002.
    TallaLectura(db.connexio(), taula);
    prem(w, "cmbSeguent");
    QCOMPARE(caixa(w, 1)->text(), "00002");
    comprovaFallidaTaula(s.dialegs, taula);
}
