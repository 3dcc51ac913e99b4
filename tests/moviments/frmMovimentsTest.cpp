#include "frmMovimentsTest.h"

#include "FallesProva.h"
#include "ProvaFinestres.h"
#include "ProvaGravacio.h"
#include "ProvaMides.h"
#include "app/Finestres.h"
#include "app/frmLlista.h"
#include "masters/frmTaulesAuxiliars.h"
#include "moviments/FinestresMoviments.h"
#include "moviments/GraellaDesglos.h"
#include "moviments/frmMoviments.h"
#include "placement/Calculadores.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The contract window's side: its movements, and the editor on them
// standing on the movement `num` (modes 2 and 3).
struct Editor {
    Editor(ProvaGravacio& p, int mode, int num = 1, int diesPPW = 30)
        : w(p.sessio)
    {
        RowSet& moviments = p.moviments();
        ObreFiles(moviments);
        moviments.moveFirst();
        moviments.cerca(
            [num](const RowSet::Registre& r) { return r.valor("NumMoviment").toInt() == num; });
        w.TipusTreball = mode;
        w.CodiContracte = ProvaGravacio::Contracte;
        w.Colocat = 25;
        w.CodiCedent = "00001";
        w.CodiDovrel = "00002";
        w.DiesPPW = diesPPW;
        w.TipusLiquidacio = 1;
        w.tDades = &moviments;
        w.show();
    }
    template <class T = QWidget> T* c(const QString& nom)
    {
        T* control = w.findChild<T*>(nom);
        if (!control) qWarning("no control %s", qPrintable(nom));
        return control;
    }
    QString text(const QString& nom)
    {
        if (auto* data = c<QLineEdit>(nom)) return data->displayText();
        return {};
    }
    bool marcat(const QString& nom) { return c<QAbstractButton>(nom)->isChecked(); }
    bool actiu(const QString& nom) { return c(nom)->isEnabled(); }
    bool amagat(const QString& nom) { return c(nom)->isHidden(); }
    // The user chooses the item of a list.
    void tria(const QString& llista, const QString& item)
    {
        auto* combo = c<QComboBox>(llista);
        combo->setCurrentIndex(combo->findText(item));
        emit combo->activated(combo->currentIndex());
    }
    // The user enters a box, types and leaves it.
    void escriuISurt(const QString& caixa, const QString& text)
    {
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c(caixa), &entrada);
        c<QLineEdit>(caixa)->setText(text);
        surtDe(w, caixa);
    }
    // A movement of type PR over 2024 is begun: its type, its dates and, when
    // given, its payment frequency.
    void comencaPR2024(const QString& forma = {})
    {
        escriuISurt("txtFields_0", "PR");
        c<QLineEdit>("mtxtFields_0")->setText("01/01/2024");
        c<QLineEdit>("mtxtFields_1")->setText("31/12/2024");
        if (!forma.isEmpty()) tria("comboFields_2", forma);
    }
    // The same with no sum insured, and the total typed and left.
    void comencaAmbTotal(const QString& total)
    {
        comencaPR2024();
        escriuISurt("txtFields_7", "0");
        escriuISurt("txtFields_1", total);
    }
    QString cella(int fila, int col)
    {
        QTableWidgetItem* item = c<QTableWidget>("grdDesglosBis")->item(fila, col);
        return item ? item->text() : QString();
    }
    bool blava(int fila, int col)
    {
        QTableWidgetItem* item = c<QTableWidget>("grdDesglosBis")->item(fila, col);
        return item && item->foreground().color() == QColor(0, 0, 255);
    }
    void dobleClic(int fila, int col)
    {
        emit c<QTableWidget>("grdDesglosBis")->cellDoubleClicked(fila, col);
    }

    frmMoviments w;
};

} // namespace

namespace {

// A stored movement of the fixture's contract, number `n` in the order saved.
void desa(ProvaGravacio& p, const EntradaMoviment& e = ProvaGravacio::entrada())
{
    const EstatMoviment estat = p.grava(e, 1, 100);
    QVERIFY2(estat.desat, qPrintable(p.dialegs.texts().join('|')));
    p.dialegs.neteja();
}

QVariant camp(ProvaGravacio& p, const QString& columna, int num = 1)
{
    return ValorProva(
        p.c(), "SELECT " + columna + " FROM MovimentsEconomics WHERE Codi = ? AND NumMoviment = ?",
        {ProvaGravacio::Contracte, num});
}

// One intermediary placing three lines, and a reinsurer placed without one;
// the intermediary's lines retain 10 % on the cedent's side and 20 % on the
// reinsurer's.
void colocaQuatreLinies(ProvaGravacio& p)
{
    QVERIFY(p.afegeixLinia({"R1", "", 25}));
    for (const char* r : {"R2", "R3", "R4"})
        QVERIFY(p.afegeixLinia({r, "B1", 25, 10, 0, 20, 0}));
}

qint64 historic(ProvaGravacio& p)
{
    return p.compta("SELECT COUNT(*) FROM HistoricModificacions");
}

} // namespace

void frmMovimentsTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmMovimentsTest::newMovementStartsReset()
{
    ProvaGravacio p;
    QVERIFY2(p.ok(), qPrintable(p.error));
    Editor e(p, 1);
    QCOMPARE(e.w.windowTitle(), "Movimientos económicos");
    for (const char* data : {"mtxtFields_0", "mtxtFields_1", "mtxtFields_4"})
        QCOMPARE(e.text(data), "01/06/2024");
    QCOMPARE(e.text("mtxtFields_3"), "__/__/____");
    QCOMPARE(e.text("mtxtFields_2"), "__/__/____");
    const QStringList llistes{"N", "N", "Único", "P"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(e.c<QComboBox>("comboFields_" + QString::number(i))->currentText(), llistes[i]);
    QVERIFY(e.marcat("optLiq_1"));
    QVERIFY(!e.marcat("optFields_0") && !e.marcat("optFields_1"));
    QVERIFY(e.amagat("grdDesglosBis"));
    QVERIFY(!e.actiu("cmbAfegirAux") && !e.actiu("cmbBorrarAux"));
    QVERIFY(e.amagat("frameDuplicat") && e.amagat("lblFields_4"));
    for (const char* status : {"lblFields_1", "lblFields_2", "lblFields_5"})
        QVERIFY(e.amagat(status));
    QVERIFY(!e.actiu("frameSinistres"));
    QVERIFY(e.actiu("cmbGravar") && e.actiu("cmbNavega_0") && e.actiu("cmbTaula_0"));
    QCOMPARE(e.c<QTableWidget>("grdDesglosBis")->rowCount(), 1);
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// Every box from its field; a cancelled movement shows "ANULADO" alone, and
// one that was duplicated the number of its copy.
void frmMovimentsTest::storedMovementShown()
{
    ProvaGravacio p;
    desa(p);
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET Anulat = -1, Modificable = 0,"
                      " DuplicatEn = 7, TipusLiquidacio = 2, CanviSigne = -1,"
                      " ConcepteCostos = NULL, Observacions = 'Nota', FormaPagament = 'Raro'");
    Editor e(p, 3);
    QCOMPARE(e.c<QLabel>("lblFields_0")->text(), "1");
    QCOMPARE(e.c<QLabel>("lblFields_3")->text(), camp(p, "idMEC").toString());
    const QStringList dates{"01/01/2024", "31/12/2024", "__/__/____", "31/01/2024", "15/01/2024"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(e.text("mtxtFields_" + QString::number(i)), dates[i]);
    QCOMPARE(e.text("txtFields_0"), "PR");
    QCOMPARE(e.text("txtFields_1"), "1.000,00 €");
    QCOMPARE(e.text("txtFields_2"), "1.000,00 €");
    QCOMPARE(e.text("txtFields_7"), "50.000,00 €");
    QCOMPARE(e.text("txtFields_3"), "Prima");
    QCOMPARE(e.text("txtFields_6"), QString());
    QCOMPARE(e.c<QPlainTextEdit>("txtFields_4")->toPlainText(), "Nota");
    for (const char* marca : {"chkFields_0", "chkFields_2", "chkFields_3", "chkFields_4",
                              "chkFields_5", "optFields_1", "optLiq_2"})
        QVERIFY2(e.marcat(marca), marca);
    for (const char* marca : {"chkFields_1", "chkFields_6", "optFields_0"})
        QVERIFY2(!e.marcat(marca), marca);
    QCOMPARE(e.c<QComboBox>("comboFields_0")->currentText(), "P");
    QCOMPARE(e.c<QComboBox>("comboFields_2")->currentText(), "Único");
    QVERIFY(!e.amagat("lblFields_5") && e.amagat("lblFields_1") && e.amagat("lblFields_2"));
    QVERIFY(!e.amagat("frameDuplicat"));
    QCOMPARE(e.c<QLabel>("lblFields_6")->text(), "7");
    QVERIFY(!e.actiu("cmbGravar"));
}

// The due date is proposed once, from the start date, and never replaces
// a date already in the box.
void frmMovimentsTest::dueDateProposal()
{
    ProvaGravacio p;
    {
        Editor e(p, 1);
        QCOMPARE(e.text("mtxtFields_3"), "__/__/____");
        e.c<QLineEdit>("mtxtFields_0")->setText("15/01/2024");
        e.tria("comboFields_1", "P");
        QCOMPARE(e.text("mtxtFields_3"), "14/02/2024");
        e.c<QLineEdit>("mtxtFields_0")->setText("01/03/2024");
        e.tria("comboFields_1", "S");
        QCOMPARE(e.text("mtxtFields_3"), "14/02/2024");
        e.c<QLineEdit>("mtxtFields_3")->clear();
        e.tria("comboFields_1", "S");
        QCOMPARE(e.text("mtxtFields_3"), "31/03/2024");
        e.c<QLineEdit>("mtxtFields_3")->setText("20/02/2024");
        e.escriuISurt("txtFields_0", "PR");
        QVERIFY(e.marcat("chkFields_0")); // the type was applied
        QCOMPARE(e.text("mtxtFields_3"), "20/02/2024");
    }
    // A stored movement without a due date opens with one proposed, unless
    // its payment is not controlled.
    EntradaMoviment sense = ProvaGravacio::entrada();
    sense.DataVencimentPagament = "__/__/____";
    desa(p, sense);
    sense.TipusComunicacio = "N";
    desa(p, sense);
    Editor controlat(p, 2, 1);
    QCOMPARE(controlat.text("mtxtFields_3"), "31/01/2024");
    controlat.w.reject();
    Editor lliure(p, 2, 2);
    QCOMPARE(lliure.text("mtxtFields_3"), "__/__/____");
}

void frmMovimentsTest::typeDefaults_data()
{
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<bool>("corretatge");
    QTest::addColumn<QString>("fluxe");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("acumulacio");
    QTest::addColumn<bool>("sinistres");
    QTest::newRow("premium") << "PR" << true << "optFields_0"
                             << "P"
                             << "P" << false;
    QTest::newRow("claim") << "SI" << false << "optFields_1"
                           << "S"
                           << "S" << true;
}

// A type's defaults fill the boxes, also over what was there; leaving the
// code unchanged does not apply them again, and an unknown code changes
// nothing.
void frmMovimentsTest::typeDefaults()
{
    QFETCH(QString, tipus);
    QFETCH(bool, corretatge);
    QFETCH(QString, fluxe);
    QFETCH(QString, border);
    QFETCH(QString, acumulacio);
    QFETCH(bool, sinistres);
    ProvaGravacio p;
    ExecutaSQL(p.c(),
               "INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio, Corretatge, CanviSigne,"
               " EsLiquida, TipusBorder, TipusComunicacio, TipusAcumulacio)"
               " VALUES ('SI', 'Siniestro', 0, -1, 0, 'S', 'N', 'S')");
    Editor e(p, 1);
    e.c<QCheckBox>("chkFields_0")->setChecked(!corretatge);
    e.c<QCheckBox>("chkFields_6")->setChecked(!corretatge);
    e.escriuISurt("txtFields_0", "ZZ");
    QCOMPARE(e.text("txtFields_3"), QString());
    e.escriuISurt("txtFields_0", tipus);
    QCOMPARE(e.marcat("chkFields_0"), corretatge);
    QCOMPARE(e.marcat("chkFields_6"), corretatge);
    QVERIFY(e.marcat(fluxe));
    QCOMPARE(e.c<QComboBox>("comboFields_0")->currentText(), border);
    QCOMPARE(e.c<QComboBox>("comboFields_3")->currentText(), acumulacio);
    QCOMPARE(e.marcat("chkFields_5"), corretatge);
    QCOMPARE(e.actiu("frameSinistres"), sinistres);
    QVERIFY(!e.text("txtFields_3").isEmpty());
    e.c<QCheckBox>("chkFields_0")->setChecked(!corretatge);
    e.escriuISurt("txtFields_0", tipus);
    QCOMPARE(e.marcat("chkFields_0"), !corretatge);
    QVERIFY(p.dialegs.missatges.isEmpty());
}

// The list of types and the code table each apply the type left current
// when they close.
void frmMovimentsTest::typeLookups()
{
    ProvaGravacio p;
    ExecutaSQL(p.c(),
               "INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio, Corretatge, CanviSigne,"
               " EsLiquida, TipusBorder, TipusComunicacio, TipusAcumulacio)"
               " VALUES ('ZA', 'Zeta', 0, -1, 0, 'R', 'N', 'S')");
    Editor e(p, 1);
    QString llista;
    alObrirModal([&](QWidget* m) {
        auto* w = qobject_cast<frmLlista*>(m);
        llista = w->NomLlista + "|" + w->NomCamp1Clau;
        w->llista()->moveLast();
        m->close();
    });
    prem(e.w, "cmbNavega_0");
    QCOMPARE(llista, "Moviments|CodiTipus");
    QCOMPARE(e.text("txtFields_0"), "ZA");
    QCOMPARE(e.text("txtFields_3"), "Zeta");
    QVERIFY(e.actiu("frameSinistres"));
    QString pantalla;
    alObrirModal([&](QWidget* m) {
        auto* w = qobject_cast<frmTaulesAuxiliars*>(m);
        pantalla = w->CodiPantalla;
        w->dcDadesRS()->moveFirst();
        m->close();
    });
    prem(e.w, "cmbTaula_0");
    QCOMPARE(pantalla, "Moviments");
    QCOMPARE(e.text("txtFields_0"), "PR");
    QVERIFY(e.marcat("chkFields_0") && e.marcat("optFields_0"));
}

void frmMovimentsTest::amountsReformattedAndCededProposed()
{
    ProvaGravacio p;
    Editor e(p, 1); // placed 25 %
    e.escriuISurt("txtFields_1", "10000");
    QCOMPARE(e.text("txtFields_1"), "10.000,00 €");
    QCOMPARE(e.text("txtFields_2"), "2.500,00 €");
    e.escriuISurt("txtFields_1", "20000,5");
    QCOMPARE(e.text("txtFields_1"), "20.000,50 €");
    QCOMPARE(e.text("txtFields_2"), "2.500,00 €");
    e.escriuISurt("txtFields_7", "diez");
    QCOMPARE(e.text("txtFields_7"), "diez");
}

void frmMovimentsTest::overdueMark_data()
{
    QTest::addColumn<QString>("venciment");
    QTest::addColumn<int>("pagat");
    QTest::addColumn<bool>("vencut");
    QTest::newRow("today") << "01/06/2024" << 0 << true;
    QTest::newRow("earlier") << "31/01/2024" << 0 << true;
    QTest::newRow("tomorrow") << "02/06/2024" << 0 << false;
    QTest::newRow("paid") << "01/06/2024" << -1 << false;
    QTest::newRow("none") << "__/__/____" << 0 << false;
}

void frmMovimentsTest::overdueMark()
{
    QFETCH(QString, venciment);
    QFETCH(int, pagat);
    QFETCH(bool, vencut);
    ProvaGravacio p;
    EntradaMoviment m = ProvaGravacio::entrada();
    m.DataVencimentPagament = venciment;
    m.TipusComunicacio = "N";
    desa(p, m);
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET Pagat = ?", {pagat});
    Editor e(p, 2);
    QCOMPARE(!e.amagat("lblFields_4"), vencut);
    QVERIFY(!e.amagat("lblFields_2")); // "MODIFICABLE"
}

void frmMovimentsTest::unmodifiableMovement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("liquidat");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("settled") << 2 << -1 << "Sólamente se puede cambiar la información no económica";
    QTest::newRow("not settled")
        << 2 << 0
        << "Sólamente se puede cambiar el tipo de liquidación y la información no económica";
    QTest::newRow("consult") << 3 << -1 << "";
}

// Only its non-economic information can change, and only in mode 2.
void frmMovimentsTest::unmodifiableMovement()
{
    QFETCH(int, mode);
    QFETCH(int, liquidat);
    QFETCH(QString, missatge);
    ProvaGravacio p;
    desa(p);
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET Modificable = 0, Liquidat = ?", {liquidat});
    Editor e(p, mode);
    QCOMPARE(p.dialegs.texts(), missatge.isEmpty() ? QStringList() : QStringList{missatge});
    QVERIFY(!e.amagat("lblFields_1") && e.amagat("lblFields_2"));
    QCOMPARE(e.actiu("cmbGravar"), mode == 2);
    for (const char* boto : {"cmbNavega_0", "cmbTaula_0", "cmbAfegirAux", "cmbBorrarAux"})
        QVERIFY2(!e.actiu(boto), boto);
    if (mode != 2) return;
    e.c<QPlainTextEdit>("txtFields_4")->setPlainText("Nota");
    e.escriuISurt("txtFields_1", "5000");
    prem(e.w, "cmbGravar");
    QCOMPARE(camp(p, "Observacions").toString(), "Nota");
    QCOMPARE(Import::deValor(camp(p, "ImportTotal"))->text(), "1.000,00");
}

// A new movement split by its frequency: the window shows the last one
// written and goes on modifying it.
void frmMovimentsTest::saveSplitsAndTurnsToModify()
{
    ProvaGravacio p;
    Editor e(p, 1);
    e.comencaPR2024("Trimestral");
    e.escriuISurt("txtFields_1", "1000");
    e.escriuISurt("txtFields_7", "0");
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(e.w, "cmbGravar");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 4);
    QCOMPARE(e.w.TipusTreball, 2);
    QCOMPARE(e.c<QLabel>("lblFields_0")->text(), "4");
    QCOMPARE(e.c<QLabel>("lblFields_3")->text(), camp(p, "idMEC", 4).toString());
    QCOMPARE(e.text("mtxtFields_0"), "01/10/2024");
    QCOMPARE(e.text("txtFields_3"), "Prima (4/4)");
    QCOMPARE(e.text("txtFields_2"), "62,50 €");
    QVERIFY(e.actiu("cmbAfegirAux") && !e.actiu("cmbBorrarAux"));
    QCOMPARE(p.moviments().valor("NumMoviment").toInt(), 4);
    QCOMPARE(camp(p, "CodiCedent", 4).toString(), "00001");
    QCOMPARE(camp(p, "TipusLiquidacio", 4).toInt(), 1);
}

// A cent split in quarters leaves the later parts at zero: the window shows
// them as an amount, and the movement shown saves again as it stands.
void frmMovimentsTest::zeroPartShownAndSavedAgain()
{
    ProvaGravacio p;
    Editor e(p, 1);
    e.comencaPR2024("Trimestral");
    e.escriuISurt("txtFields_1", "0,01");
    e.escriuISurt("txtFields_2", "0,01");
    e.escriuISurt("txtFields_7", "0");
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(e.w, "cmbGravar");
    QCOMPARE(e.text("txtFields_3"), "Prima (4/4)");
    QCOMPARE(e.text("txtFields_1"), "0,00 €");
    QCOMPARE(e.text("txtFields_2"), "0,00 €");
    p.dialegs.neteja();
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// The line without an intermediary, then the intermediary's three lines
// with their blue subtotal, the dashed line and the blue total.
void frmMovimentsTest::gridGroupsByIntermediary()
{
    ProvaGravacio p;
    colocaQuatreLinies(p);
    desa(p);
    Editor e(p, 2);
    QCOMPARE(e.c<QTableWidget>("grdDesglosBis")->rowCount(), 7);
    QCOMPARE(e.c<QTableWidget>("grdDesglosBis")->columnCount(), 11);
    QCOMPARE(e.cella(0, 1), "Rea R1");
    QCOMPARE(e.cella(0, 3), "250,00 €");
    QVERIFY(!e.cella(0, 0).isEmpty());
    const QStringList subtotal{"",        "",         "Bro B1",   "750,00 €", "75,00 €", "675,00 €",
                               "75,00 €", "150,00 €", "600,00 €", "0,00 €",   ""};
    const QStringList total{"",        "",         "",         "1.000,00 €", "75,00 €", "925,00 €",
                            "75,00 €", "150,00 €", "850,00 €", "0,00 €",     ""};
    for (int col = 0; col < 11; ++col) {
        QCOMPARE(e.cella(4, col), subtotal[col]);
        QCOMPARE(e.blava(4, col), col >= 2 && col <= 9);
        QCOMPARE(e.cella(5, col), col >= 3 && col <= 9 ? "-----------------" : "");
        QVERIFY(!e.blava(5, col));
        QCOMPARE(e.cella(6, col), total[col]);
        QCOMPARE(e.blava(6, col), col >= 3 && col <= 9);
        for (int fila = 0; fila < 4; ++fila)
            QVERIFY(!e.blava(fila, col));
    }
    for (int fila = 1; fila < 4; ++fila)
        QCOMPARE(e.cella(fila, 2), "Bro B1");
}

void frmMovimentsTest::gridRefusesOtherCells_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modificable");
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    for (int col : {0, 1, 2, 5, 6, 8, 9, 10})
        QTest::addRow("column %d", col) << 2 << 1 << 1 << col;
    QTest::newRow("subtotal") << 2 << 1 << 4 << 3;
    QTest::newRow("dashes") << 2 << 1 << 5 << 3;
    QTest::newRow("total") << 2 << 1 << 6 << 7;
    QTest::newRow("consult") << 3 << 1 << 1 << 3;
    QTest::newRow("unmodifiable") << 2 << 0 << 1 << 4;
}

void frmMovimentsTest::gridRefusesOtherCells()
{
    QFETCH(int, mode);
    QFETCH(int, modificable);
    QFETCH(int, fila);
    QFETCH(int, columna);
    ProvaGravacio p;
    colocaQuatreLinies(p);
    desa(p);
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET Modificable = ?", {modificable});
    Editor e(p, mode);
    p.dialegs.neteja();
    e.dobleClic(fila, columna);
    QVERIFY(p.dialegs.missatges.isEmpty());
}

void frmMovimentsTest::cellEditStoresTheAnswer_data()
{
    QTest::addColumn<int>("columna");
    QTest::addColumn<QVariant>("resposta"); // invalid: Cancel
    QTest::addColumn<QString>("proposta");
    QTest::addColumn<QString>("desat");
    QTest::addColumn<bool>("escrit");
    QTest::newRow("commission to 0") << 4 << QVariant("0") << "25,00"
                                     << "0,00" << true;
    QTest::newRow("share in Spanish") << 3 << QVariant("1.234,56") << "250,00"
                                      << "1.234,56" << true;
    QTest::newRow("reinsurer's") << 7 << QVariant(" 12,345 ") << "50,00"
                                 << "12,345" << true;
    QTest::newRow("cancel") << 3 << QVariant() << "250,00"
                            << "250,00" << false;
    QTest::newRow("empty") << 4 << QVariant("  ") << "25,00"
                           << "25,00" << false;
    QTest::newRow("zero written otherwise") << 7 << QVariant("0,00") << "50,00"
                                            << "0,00" << true;
}

// One stored amount of one row changes, with its history; the computed
// columns and the sums follow, and nothing else does.
void frmMovimentsTest::cellEditStoresTheAnswer()
{
    QFETCH(int, columna);
    QFETCH(QVariant, resposta);
    QFETCH(QString, proposta);
    QFETCH(QString, desat);
    QFETCH(bool, escrit);
    ProvaGravacio p;
    colocaQuatreLinies(p);
    desa(p);
    Editor e(p, 2);
    const qint64 idMED = e.cella(1, 0).toLongLong();
    const qint64 abans = historic(p);
    p.dialegs.entrades.enqueue(resposta.isValid() ? std::optional(resposta.toString())
                                                  : std::nullopt);
    e.dobleClic(1, columna);
    QCOMPARE(p.dialegs.proposades, QStringList{proposta});
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges[0].titol, "Dovrel");
    QCOMPARE(p.dialegs.missatges[0].text, QString::fromUtf8(CampDeColumna(columna)->pregunta));
    const QString columnaDesada = CampDeColumna(columna)->camp;
    const QVariant v = ValorProva(
        p.c(), "SELECT " + columnaDesada + " FROM MovimentsEconomicsDesglos WHERE idMED = ?",
        {idMED});
    QCOMPARE(Import::deValor(v)->text(), desat);
    QCOMPARE(historic(p) > abans, escrit);
    QCOMPARE(Import::deValor(camp(p, "ImportCarrecContracte"))->text(), "1.000,00");
    if (columna == 4 && escrit) {
        QCOMPARE(e.cella(1, 3), "250,00 €");
        QCOMPARE(e.cella(1, 4), "0,00 €");
        QCOMPARE(e.cella(1, 5), "250,00 €");
        QCOMPARE(e.cella(1, 6), "50,00 €");
        QCOMPARE(e.cella(1, 7), "50,00 €");
        QCOMPARE(e.cella(4, 4), "50,00 €");
        QCOMPARE(e.cella(6, 5), "950,00 €");
        QCOMPARE(e.cella(6, 3), "1.000,00 €");
    }
}

void frmMovimentsTest::gridVisibilitySurvivesSaveAndReopening()
{
    ProvaGravacio p;
    desa(p);
    {
        Editor e(p, 2);
        QVERIFY(e.amagat("grdDesglosBis"));
        QVERIFY(e.actiu("cmbAfegirAux") && !e.actiu("cmbBorrarAux"));
        prem(e.w, "cmbAfegirAux");
        QVERIFY(!e.amagat("grdDesglosBis"));
        QVERIFY(!e.actiu("cmbAfegirAux") && e.actiu("cmbBorrarAux"));
        prem(e.w, "cmbGravar");
        QVERIFY2(p.dialegs.missatges.isEmpty(), qPrintable(p.dialegs.texts().join('|')));
        prem(e.w, "cmbSortir");
    }
    QVERIFY(ValorLogic(camp(p, "VeureDesglos")));
    {
        Editor e(p, 2);
        QVERIFY(!e.amagat("grdDesglosBis"));
        QVERIFY(!e.actiu("cmbAfegirAux") && e.actiu("cmbBorrarAux"));
        prem(e.w, "cmbBorrarAux");
        prem(e.w, "cmbSortir"); // not saved: the row stays as it was read
        QVERIFY(p.moviments().mode() == RowSet::Mode::Cap);
    }
    QVERIFY(ValorLogic(camp(p, "VeureDesglos")));
    {
        Editor e(p, 2);
        QVERIFY(!e.amagat("grdDesglosBis"));
        prem(e.w, "cmbBorrarAux");
        prem(e.w, "cmbGravar");
    }
    QVERIFY(!ValorLogic(camp(p, "VeureDesglos")));
    Editor e(p, 2);
    QVERIFY(e.amagat("grdDesglosBis"));
}

// A new movement's grid stays hidden after its save, as every new
// movement's does, until "Crear desglose por reaseguradora" shows it with
// the rows just written. The grid reads the movement the editor stands on
// from the opener's row, whatever its number box shows.
void frmMovimentsTest::gridReadsTheMovementOfTheRecord()
{
    ProvaGravacio p;
    colocaQuatreLinies(p);
    Editor e(p, 1);
    e.comencaPR2024();
    e.escriuISurt("txtFields_1", "1000");
    e.escriuISurt("txtFields_7", "0");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QVERIFY(e.amagat("grdDesglosBis"));
    QVERIFY(e.actiu("cmbAfegirAux") && !e.actiu("cmbBorrarAux"));
    prem(e.w, "cmbAfegirAux");
    QVERIFY(!e.amagat("grdDesglosBis"));
    QCOMPARE(e.cella(1, 3), "250,00 €");
    QCOMPARE(e.cella(1, 0),
             ValorProva(p.c(), "SELECT idMED FROM MovimentsEconomicsDesglos"
                               " WHERE NumMoviment = 1 AND CodiReasseguradora = 'R2'")
                 .toString());

    e.c<QLabel>("lblFields_0")->clear();
    p.dialegs.entrades.enqueue("0");
    e.dobleClic(1, 4);
    QCOMPARE(e.cella(1, 4), "0,00 €");
    QCOMPARE(e.cella(1, 3), "250,00 €");
}

void frmMovimentsTest::refusalGivesTheBoxTheFocus_data()
{
    // What is typed over a right movement (box, text, …), and the box that takes the focus.
    QTest::addColumn<QStringList>("escrits");
    QTest::addColumn<QString>("caixa");
    // Typed in a claims movement; stops the checks at once.
    QTest::newRow("claim date") << QStringList{"comboFields_0", "S", "mtxtFields_2", "31/02/2024",
                                               "mtxtFields_4",  ""}
                                << "mtxtFields_2";
    QTest::newRow("validation date") << QStringList{"mtxtFields_4", ""} << "mtxtFields_4";
    QTest::newRow("start date") << QStringList{"mtxtFields_0", ""} << "mtxtFields_0";
    QTest::newRow("end date") << QStringList{"mtxtFields_1", "31/02/2024", "txtFields_0", "ZZ"}
                              << "mtxtFields_1";
    QTest::newRow("type") << QStringList{"txtFields_0", "ZZ"} << "txtFields_0";
    QTest::newRow("due date") << QStringList{"mtxtFields_3", "31/02/2024"} << "mtxtFields_3";
    QTest::newRow("total") << QStringList{"txtFields_1", "abc", "txtFields_7", "abc"}
                           << "txtFields_1";
    QTest::newRow("charged to the contract") << QStringList{"txtFields_2", "abc"} << "txtFields_2";
    QTest::newRow("sum insured") << QStringList{"txtFields_7", "abc"} << "txtFields_7";
}

// A refused save gives the focus to the box of the first refusal, wherever it stood.
void frmMovimentsTest::refusalGivesTheBoxTheFocus()
{
    QFETCH(QStringList, escrits);
    QFETCH(QString, caixa);
    ProvaGravacio p;
    Editor e(p, 1);
    QVERIFY(mostraActiva(e.w));
    e.comencaAmbTotal("1000");
    QCOMPARE(enfocatEnDesar(e.w, escrits, "txtFields_4"), caixa);
    QVERIFY(!p.dialegs.texts().isEmpty());
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
}

// A total typed with a decimal point is refused naming it, and only it: the
// charged amount it would have filled is no fault of its own; the focus
// goes back to the total.
void frmMovimentsTest::refusedTotalNamesItsValue()
{
    ProvaGravacio p;
    Editor e(p, 1);
    QVERIFY(mostraActiva(e.w));
    e.comencaAmbTotal("0.5");
    QCOMPARE(e.text("txtFields_2"), QString());
    QCOMPARE(enfocatEnDesar(e.w, {}, "txtFields_4"), "txtFields_1");
    QCOMPARE(p.dialegs.texts(),
             QStringList{"Importe total incorrecto: el valor «0.5» no es un número válido"});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
}

// From the keyboard alone: Tab goes down the movement as it is laid out and
// reaches the type's pickers, F4 or Alt+Down in the type's box opens its
// list, Tab leaves the remarks without typing into them, and Enter on
// "Grabar" saves.
void frmMovimentsTest::completedByKeyboard()
{
    ProvaGravacio p;
    Editor e(p, 1);
    e.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e.w));
    const QStringList disposicio{"chkFields_4",   "mtxtFields_4", "mtxtFields_0",  "mtxtFields_1",
                                 "txtFields_0",   "cmbNavega_0",  "cmbTaula_0",    "chkFields_5",
                                 "chkFields_0",   "chkFields_1",  "chkFields_6",   "comboFields_0",
                                 "comboFields_1", "mtxtFields_3", "comboFields_2", "txtFields_7",
                                 "chkFields_2",   "txtFields_1",  "chkFields_3",   "comboFields_3",
                                 "txtFields_2",   "txtFields_3",  "txtFields_5",   "txtFields_6",
                                 "txtFields_4",   "cmbGravar",    "cmbSortir"};
    QCOMPARE(ordreTabulacio(e.w, "chkFields_4", disposicio), disposicio);

    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    const auto tecleja = [](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    int llistes = 0;
    const auto triaPrimer = [&llistes](QWidget* m) {
        ++llistes;
        m->close();
    };
    e.c("mtxtFields_4")->setFocus(Qt::TabFocusReason);
    tabulaFins(e.w, "txtFields_0");
    // The offscreen platform gives the focus back to no window when a modal
    // one closes; a desktop gives it back to the editor.
    const auto torna = [&e] {
        e.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
    };
    alObrirModal(triaPrimer);
    tecla(Qt::Key_Down, Qt::AltModifier);
    torna();
    alObrirModal(triaPrimer);
    tecla(Qt::Key_F4);
    torna();
    QCOMPARE(llistes, 2);
    QCOMPARE(e.text("txtFields_0"), "PR");
    tabulaFins(e.w, "txtFields_7");
    tecleja("0");
    tabulaFins(e.w, "txtFields_1");
    tecleja("1000");
    tabulaFins(e.w, "txtFields_4");
    tecleja("Revisar");
    tecla(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "cmbGravar");
    tecla(Qt::Key_Return);
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(camp(p, "Tipus").toString(), "PR");
    QCOMPARE(camp(p, "Observacions").toString(), "Revisar");
    QCOMPARE(Import::deValor(camp(p, "ImportCarrecContracte"))->text(), "250,00");
}

namespace {

// A dialog in place of the window of that opening, under its name.
template <class Obertura> void enLlocDe()
{
    Finestres::registra<Obertura>([](Sessio&, QWidget* pare, const Obertura&) {
        QDialog d(pare);
        d.setObjectName(QString::fromLatin1(Obertura::Nom));
        d.exec();
    });
}

} // namespace

// Ctrl+F12 and Ctrl+F11 open the calculators by their openings, from any box.
void frmMovimentsTest::calculatorsByKeys()
{
    QStringList oberts;
    enLlocDe<OberturaProrrata>();
    enLlocDe<OberturaProfit>();
    ProvaGravacio p;
    Editor e(p, 1);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> tecles[] = {
        {Qt::Key_F12, Qt::ControlModifier},
        {Qt::Key_F11, Qt::ControlModifier},
        {Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier}};
    for (const auto& [tecla, modificadors] : tecles) {
        if (modificadors == Qt::ControlModifier)
            alObrirModal([&oberts](QWidget* w) {
                oberts << w->objectName();
                static_cast<QDialog*>(w)->reject();
            });
        QTest::keyClick(e.c("txtFields_3"), tecla, modificadors);
    }
    QCOMPARE(oberts, (QStringList{"frmProrrata", "frmProfit"}));
}

// The contract window opens the editor by its opening, with its members.
void frmMovimentsTest::openedByItsOpening()
{
    RegistraFinestresMoviments();
    ProvaGravacio p;
    frmMoviments* editor = nullptr;
    OberturaMoviment vist;
    bool liquidacio = false;
    alObrirModal([&](QWidget* w) {
        editor = qobject_cast<frmMoviments*>(w);
        if (editor) {
            vist = {editor->TipusTreball,    editor->CodiContracte, editor->Colocat,
                    editor->CodiCedent,      editor->CodiDovrel,    editor->DiesPPW,
                    editor->TipusLiquidacio, editor->tDades};
            liquidacio = w->findChild<QRadioButton*>("optLiq_2")->isChecked();
        }
        w->close();
    });
    Finestres::obre(
        p.sessio, nullptr,
        OberturaMoviment{1, ProvaGravacio::Contracte, 75.5, "00001", "", 30, 2, &p.moviments()});
    QVERIFY(editor);
    QCOMPARE(vist.Colocat, 75.5);
    QCOMPARE(vist.DiesPPW, 30);
    QCOMPARE(vist.TipusLiquidacio, 2);
    QCOMPARE(vist.tDades, &p.moviments());
    QVERIFY(liquidacio);
}

void frmMovimentsTest::textsFitAtTheFontInUse_data()
{
    FilesFonts();
}

// The editor on a movement of millions placed among four lines, at the
// platform's font and at a larger desktop font: no caption, heading or
// amount of the breakdown is cut, and none breaks onto a second line.
void frmMovimentsTest::textsFitAtTheFontInUse()
{
    QFETCH(qreal, punts);
    const FontProva font(punts);
    ProvaGravacio p;
    colocaQuatreLinies(p);
    EntradaMoviment milions = ProvaGravacio::entrada();
    milions.ImportTotal = "12.345.678,00 €";
    milions.ImportCarrecContracte = "12.345.678,00";
    milions.VeureDesglos = true;
    desa(p, milions);
    Editor e(p, 2);
    QApplication::processEvents();
    QVERIFY(!e.amagat("grdDesglosBis"));
    QCOMPARE(e.cella(6, 3), "12.345.678,00 €");
    const QStringList retallats = TextosRetallats(e.w);
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
}

// A movement-type table that cannot be read is told as the engine tells it,
// not taken for a type that does not exist; nothing is saved.
void frmMovimentsTest::unreadableTypesAreNotAWrongType()
{
    ProvaGravacio p;
    Editor e(p, 1);
    e.comencaPR2024();
    e.escriuISurt("txtFields_1", "1000");
    e.escriuISurt("txtFields_7", "0");
    p.dialegs.neteja();
    TallaLectura(p.c(), "TipusMovimentsEconomics");
    prem(e.w, "cmbGravar");
    comprovaFallidaTaula(p.dialegs, "TipusMovimentsEconomics");
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 0);
    QCOMPARE(e.w.TipusTreball, 1);
}
