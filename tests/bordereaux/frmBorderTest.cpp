#include "frmBorderTest.h"

#include "ProvaBorders.h"
#include "app/Finestres.h"
#include "bordereaux/FinestresBorders.h"
#include "bordereaux/GraellaLinies.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/frmBorder.h"
#include "db/Controls.h"
#include "db/RowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// 1 open, 2 finalised, 3 open with two lines, all of 2024; 4 open, of 2023.
void creaBordersFinestra(Connexio& c)
{
    creaBorder(c, {1, "2024/1", QDate(2024, 1, 31)});
    creaBorder(c, {2, "2024/2", QDate(2024, 2, 29), 0, 1});
    creaBorder(c, {3, "2024/3", QDate(2024, 3, 31)});
    creaBorder(c, {4, "2023/12", QDate(2023, 12, 31)});
    creaLinia(c, 3, 30);
    creaLinia(c, 3, 31);
}

template <class T = QWidget> T* control(QWidget& w, const QString& nom)
{
    T* c = w.findChild<T*>(nom);
    if (!c) qWarning() << "no control" << nom;
    return c;
}

QString llista(QWidget& w, const QString& nom)
{
    return control<QComboBox>(w, nom)->currentText();
}

bool editable(QWidget& w, const QString& caixa)
{
    return !control<QLineEdit>(w, caixa)->isReadOnly();
}

// The bordereaux the window goes through from the first to the last.
QString recorregut(frmBorder& w)
{
    QStringList vistos;
    RowSet* rs = w.datBorderRS();
    for (bool fila = rs->moveFirst(); fila && !rs->eof(); fila = rs->moveNext())
        vistos << rs->valor("idBorder").toString();
    vistos.sort();
    return vistos.join(',');
}

// A new bordereau whose boxes pass every check of the save.
void afegeixUnBorderCorrecte(frmBorder& w)
{
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_1", "00001");
    escriuA(w, "mtxtFields_0", "31052024");
    escriuA(w, "txtFields_4", "2024/5");
    escriuA(w, "txtFields_5", "INC");
}

} // namespace

void frmBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// "new" offers a new bordereau's defaults and locks what belongs to browsing.
void frmBorderTest::newBordereau()
{
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    QCOMPARE(textDe(w, "txtFields_4"), "2024/1");
    QVERIFY(control(w, "cmbFinalitzar")->isVisibleTo(&w));
    prem(w, "cmbAfegir");
    QCOMPARE(llista(w, "comboFields_0"), "P");
    QCOMPARE(llista(w, "comboFields_1"), "FQS");
    QCOMPARE(textDe(w, "txtFields_3"), "0");
    QCOMPARE(textDe(w, "txtFields_4"), "2024/");
    for (const char* buida : {"txtFields_0", "txtFields_1", "txtFields_2", "txtFields_5"})
        QCOMPARE(textDe(w, buida), "");
    QVERIFY(!control<CampData>(w, "mtxtFields_0")->data().isValid());
    QVERIFY(!control(w, "cmbFinalitzar")->isVisibleTo(&w));
    QVERIFY(!control(w, "lblFields_3")->isVisibleTo(&w) &&
            !control(w, "lblFields_4")->isVisibleTo(&w));
    // Only the separator and the totals under the header.
    QCOMPARE(control<GraellaLinies>(w, "grdMovis")->model()->rowCount(), 2);
    for (const char* bloquejat : {"optFields_2", "optFields_3", "comboFields_2", "comboFields_3"})
        QVERIFY2(!control(w, bloquejat)->isEnabled(), bloquejat);
    QVERIFY(control(w, "optVista_0")->isEnabled() && control(w, "cmbNavega_0")->isEnabled());
    // Cancelled, the bordereau shown before is back.
    prem(w, "cmbSortir");
    QCOMPARE(textDe(w, "txtFields_4"), "2024/1");
    QVERIFY(w.navegant() && control(w, "comboFields_2")->isEnabled());
    QCOMPARE(p.compta("SELECT count(*) FROM Borders"), 4);
}

// Typed in the window and saved: checked in order, then stored with its number.
void frmBorderTest::savedFromTheWindow()
{
    ProvaBorders p;
    frmBorder w(p.sessio);
    QCOMPARE(llista(w, "comboFields_2"), "Todos");
    prem(w, "cmbAfegir");
    escriuA(w, "txtFields_1", "00002");
    escriuA(w, "txtFields_4", "2024/13");
    escriuA(w, "txtFields_5", "INC");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Código de compañía cedente incorrecto", "Fecha de bordereau incorrecta",
                          "Bordereau incorrecto"}));
    QCOMPARE(w.mode(), int(ModeAfegir));
    p.dialegs.neteja();
    escriuA(w, "txtFields_1", "00001");
    escriuA(w, "mtxtFields_0", "31052024");
    escriuA(w, "txtFields_4", "2024/5");
    escriuA(w, "txtFields_0", "O'Brien 5/24");
    control<QComboBox>(w, "comboFields_0")->setCurrentText("S");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(w.navegant());
    QCOMPARE(textDe(w, "lblFields_0"), "CEDENTE");
    QCOMPARE(textDe(w, "txtFields_2"), "");
    QSqlQuery q = ConsultaProva(p.c(), "SELECT idBorder, CodiBordero, TipusBorder, Referencia, "
                                       "Modificable FROM Borders");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), "2024/5");
    QCOMPARE(q.value(2).toString(), "S");
    QCOMPARE(q.value(3).toString(), "O'Brien 5/24");
    QCOMPARE(q.value(4).toInt(), 1);
    QVERIFY(!q.next());
}

// Companies that cannot be read stop the save with the engine's word, once,
// not with "Código de compañía cedente incorrecto".
void frmBorderTest::saveStopsWhenCompaniesCannotBeRead()
{
    ProvaBorders p;
    frmBorder w(p.sessio);
    afegeixUnBorderCorrecte(w);
    TallaLectura(p.c(), "Companyies");
    prem(w, "cmbGravar");
    comprovaFallidaTaula(p.dialegs, "Companyies");
    QCOMPARE(w.mode(), int(ModeAfegir));
    QCOMPARE(p.compta("SELECT count(*) FROM Borders"), 0);
}

// A number the counter cannot store stops the save before anything is
// written, with the engine's words shown as a counter's failure always was:
// plainly, once.
void frmBorderTest::saveStopsWhenNoNumberCanBeStored()
{
    ProvaBorders p;
    frmBorder w(p.sessio);
    afegeixUnBorderCorrecte(w);
    for (const char* operacio : {"INSERT", "UPDATE"})
        RefusaEscriptura(p.c(), "Configuracio", operacio, {}, "Contadores en revision");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QVERIFY(p.dialegs.texts().constFirst().contains("Contadores en revision"));
    QCOMPARE(p.dialegs.missatges.constFirst().icona, Dialegs::Icona::Cap);
    QCOMPARE(w.mode(), int(ModeAfegir));
    QCOMPARE(p.compta("SELECT count(*) FROM Borders"), 0);
}

void frmBorderTest::browsedByYearAndView_data()
{
    QTest::addColumn<QString>("any");
    QTest::addColumn<bool>("tots");
    QTest::addColumn<QString>("vistos");
    QTest::newRow("at load: the last year, modifiable") << QString() << false << "1,3";
    QTest::newRow("2024, all") << "2024" << true << "1,2,3";
    QTest::newRow("every year, modifiable") << "Todos" << false << "1,3,4";
    QTest::newRow("every year, all") << "Todos" << true << "1,2,3,4";
    QTest::newRow("2023") << "2023" << false << "4";
}

// The year list and the "Ver" options reload the headers; "Modificables"
// never shows a finalised one.
void frmBorderTest::browsedByYearAndView()
{
    QFETCH(QString, any);
    QFETCH(bool, tots);
    QFETCH(QString, vistos);
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    auto* anys = control<QComboBox>(w, "comboFields_2");
    QCOMPARE(anys->count(), 3);
    QCOMPARE(anys->itemText(0), "Todos");
    QCOMPARE(anys->currentText(), "2024");
    if (!any.isEmpty()) anys->setCurrentText(any);
    if (tots) prem(w, "optFields_2");
    QCOMPARE(recorregut(w), vistos);
    QCOMPARE(p.dialegs.texts(), QStringList());
}

void frmBorderTest::modifyRefusedWhenClosed()
{
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    prem(w, "optFields_2");
    prem(w, "cmbDarrer");
    prem(w, "cmbAnterior");
    QCOMPARE(textDe(w, "txtFields_4"), "2024/2");
    QVERIFY(control(w, "lblFields_3")->isVisibleTo(&w));
    QVERIFY(!control(w, "cmbFinalitzar")->isVisibleTo(&w));
    prem(w, "cmbModificar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Ya no se puede modificar este bordereaux"});
    QCOMPARE(p.dialegs.missatges.first().icona, Dialegs::Icona::Error);
    QVERIFY(w.navegant());
}

void frmBorderTest::linesLockTheSelection_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<bool>("ambLinies");
    QTest::newRow("without lines") << "2024/1" << false;
    QTest::newRow("with lines") << "2024/3" << true;
}

// A bordereau with lines keeps the cedent, producer, branch, kind and type
// its lines were gathered by; the rest of its header can still change.
void frmBorderTest::linesLockTheSelection()
{
    QFETCH(QString, codi);
    QFETCH(bool, ambLinies);
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    if (ambLinies) prem(w, "cmbDarrer");
    QCOMPARE(textDe(w, "txtFields_4"), codi);
    prem(w, "cmbModificar");
    QCOMPARE(w.mode(), int(ModeModificar));
    for (const char* caixa : {"txtFields_1", "txtFields_2", "txtFields_5"})
        QVERIFY2(editable(w, caixa) != ambLinies, caixa);
    for (const char* c :
         {"cmbNavega_0", "cmbNavega_1", "cmbNavega_2", "comboFields_0", "comboFields_1"})
        QVERIFY2(control(w, c)->isEnabled() != ambLinies, c);
    for (const char* c : {"cmbFinalitzar", "cmbVerificar"})
        QVERIFY2(control(w, c)->isEnabled() == ambLinies, c);
    for (const char* caixa : {"txtFields_0", "txtFields_3", "txtFields_4"})
        QVERIFY2(editable(w, caixa), caixa);
    QVERIFY(control(w, "mtxtFields_0")->isEnabled());
    // Cancelled, the stored values show again.
    escriuA(w, "txtFields_0", "Cambiada");
    prem(w, "cmbSortir");
    QCOMPARE(textDe(w, "txtFields_0"), "");
    QVERIFY(!editable(w, "txtFields_1") && !control(w, "cmbNavega_0")->isEnabled());
}

// Lines that cannot be counted are told with the engine's word, and the
// selection is kept as that of a bordereau with lines.
void frmBorderTest::linesThatCannotBeCountedLockTheSelection()
{
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    QCOMPARE(textDe(w, "txtFields_4"), "2024/1");
    if (p.c().motor() == Motor::SQLite) p.executa("PRAGMA foreign_keys = OFF");
    TallaLectura(p.c(), "BordersMoviments");
    prem(w, "cmbModificar");
    comprovaFallidaTaula(p.dialegs, "BordersMoviments");
    QCOMPARE(w.mode(), int(ModeModificar));
    QVERIFY(!editable(w, "txtFields_1") && !control(w, "cmbNavega_0")->isEnabled());
}

// An open bordereau goes with its lines and the next one shows; a finalised
// one stays.
void frmBorderTest::deletedFromTheWindow()
{
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    prem(w, "optFields_2");
    prem(w, "cmbDarrer");
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Seguro que quiere eliminar este registro?"});
    QCOMPARE(p.compta("SELECT count(*) FROM Borders WHERE idBorder = 3"), 0);
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments"), 0);
    QCOMPARE(textDe(w, "txtFields_4"), "2024/2");
    p.dialegs.neteja();
    prem(w, "cmbBorrar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Ya no se puede modificar este bordereaux"});
    QCOMPARE(p.compta("SELECT count(*) FROM Borders"), 3);
}

void frmBorderTest::navigationEnds()
{
    ProvaBorders p;
    creaBordersFinestra(p.c());
    frmBorder w(p.sessio);
    prem(w, "cmbPrimer");
    prem(w, "cmbAnterior");
    prem(w, "cmbDarrer");
    prem(w, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"Ya está en el primer movimiento", "Ya está en el último movimiento"}));
    QCOMPARE(p.dialegs.missatges.last().icona, Dialegs::Icona::Informacio);
    QCOMPARE(textDe(w, "txtFields_4"), "2024/3");
}

// The window's load sets the period and clears the contract; what other
// dialogs left in the other members stays for the dialogs it opens.
void frmBorderTest::filterPresetAtLoad()
{
    ProvaBorders p;
    FiltreSeleccio& f = p.sessio.filtre;
    f.FiltreCodiContracte = "MAD-01/0000001/24/01-FQS";
    f.FiltreDataInicial = "01/01/2020";
    f.FiltreImportZero = true;
    f.FiltreTipusCia = "R";
    f.FiltreCodiBordero = "2023/4";
    f.ResultatFiltre = FiltreSeleccio::Acceptat;
    frmBorder w(p.sessio);
    QCOMPARE(f.FiltreDataInicial, "01/01/2000");
    QCOMPARE(f.FiltreDataFinal, "01/06/2024");
    QCOMPARE(f.FiltreCodiContracte, "");
    QVERIFY(f.FiltreImportZero);
    QCOMPARE(f.FiltreTipusCia, "R");
    QCOMPARE(f.FiltreCodiBordero, "2023/4");
    QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Acceptat);
}

// The main window's entry opens the window by its design name.
void frmBorderTest::openedFromTheRegistry()
{
    ProvaBorders p;
    RegistraFinestresBorders();
    std::unique_ptr<QWidget> w(Finestres::crea("frmBorder", "Bordereaux", p.sessio, nullptr));
    QVERIFY(qobject_cast<frmBorder*>(w.get()));
    QCOMPARE(w->windowTitle(), "Bordereaux");
}

// A new bordereau from the keyboard alone: Tab goes through the header as it
// is laid out, each look-up button after its box, F4 in a code box opens its
// list, and Enter on the toolbar's buttons adds and saves.
void frmBorderTest::headerCompletedByKeyboard()
{
    ProvaBorders p;
    frmBorder w(p.sessio);
    w.show();
    const auto torna = [&w] {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    };
    torna();
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    // What is typed replaces what the box holds.
    const auto escriu = [&tecla](const QString& caixa, const QString& text) {
        QCOMPARE(QApplication::focusWidget()->objectName(), caixa);
        tecla(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    tabulaFins(w, "cmbAfegir");
    tecla(Qt::Key_Return);
    const QStringList capcalera{"txtFields_1",   "cmbNavega_0",   "txtFields_2", "cmbNavega_1",
                                "mtxtFields_0",  "txtFields_4",   "comboFields_0",
                                "comboFields_1", "txtFields_5",   "cmbNavega_2", "txtFields_0",
                                "txtFields_3"};
    QCOMPARE(ordreTabulacio(w, "txtFields_1", capcalera), capcalera);

    w.findChild<QWidget*>("txtFields_1")->setFocus(Qt::TabFocusReason);
    alObrirModal([](QWidget* llista) { llista->close(); });
    tecla(Qt::Key_F4);
    torna();
    QCOMPARE(textDe(w, "txtFields_1"), "00001");
    tabulaFins(w, "mtxtFields_0");
    escriu("mtxtFields_0", "31052024");
    tabulaFins(w, "txtFields_4");
    escriu("txtFields_4", "2024/5");
    tabulaFins(w, "comboFields_0");
    tecla(Qt::Key_Down);
    tabulaFins(w, "txtFields_5");
    alObrirModal([](QWidget* llista) { llista->close(); });
    tecla(Qt::Key_F4);
    torna();
    tabulaFins(w, "txtFields_0");
    escriu("txtFields_0", "Mayo");
    tabulaFins(w, "cmbGravar");
    tecla(Qt::Key_Return);
    QCOMPARE(p.dialegs.texts(), QStringList());
    QSqlQuery q = ConsultaProva(
        p.c(), "SELECT CodiCedent, CodiBordero, TipusBorder, CodiRam, Referencia FROM Borders");
    QVERIFY(q.next());
    QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString()}),
             (QStringList{"00001", "2024/5", "S", "INC", "Mayo"}));
}

void frmBorderTest::refusalGivesTheBoxTheFocus_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("code") << "txtFields_4"
                          << "2024/13"
                          << "Bordereau incorrecto";
    QTest::newRow("cedent") << "txtFields_1"
                            << "00009"
                            << "Código de compañía cedente incorrecto";
    QTest::newRow("date") << "mtxtFields_0"
                          << "31132024"
                          << "Fecha de bordereau incorrecta";
    QTest::newRow("payment clause") << "txtFields_3"
                                    << "-1"
                                    << "Cláusula de pago incorrecta";
}

// A save the checks refuse gives the focus back to the box at fault,
// wherever it stood: what is typed next mends it.
void frmBorderTest::refusalGivesTheBoxTheFocus()
{
    QFETCH(QString, caixa);
    QFETCH(QString, text);
    QFETCH(QString, missatge);
    ProvaBorders p;
    frmBorder w(p.sessio);
    QVERIFY(mostraActiva(w));
    afegeixUnBorderCorrecte(w);
    escriuA(w, caixa, text);
    control(w, "txtFields_0")->setFocus();
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{missatge});
    QCOMPARE(QApplication::focusWidget()->objectName(), caixa);
}
