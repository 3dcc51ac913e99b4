/*
 * Drives maintenance windows over real controls and checks buttons, colours, focus, stored rows
 * and scripted messages. Finestra takes an optional connection: without one it has controls only,
 * enough to check what a mode locks, and with one it goes through whole edits of Monedes.
 * FinestraImports counts how often the window's own check and save are reached. The profile string
 * has to be set in the session before a window is built, because the constructor ends by entering
 * browse mode. Dialog answers are likewise queued before the step that asks for them.
 */
#include "FinestraMantenimentTest.h"

#include "BaseDadesProva.h"
#include "FallesProva.h"
#include "ProvaFinestres.h"
#include "ServeisProva.h"
#include "app/FinestraManteniment.h"
#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small maintenance window over the currencies, as the real ones are built.
class Finestra : public FinestraManteniment {
public:
    // A null connection leaves out the row set and the binder, so that the toolbar and locking
    // tests need no database.
    Finestra(Sessio& s, Connexio* c)
        : FinestraManteniment(s, Area::TaulesAuxiliars)
    {
        auto* layout = new QVBoxLayout(this);
        codi = new QLineEdit(this);
        codi->setObjectName("txtFields_0");
        nom = new QLineEdit(this);
        nom->setObjectName("txtFields_1");
        data = new CampData(this);
        check = new QCheckBox(this);
        grid = new QTableView(this);
        // The names run from cmbAfegirAux_0 to cmbAfegirAux_2, the same range the toolbar test
        // goes through.
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(this);
            b->setObjectName(QString("cmbAfegirAux_%1").arg(i));
            layout->addWidget(b);
        }
        auto* nav = new QPushButton(this);
        // A button outside the toolbar, expected to be enabled just when the toolbar's navigation
        // is not.
        nav->setObjectName("cmbNavega_0");
        layout->addWidget(codi);
        layout->addWidget(nom);
        layout->addWidget(data);
        layout->addWidget(check);
        layout->addWidget(grid);
        layout->addWidget(nav);
        layout->addWidget(creaBarraEines(Imprimir));
        if (c) {
            // The order by code matters: toolbarStepsByKey reads the codes with the same order and
            // expects the window to step through them alike.
            rs = new RowSet(*c, "SELECT * FROM Monedes ORDER BY CodiMoneda", {}, this);
            // The rows are opened before the boxes are bound, and mostra comes last because it
            // fills the boxes bound so far.
            ObreFiles(*rs);
            Binder& b = addRows(*rs).binder();
            b.lliga(codi, "CodiMoneda");
            b.lliga(nom, "NomMoneda");
            b.mostra();
        }
        // Entering the mode comes last, once the controls and the toolbar it has to set exist.
        canviaMode(ModeConsulta);
    }
    using FinestraManteniment::canviaMode;
    QLineEdit* codi;
    QLineEdit* nom;
    CampData* data;
    QCheckBox* check;
    QTableView* grid;
    // Stays null when the window is built without a connection.
    RowSet* rs = nullptr;
};

// A window over a contract's yearly billing, with rules and a save of its own
// that count their calls.
class FinestraImports : public FinestraManteniment {
public:
    // Shows the billing rows of contract C1 only, so the tests must use that code for what they
    // insert or type.
    FinestraImports(Sessio& s, Connexio& c)
        : FinestraManteniment(s, Area::TaulesAuxiliars)
    {
        auto* layout = new QVBoxLayout(this);
        auto rows = std::make_unique<RowSet>(
            c, "SELECT * FROM HistoricFacturacio WHERE CodiContracte = 'C1' ORDER BY CodiAny");
        // The rows are opened while this function still holds them: the move on the next line
        // leaves the pointer empty.
        ObreFiles(*rows);
        Binder& b = addRows(std::move(rows)).binder();
        // Each box takes its column's name as object name, which is how the test finds it, for
        // example "Import" both to type in and to check the focus.
        for (const char* camp : {"CodiContracte", "CodiAny", "Import"}) {
            auto* box = new QLineEdit(this);
            box->setObjectName(camp);
            layout->addWidget(box);
            b.lliga(box, camp);
        }
        layout->addWidget(creaBarraEines());
        b.mostra();
        canviaMode(ModeConsulta);
    }
    // Counts the calls of valida and desa, so that a test can tell a save stopped before them from
    // one that went through.
    int validacions = 0;
    int desades = 0;

protected:
    // Accepts whatever is typed, so a save that stops without reaching desa was not stopped by
    // this rule.
    bool valida() override
    {
        ++validacions;
        return true;
    }
    // Counts first and then leaves the writing to the base class, so the row is really stored and
    // the count includes a save that fails.
    Result<> desa() override
    {
        ++desades;
        return FinestraManteniment::desa();
    }
};

// The name must belong to a child of the window, since the pointer found is used unchecked. A
// widget inside a disabled parent counts as disabled too.
bool enabled(QWidget* w, const char* name)
{
    return w->findChild<QWidget*>(name)->isEnabled();
}

} // namespace

// Qt Test runs this before the other slots, and a failure or a skip here keeps them from running.
void FinestraMantenimentTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Modes are plain numbers here so that 0 and 4, outside the three usual ones, can be tried: both
// are expected to act as add. Browsing is 3, adding 1 and modifying 2.
void FinestraMantenimentTest::toolbarByModeAndLetter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("navigation");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QString>("exitTip");
    const QString leave = "Salir de la pantalla";
    const QString drop = "No grabar los cambios";
    QTest::newRow("browse E") << 3 << "E" << true << true << false << false << leave;
    // Only a capital E opens the writing buttons: a lower-case e or no letter at all counts as
    // reading only, while navigation stays open.
    for (const char* letter : {"L", "D", "e", ""})
        QTest::newRow(qPrintable(QString("browse '%1'").arg(letter)))
            << 3 << letter << true << false << false << false << leave;
    QTest::newRow("add") << 1 << "E" << false << false << true << false << drop;
    // The detail buttons are enabled in modify alone; while adding they stay off.
    QTest::newRow("modify") << 2 << "E" << false << false << true << true << drop;
    QTest::newRow("mode 0 as add") << 0 << "E" << false << false << true << false << drop;
    QTest::newRow("mode 4 as add") << 4 << "E" << false << false << true << false << drop;
}

void FinestraMantenimentTest::toolbarByModeAndLetter()
{
    QFETCH(int, mode);
    QFETCH(QString, letter);
    QFETCH(bool, navigation);
    QFETCH(bool, write);
    QFETCH(bool, save);
    QFETCH(bool, detail);
    QFETCH(QString, exitTip);
    ServeisProva s;
    // The area's letter is the sixth: "L" gives EEEEELEEEEEEE. The empty letter leaves just twelve
    // E, so that row rests on the letter handed to ActivaBotonsMode and not on the profile.
    s.sessio.AccessosPerfil = QString(5, 'E') + letter + QString(7, 'E');
    Finestra w(s.sessio, nullptr);
    // Called after the constructor has set browse mode, so the states checked below are those of
    // this call.
    ActivaBotonsMode(&w, mode, letter);
    for (const char* b : {"cmbPrimer", "cmbAnterior", "cmbSeguent", "cmbDarrer", "cmbCercar",
                          "cmbLlista", "cmbImprimir"})
        QCOMPARE(enabled(&w, b), navigation);
    for (const char* b : {"cmbBorrar", "cmbAfegir", "cmbModificar"})
        QCOMPARE(enabled(&w, b), write);
    QCOMPARE(enabled(&w, "cmbGravar"), save);
    QVERIFY(enabled(&w, "cmbSortir"));
    // The key's name differs by platform, so the expected tip is built from Qt's own native text
    // for Escape.
    QCOMPARE(w.findChild<QWidget*>("cmbSortir")->toolTip(),
             exitTip + " (" + QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText) +
                 ')');
    QCOMPARE(enabled(&w, "cmbNavega_0"), !navigation);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(enabled(&w, qPrintable(QString("cmbAfegirAux_%1").arg(i))), detail);
}

void FinestraMantenimentTest::lockingTouchesOnlyDataControls()
{
    ServeisProva s;
    Finestra w(s.sessio, nullptr);
    // QApplication::palette gives the default colours for this kind of widget, not those set on
    // the box itself, so both stay valid references after the box is recoloured.
    const QColor lectura = QApplication::palette(w.codi).color(QPalette::Window);
    const QColor escriptura = QApplication::palette(w.codi).color(QPalette::Base);
    // With a theme where both colours are equal, the comparisons below would prove nothing.
    QVERIFY(lectura != escriptura);
    const auto fons = [](QWidget* c) { return c->palette().color(QPalette::Base); };
    BloquejaControls(&w, ModeConsulta);
    QVERIFY(w.codi->isReadOnly());
    QCOMPARE(fons(w.codi), lectura); // seen to be read-only before typing
    // The text box is made read-only, but the date field and the check box are disabled instead.
    QVERIFY(!w.data->isEnabled());
    QVERIFY(!w.check->isEnabled());
    // The grid keeps working and keeps its colour while browsing, since it is no data control to
    // lock.
    QVERIFY(w.grid->isEnabled());
    QCOMPARE(fons(w.grid), QApplication::palette(w.grid).color(QPalette::Base));
    // The same window is unlocked again, which shows that the locking leaves nothing behind.
    BloquejaControls(&w, ModeModificar);
    QVERIFY(!w.codi->isReadOnly());
    QCOMPARE(fons(w.codi), escriptura);
    QVERIFY(w.data->isEnabled());
    QVERIFY(w.check->isEnabled());
}

void FinestraMantenimentTest::listDefinitionButtonsByLetter()
{
    // The form is not shown, so isVisible would be false for its children whatever their state;
    // isHidden tells whether a button was hidden by itself.
    QWidget form;
    for (const char* name : {"Aceptar", "Cancelar", "Altas", "Borrar", "Altas2", "Borrar2"})
        (new QPushButton(&form))->setObjectName(name);
    auto* box = new QLineEdit(&form);
    AplicaPermisEdicio(&form, "L");
    for (const char* name : {"Aceptar", "Altas", "Borrar", "Altas2", "Borrar2"})
        QVERIFY(form.findChild<QWidget*>(name)->isHidden());
    QVERIFY(!form.findChild<QWidget*>("Cancelar")->isHidden());
    QVERIFY(box->isReadOnly());
    // A second call with E has to undo what L did, buttons and box alike.
    AplicaPermisEdicio(&form, "E");
    QVERIFY(!form.findChild<QWidget*>("Aceptar")->isHidden());
    QVERIFY(!box->isReadOnly());
}

void FinestraMantenimentTest::addSaveAndCancelCycle()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.AccessosPerfil = QString(13, 'E');
    Finestra w(s.sessio, &db.connexio());
    QTest::mouseClick(w.findChild<QWidget*>("cmbAfegir"), Qt::LeftButton);
    QCOMPARE(w.mode(), int(ModeAfegir));
    QVERIFY(!w.navegant());
    QTest::keyClicks(w.codi, "US");
    QTest::keyClicks(w.nom, "Dolar");
    QTest::mouseClick(w.findChild<QWidget*>("cmbGravar"), Qt::LeftButton);
    QCOMPARE(w.mode(), int(ModeConsulta));
    QCOMPARE(ValorProva(db.connexio(), "SELECT NomMoneda FROM Monedes WHERE CodiMoneda = 'US'")
                 .toString(),
             "Dolar");

    // The window is expected to stay on the row just added: no step moves to it before it is
    // modified.
    QTest::mouseClick(w.findChild<QWidget*>("cmbModificar"), Qt::LeftButton);
    // Selecting the text first makes the typing replace "Dolar" instead of adding to it.
    w.nom->selectAll();
    QTest::keyClicks(w.nom, "Otro");
    // During an edit the exit button drops the changes and goes back to browsing.
    QTest::mouseClick(w.findChild<QWidget*>("cmbSortir"), Qt::LeftButton);
    QCOMPARE(w.mode(), int(ModeConsulta));
    QCOMPARE(w.nom->text(), "Dolar");
    QCOMPARE(ValorProva(db.connexio(), "SELECT NomMoneda FROM Monedes WHERE CodiMoneda = 'US'")
                 .toString(),
             "Dolar");
    // Neither the save nor the cancelled edit may ask or tell anything.
    QVERIFY(s.dialegs.missatges.isEmpty());
}

// Every step of the toolbar has a key of its own, shown in its tool tip: the
// records are gone through, changed, added, saved and deleted without the mouse.
void FinestraMantenimentTest::toolbarStepsByKey()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.AccessosPerfil = QString(13, 'E');
    // Two rows at least are needed, because the steps below use the last code but one and the
    // second.
    for (const QString codi : {"A1", "A2"})
        ExecutaSQL(db.connexio(), "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES (?, ?)",
                   {codi, codi});
    // The expected codes are read from the table, so rows already in it do not upset the
    // comparison.
    QStringList codis;
    QSqlQuery q =
        ConsultaProva(db.connexio(), "SELECT CodiMoneda FROM Monedes ORDER BY CodiMoneda");
    while (q.next())
        codis << q.value(0).toString();
    Finestra w(s.sessio, &db.connexio());
    // Shortcuts work only in the active window.
    QVERIFY(mostraActiva(w));
    QStringList tecles;
    for (const QToolButton* b : w.findChild<QWidget*>("AnuncTB")->findChildren<QToolButton*>()) {
        const QString tecla = b->shortcut().toString(QKeySequence::NativeText);
        // A shortcut shared by two buttons would be ambiguous and Qt would click neither, so each
        // key is checked against those seen before.
        QVERIFY2(!tecla.isEmpty() && !tecles.contains(tecla), qPrintable(b->objectName()));
        QVERIFY2(b->toolTip().endsWith(" (" + tecla + ')'), qPrintable(b->toolTip()));
        tecles << tecla;
    }
    // A button pressed by its key clicks as it comes up again, once events run.
    const auto tecla = [&w](QKeyCombination c) {
        // The key goes where a typed one would, to the widget with the focus, or to the window
        // when there is none.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &w, c.key(), c.keyboardModifiers());
    };
    // The path is last, one back, first, one forward. With the codes A1 and A2 alone it would show
    // A2, A1, A1 and A2.
    tecla(Qt::ALT | Qt::Key_End);
    QTRY_COMPARE(w.codi->text(), codis.last());
    // A standard key may have several combinations on a platform; the first is taken.
    tecla(QKeySequence(QKeySequence::Back)[0]);
    QTRY_COMPARE(w.codi->text(), codis[codis.size() - 2]);
    tecla(Qt::ALT | Qt::Key_Home);
    QTRY_COMPARE(w.codi->text(), codis.first());
    tecla(QKeySequence(QKeySequence::Forward)[0]);
    QTRY_COMPARE(w.codi->text(), codis[1]);
    const QString nom = w.nom->text();
    tecla(QKeyCombination(Qt::Key_F2));
    QTRY_COMPARE(w.mode(), int(ModeModificar));
    // The typed letter makes the box differ from the stored name, so Escape has something to undo.
    QTest::keyClicks(w.nom, "x");
    tecla(QKeyCombination(Qt::Key_Escape));
    QTRY_COMPARE(w.mode(), int(ModeConsulta));
    QCOMPARE(w.nom->text(), nom);
    tecla(QKeySequence(QKeySequence::New)[0]);
    QTRY_COMPARE(w.mode(), int(ModeAfegir));
    QTest::keyClicks(w.codi, "DD");
    QTest::keyClicks(w.nom, "Dd");
    tecla(QKeySequence(QKeySequence::Save)[0]);
    QTRY_COMPARE(w.mode(), int(ModeConsulta));
    const QString dd = "SELECT COUNT(*) FROM Monedes WHERE CodiMoneda = 'DD'";
    QCOMPARE(ValorProva(db.connexio(), dd).toInt(), 1);
    // Deleting asks first; the answer has to be waiting before the key is pressed.
    s.dialegs.respostes.enqueue(Dialegs::Si);
    tecla(Qt::CTRL | Qt::Key_Delete);
    QTRY_COMPARE(ValorProva(db.connexio(), dd).toInt(), 0);
}

// Leaving an edit reads the row again as stored: a database that cannot be
// read is told, not taken for the row put back.
void FinestraMantenimentTest::cancelledEditThatCannotBeReadAgainIsTold()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.AccessosPerfil = QString(13, 'E');
    ExecutaSQL(db.connexio(), "INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dolar')");
    Finestra w(s.sessio, &db.connexio());
    // Without a current row there would be nothing to modify or to read again.
    QVERIFY(w.rs->teFila());
    QTest::mouseClick(w.findChild<QWidget*>("cmbModificar"), Qt::LeftButton);
    QCOMPARE(w.mode(), int(ModeModificar));
    // Reading is broken only once the edit has begun, so that the failure comes from leaving it
    // and not from opening the window.
    TallaLectura(db.connexio(), "Monedes");
    QTest::mouseClick(w.findChild<QWidget*>("cmbSortir"), Qt::LeftButton);
    // The window goes back to browsing even though the row could not be read.
    QCOMPARE(w.mode(), int(ModeConsulta));
    comprovaFallidaTaula(s.dialegs, "Monedes");
}

void FinestraMantenimentTest::readOnlyUserCannotWrite()
{
    BaseDadesProva db;
    ServeisProva s;
    // The sixth letter, the one for this window's area, is L; the rest are E.
    s.sessio.AccessosPerfil = "EEEEELEEEEEEE";
    Finestra w(s.sessio, &db.connexio());
    QVERIFY(!enabled(&w, "cmbAfegir"));
    w.canviaMode(ModeModificar); // as if a stale button had been pressed
    QTest::mouseClick(w.findChild<QWidget*>("cmbGravar"), Qt::LeftButton);
    // The save button answers with a single message, although the mode was forced.
    QCOMPARE(s.dialegs.missatges.size(), 1);
}

void FinestraMantenimentTest::enterMovesOnAndKeypadTypesComma()
{
    BaseDadesProva db;
    ServeisProva s;
    s.sessio.AccessosPerfil = QString(13, 'E');
    Finestra w(s.sessio, &db.connexio());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The test adds no row, so it edits the first currency the test database already holds.
    w.canviaMode(ModeModificar);
    w.codi->setFocus();
    QTest::keyClick(w.codi, Qt::Key_Return);
    QTRY_VERIFY(w.nom->hasFocus());
    w.nom->clear();
    QTest::keyClick(w.nom, Qt::Key_1);
    // The keypad modifier is what sets this period apart: typed after 1 and before 5 it gives
    // "1,5".
    QTest::keyClick(w.nom, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(w.nom, Qt::Key_5);
    QCOMPARE(w.nom->text(), "1,5");
    // Enter on a toolbar button presses it: the row is saved from the keyboard.
    auto* gravar = w.findChild<QWidget*>("cmbGravar");
    gravar->setFocus();
    QTRY_VERIFY(gravar->hasFocus());
    QTest::keyClick(gravar, Qt::Key_Return);
    QCOMPARE(w.mode(), int(ModeConsulta));
    QCOMPARE(ValorProva(db.connexio(), "SELECT NomMoneda FROM Monedes WHERE CodiMoneda = ?",
                        {w.codi->text()})
                 .toString(),
             "1,5");
}

void FinestraMantenimentTest::refusedAmountStopsTheSave_data()
{
    QTest::addColumn<bool>("afegint");
    QTest::addColumn<QString>("import");
    QTest::addColumn<bool>("refusat");
    QTest::addColumn<double>("desat"); // what the row holds afterwards; 0 for no row
    // Both refused additions start without a billing row, so 0 stands for nothing written.
    QTest::newRow("add, letters") << true << "12,5x" << true << 0.0;
    QTest::newRow("add, two commas") << true << "1,2,3" << true << 0.0;
    QTest::newRow("modify, letters") << false << "abc" << true << 100.0;
    // Read the Spanish way, the point groups thousands and the comma starts the decimals:
    // "1.234,5" is stored as 1234.5.
    QTest::newRow("modify, a number") << false << "1.234,5" << false << 1234.5;
}

// The binder's refusal stops the save before the window's own steps, whatever
// the window: nothing is written, the edit stays and the box has the focus.
void FinestraMantenimentTest::refusedAmountStopsTheSave()
{
    QFETCH(bool, afegint);
    QFETCH(QString, import);
    QFETCH(bool, refusat);
    QFETCH(double, desat);
    BaseDadesProva db;
    Connexio& c = db.connexio();
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi) VALUES ('C1')");
    // Modifying needs a row to start from; its amount of 100 is what a refused change has to
    // leave.
    if (!afegint)
        ExecutaSQL(c, "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny, Import) "
                      "VALUES ('C1', 2020, 100)");
    ServeisProva s;
    s.sessio.AccessosPerfil = QString(13, 'E');
    FinestraImports w(s.sessio, c);
    w.show();
    // The focus checked at the end is only given to a box in the active window.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    prem(w, afegint ? "cmbAfegir" : "cmbModificar");
    // A new row needs its contract and year; when modifying, both are already in their boxes.
    if (afegint) {
        escriuA(w, "CodiContracte", "C1");
        escriuA(w, "CodiAny", "2020");
    }
    escriuA(w, "Import", import);
    prem(w, "cmbGravar");

    QCOMPARE(s.dialegs.texts(), refusat ? QStringList{"Valor incorrecto"} : QStringList());
    // A refusal expects 0 calls of each and a good amount exactly 1, so the binder is asked before
    // valida and desa.
    QCOMPARE(w.validacions, int(!refusat));
    QCOMPARE(w.desades, int(!refusat));
    QCOMPARE(w.navegant(), !refusat);
    QCOMPARE(ValorProva(c, "SELECT Import FROM HistoricFacturacio").toDouble(), desat);
    if (!refusat) return;
    // The refused text stays as typed, so the user can correct it.
    QCOMPARE(textDe(w, "Import"), import);
    QTRY_VERIFY(w.findChild<QWidget*>("Import")->hasFocus());
}
