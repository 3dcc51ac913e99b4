/*
 * Drives the import window and the editor of its definitions over a ProvaImportacio database.
 * Answers and file names are queued in the fixture's dialogs before the button that asks for them
 * is pressed, and the messages shown are read back afterwards. Modal windows block their caller,
 * so what happens inside them is handed to `alObrirModal` before they open. Results are checked
 * both in the window's list and in the stored rows.
 */
#include "frmImportarExcelTest.h"

#include "ProvaFinestres.h"
#include "ProvaImportacio.h"
#include "app/Finestres.h"
#include "moviments/FinestresMoviments.h"
#include "moviments/ImportacioMoviments.h"
#include "moviments/frmDefinicioExcel.h"
#include "moviments/frmImportarExcel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// A macro and not a function, because QVERIFY2 returns from the function it stands in: a failed
// set-up has to end the test itself. It also leaves `p` declared in the test's scope.
#define PROVA(p)                                                                                   \
    ProvaImportacio p;                                                                             \
    QVERIFY2(p.ok(), qPrintable(p.error))

// The import window as the contract window opens it.
std::unique_ptr<frmImportarExcel> obre(ProvaImportacio& p, double colocat = 100)
{
    auto w = std::make_unique<frmImportarExcel>(p.sessio);
    // The three fields are filled before `show()`, so the window has its kind and contract when it
    // appears.
    w->Tipus = 0;
    w->CodiContracte = ProvaGravacio::Contracte;
    w->Colocat = colocat;
    w->show();
    return w;
}

// Stores the standard definition as a new one under another text and kind, and returns its code.
// It goes straight to the database, so the rights of the session's user play no part.
int desa(ProvaImportacio& p, const QString& descripcio, int tipus = 0)
{
    DefinicioExcel d = ProvaImportacio::definicio();
    d.Descripcio = descripcio;
    d.Tipus = tipus;
    return DesaDefinicioExcel(p.c(), d, true).value();
}

// The first column of the list, in the order the window shows it.
QStringList llista(QWidget& w)
{
    auto* grid = w.findChild<QTableView*>("grdDefExcel");
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, 0).data().toString();
    return out;
}

// The focus event is sent first so that the box can note what it holds on entry, the text a
// refused value is replaced with. Sending it directly makes the test independent of whether the
// window really has the focus.
void entraIEscriu(QWidget& w, const QString& caixa, const QString& text)
{
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.findChild<QWidget*>(caixa), &entrada);
    escriuA(w, caixa, text);
}

} // namespace

void frmImportarExcelTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The contract window opens the import by its opening, with these three fields.
void frmImportarExcelTest::openedByItsOpening()
{
    PROVA(p);
    RegistraFinestresMoviments();
    frmImportarExcel* importacio = nullptr;
    QString contracte;
    double colocat = 0;
    // The handler is set before the opening, which does not return until the window is closed. The
    // fields are copied inside it because the window may be gone afterwards; `importacio` is then
    // only tested for null. The closing stands outside the `if`, so that a window of another class
    // cannot keep the test waiting.
    alObrirModal([&](QWidget* w) {
        importacio = qobject_cast<frmImportarExcel*>(w);
        if (importacio) {
            contracte = importacio->CodiContracte;
            colocat = importacio->Colocat;
        }
        w->close();
    });
    Finestres::obre(p.sessio, nullptr, OberturaImportacio{0, ProvaGravacio::Contracte, 62.5});
    QVERIFY(importacio);
    QCOMPARE(contracte, ProvaGravacio::Contracte);
    QCOMPARE(colocat, 62.5);
}

// The list holds the definitions of the window's kind; the import takes the
// current one and the file chosen, and says when it is done.
void frmImportarExcelTest::importsWithTheCurrentDefinition()
{
    PROVA(p);
    QVERIFY(p.afegeixLinia({"R1", "", 100}));
    desa(p, "Primera");
    const int segona = desa(p, "Segunda");
    desa(p, "De otra clase", 1);
    // Pointing the reference at column 9, the observations, tells the two definitions apart:
    // "Segunda" stores "Notas" as reference where "Primera" would store "POL-1". It is done before
    // the window opens and reads the definitions.
    ExecutaSQL(p.c(),
               "UPDATE ImportacioExcelDefinicio SET ColumnaReferencia = 9"
               " WHERE Codi = ?",
               {segona});
    auto w = obre(p);
    QCOMPARE(w->windowTitle(), "Importar movs. de Excel");
    QCOMPARE(llista(*w), QStringList({"Primera", "Segunda"}));
    // An empty file name is a cancelled choice: nothing is imported and nothing is said.
    p.dialegs.fitxers.enqueue("");
    prem(*w, "cmbSeguent");
    QCOMPARE(p.dialegs.missatges.size(), 0);
    w->definicions().moveLast();
    p.dialegs.fitxers.enqueue(p.llibre({ProvaImportacio::fila(100), ProvaImportacio::fila(200)}));
    prem(*w, "cmbSeguent");
    QCOMPARE(p.dialegs.texts(), QStringList({ImportacioMoviments::MissatgeFinal()}));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Informacio);
    QCOMPARE(p.columna("Referencia"), QStringList({"Notas", "Notas"}));
    // The contract's single line at 100 gives one breakdown row to each of the two movements.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomicsDesglos"), 2);
    // A failure is shown as an error, and nothing is written.
    p.dialegs.neteja();
    // A text where the end date belongs makes the reading fail; the two movements of the earlier
    // import must remain the only ones.
    p.dialegs.fitxers.enqueue(p.llibre({{QDate(2024, 1, 1), "mañana"}}));
    prem(*w, "cmbSeguent");
    QCOMPARE(p.dialegs.missatges.size(), 1);
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM MovimentsEconomics"), 2);
}

void frmImportarExcelTest::deleteAsksFirst()
{
    PROVA(p);
    desa(p, "Primera");
    desa(p, "Segunda");
    auto w = obre(p);
    p.dialegs.respostes.enqueue(Dialegs::No);
    prem(*w, "cmbBorrar");
    QCOMPARE(p.dialegs.missatges.at(0).text,
             "Seguro que quiere borrar esta definición de Importación de Excel?");
    // No is the default button, so a hasty Enter does not delete.
    QCOMPARE(p.dialegs.missatges.at(0).perDefecte, Dialegs::No);
    QCOMPARE(llista(*w).size(), 2);
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(*w, "cmbBorrar");
    QCOMPARE(llista(*w), QStringList({"Segunda"}));
    QCOMPARE(p.compta("SELECT COUNT(*) FROM ImportacioExcelDefinicio"), 1);
}

// Importing, adding and deleting change the contract file: a user who may
// only read it is told so, and nothing happens.
void frmImportarExcelTest::changesNeedTheRightToWrite()
{
    PROVA(p);
    // Thirteen letters, as in the fixture, with the seventh changed from E to L; this is what
    // takes away the right to write.
    p.sessio.AccessosPerfil = "EEEEEELEEEEEE";
    desa(p, "Primera");
    auto w = obre(p);
    for (const char* boto : {"cmbSeguent", "cmbBorrar", "cmbAfegir"}) {
        p.dialegs.neteja();
        prem(*w, boto);
        QCOMPARE(p.dialegs.texts(), QStringList({"No tiene permiso para modificar estos datos"}));
    }
    // No file was asked for either, so the right is checked before the file is chosen.
    QCOMPARE(p.dialegs.preguntesFitxer.size(), 0);
    QCOMPARE(llista(*w), QStringList({"Primera"}));
}

// Two saves of a new definition leave one, which the list shows once the
// editor is closed.
void frmImportarExcelTest::addedThroughTheEditorOnce()
{
    PROVA(p);
    desa(p, "Primera");
    // Code 5 leaves a gap below it, so the new definition read further down as 6 proves that the
    // highest code is followed and not the number of rows.
    ExecutaSQL(p.c(), "UPDATE ImportacioExcelDefinicio SET Codi = 5");
    auto w = obre(p);
    alObrirModal([](QWidget* editor) {
        QCOMPARE(editor->objectName(), "frmDefinicioExcel");
        QCOMPARE(textDe(*editor, "txtFields_1"), "2");
        QCOMPARE(textDe(*editor, "txtFields_11"), "A");
        QCOMPARE(textDe(*editor, "txtFields_12"), "1");
        escriuA(*editor, "txtFields_0", "Nueva");
        // Letters count in base 26 from A = 1, whatever their case: "aa" is 1 × 26 + 1 = 27. The
        // emptied box below is stored as column 0, and "01" as movement type 1.
        escriuA(*editor, "txtFields_9", "aa");
        escriuA(*editor, "txtFields_11", "");
        escriuA(*editor, "txtFields_12", "01");
        prem(*editor, "cmbGravar");
        escriuA(*editor, "txtFields_0", "Nueva otra vez");
        // The first save makes the definition an existing one, so this one must update it; the
        // count of 2 below includes "Primera".
        prem(*editor, "cmbGravar");
        prem(*editor, "cmbSortir");
    });
    prem(*w, "cmbAfegir");
    QCOMPARE(llista(*w), QStringList({"Primera", "Nueva otra vez"}));
    const DefinicioExcel d = LlegeixDefinicioExcel(p.c(), 6).value().value_or(DefinicioExcel{});
    QCOMPARE(d.Descripcio, "Nueva otra vez");
    QCOMPARE(d.ColumnaReferencia, 27);
    QCOMPARE(d.ColumnaObservacions, 0);
    QCOMPARE(d.TipusMoviment, 1);
    QCOMPARE(d.TipusLiquidacio, 0);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM ImportacioExcelDefinicio"), 2);
}

// Opened from the list, the editor shows the stored columns as letters and
// a settlement type it does not know with no option chosen.
void frmImportarExcelTest::editorShowsAndSavesLetters()
{
    PROVA(p);
    const int codi = desa(p, "Guardada");
    // 702 is 26 × 26 + 26, shown as "ZZ", and 53 is 2 × 26 + 1, shown as "BA"; 0 stands for no
    // column and shows as an empty box. A flag stored as 1 must tick the box too.
    ExecutaSQL(p.c(), "UPDATE ImportacioExcelDefinicio SET ColumnaDataInicial = 702,"
                      " ColumnaObservacions = 0, ColumnaFormaPagament = 53,"
                      " TipusLiquidacio = 7, CalFerSuplements = 1");
    auto w = obre(p);
    alObrirModal([codi](QWidget* w) {
        auto& editor = *static_cast<frmDefinicioExcel*>(w);
        QCOMPARE(editor.Codi, codi);
        QCOMPARE(textDe(editor, "txtFields_2"), "ZZ");
        QCOMPARE(textDe(editor, "txtFields_4"), "BA");
        QCOMPARE(textDe(editor, "txtFields_11"), "");
        QVERIFY(editor.findChild<QAbstractButton*>("chkFields_0")->isChecked());
        for (const char* opcio : {"optLiq_0", "optLiq_1", "optLiq_2"})
            QVERIFY(!editor.findChild<QRadioButton*>(opcio)->isChecked());
        // A blank before the letter and lower case are both accepted: " z" is stored as 26.
        escriuA(editor, "txtFields_3", " z");
        prem(editor, "cmbGravar");
        prem(editor, "cmbSortir");
    });
    auto* grid = w->findChild<QTableView*>("grdDefExcel");
    // The signal is emitted by hand in place of a real double click; the call returns once the
    // editor is closed.
    emit grid->doubleClicked(grid->model()->index(0, 0));
    const DefinicioExcel d = LlegeixDefinicioExcel(p.c(), codi).value().value_or(DefinicioExcel{});
    QCOMPARE(d.ColumnaDataFinal, 26);
    QCOMPARE(d.ColumnaDataInicial, 702);
    // The stored 7 matched no option, and saving with none chosen writes 2.
    QCOMPARE(d.TipusLiquidacio, 2);
}

void frmImportarExcelTest::editorRefusesAWrongColumn_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refusat");
    QTest::newRow("start date emptied") << "txtFields_2"
                                        << "" << true;
    QTest::newRow("reference digit") << "txtFields_9"
                                     << "1" << true;
    QTest::newRow("ceded letter and digit") << "txtFields_7"
                                            << "A1" << true;
    // The observations column may be left out, whereas the start date column may not.
    QTest::newRow("observations emptied") << "txtFields_11"
                                          << "" << false;
    QTest::newRow("cost concept digit") << "txtFields_10"
                                        << "9" << true;
    QTest::newRow("two letters") << "txtFields_5"
                                 << "ab" << false;
}

// A column box left with what names no column says so and gets back what it
// held; a save does not pass it either.
void frmImportarExcelTest::editorRefusesAWrongColumn()
{
    QFETCH(QString, caixa);
    QFETCH(QString, text);
    QFETCH(bool, refusat);
    PROVA(p);
    frmDefinicioExcel w(p.sessio);
    w.show();
    entraIEscriu(w, caixa, text);
    surtDe(w, caixa);
    const QStringList esperat = refusat ? QStringList{"Valor incorrecto"} : QStringList{};
    QCOMPARE(p.dialegs.texts(), esperat);
    // A new definition has "A" in these boxes, so that is what a refused text gives way to; an
    // accepted one stays as typed.
    QCOMPARE(textDe(w, caixa), refusat ? "A" : text);
    escriuA(w, caixa, text);
    // "abc" is no valid number, so the save fails even where the column is accepted. That gives
    // one message from the save in either case, plus the one on leaving when the column was
    // refused: 2 against 1. Nothing is stored, and the editor goes on treating the definition as
    // new.
    escriuA(w, "txtFields_1", "abc");
    prem(w, "cmbGravar");
    QCOMPARE(p.dialegs.texts().size(), refusat ? 2 : 1);
    QCOMPARE(p.compta("SELECT COUNT(*) FROM ImportacioExcelDefinicio"), 0);
    QCOMPARE(w.TipusTreball, 1);
}

void frmImportarExcelTest::editorAsksBeforeDroppingText_data()
{
    QTest::addColumn<QString>("sortida");
    QTest::newRow("exit button") << "cmbSortir";
    QTest::newRow("escape") << "Escape";
    QTest::newRow("window closed") << "close";
}

// Text typed and not saved is never dropped unasked, however the editor is
// left: Cancel keeps it open with the text, Yes saves it and closes.
void frmImportarExcelTest::editorAsksBeforeDroppingText()
{
    QFETCH(QString, sortida);
    PROVA(p);
    frmDefinicioExcel w(p.sessio);
    w.show();
    // One way out for each row of the table: the Escape key, the closing of the window, or the
    // button named in the row.
    const auto surt = [&] {
        if (sortida == "Escape")
            QTest::keyClick(&w, Qt::Key_Escape);
        else if (sortida == "close")
            w.close();
        else
            prem(w, sortida);
    };
    escriuA(w, "txtFields_0", "Tecleada");
    p.dialegs.respostes.enqueue(Dialegs::Cancellar);
    surt();
    QCOMPARE(p.dialegs.texts(), QStringList{"¿Desea grabar los cambios?"});
    QVERIFY(w.isVisible());
    QCOMPARE(textDe(w, "txtFields_0"), "Tecleada");
    // Cancel left the text unsaved, so the second attempt must ask again, and this answer is the
    // one it takes.
    p.dialegs.respostes.enqueue(Dialegs::Si);
    surt();
    QVERIFY(!w.isVisible());
    QCOMPARE(
        p.compta("SELECT COUNT(*) FROM ImportacioExcelDefinicio WHERE Descripcio = 'Tecleada'"), 1);
}
