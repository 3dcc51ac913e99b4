/*
 * Drives the editors of four contract detail lists (capitals, claim limits, claims history and
 * billing history) through their widgets, and checks what they store, show and tell. A window test
 * builds a ProvaResum for the connection, session and recorded dialogs, then an Editor, which
 * reads one contract's rows, hands them to the real window and shows it. Rows that must already
 * exist are inserted before that Editor is built, because it opens its row set in its constructor.
 * Text goes in by widget name, prem presses a button, and the outcome is read from the dialog
 * texts, the widgets and counts in the table.
 */
#include "EditorsSubRegistresTest.h"

#include "ImportProva.h"
#include "ProvaFinestres.h"
#include "ProvaResum.h"
#include "contracts/EditorSubRegistre.h"
#include "contracts/SubRegistres.h"
#include "contracts/frmCapital.h"
#include "contracts/frmHistFact.h"
#include "contracts/frmHistSinis.h"
#include "contracts/frmLimitSinistres.h"
#include "db/Controls.h"
#include "db/RowSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// One of the lists, as the contract window's tab reads it, and the editor of
// its rows.
struct Llista {
    // The name the data tables use; llista and editorDe compare with it, and escriuFila repeats it
    // as literals, so a rename must reach all of them.
    const char* editor;
    // Table and column names are pasted into the SQL with arg, since identifiers cannot be bound;
    // the values always travel as parameters.
    const char* taula;
    // Capitals calls this column Codi and the other three CodiContracte, so the queries cannot
    // have it fixed.
    const char* campContracte;
    // Besides sorting the rows, this column tells the lines of one contract apart: a line number,
    // a date or a year.
    const char* ordre;
};
const Llista Capitals{"frmCapital", "Capitals", "Codi", "NumCapital"};
const Llista Limits{"frmLimitSinistres", "LimitSinistres", "CodiContracte", "NumLimit"};
const Llista Sinistres{"frmHistSinis", "HistoricSiniestralitat", "CodiContracte", "Data"};
const Llista Facturacio{"frmHistFact", "HistoricFacturacio", "CodiContracte", "CodiAny"};

// An unknown name ends the whole run in qFatal, so a misspelt data row cannot pass unnoticed;
// qFatal does not return, hence no value after it.
Llista llista(const QString& editor)
{
    for (const Llista& l : {Capitals, Limits, Sinistres, Facturacio})
        if (editor == l.editor) return l;
    qFatal("no list for %s", qPrintable(editor));
}

// The last return takes whatever the three comparisons leave, so a fifth list needs its own branch
// here or it would open frmHistFact.
std::unique_ptr<EditorSubRegistre> editorDe(const QString& nom, Sessio& s)
{
    if (nom == Capitals.editor) return std::make_unique<frmCapital>(s);
    if (nom == Limits.editor) return std::make_unique<frmLimitSinistres>(s);
    if (nom == Sinistres.editor) return std::make_unique<frmHistSinis>(s);
    return std::make_unique<frmHistFact>(s);
}

// Plays the part of the contract window for one editor: it owns both the rows and the window, and
// the window only gets a pointer to the rows.
struct Editor {
    // As the tests use it, mode 1 adds a row, 2 modifies the current one and 3 only consults it.
    Editor(ProvaResum& p, const Llista& l, int mode, const QString& contracte = "C1")
        : files(p.c(),
                QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                    .arg(l.taula, l.campContracte, l.ordre),
                {contracte})
        , w(editorDe(l.editor, p.sessio))
    {
        // The rows are opened and placed on the first one before the window gets them, so modes 2
        // and 3 start on a stored row.
        ObreFiles(files);
        files.moveFirst();
        // Mode, contract and rows are all set before show(), so the window is complete when it
        // appears.
        w->TipusTreball = mode;
        w->CodiContracte = contracte;
        w->tDades = &files;
        w->show();
    }
    EditorSubRegistre* editor() const { return w.get(); }

    // Declared before the window so that it is built first and destroyed last; in the other order
    // the window would outlive the rows that tDades points to.
    RowSet files;
    std::unique_ptr<EditorSubRegistre> w;
};

// Prepares rows for a test. A failed statement stops the run with the database's message, because
// checks on rows that were never written would mean nothing.
void executa(Connexio& c, const QString& sql, const QVariantList& valors = {})
{
    if (const Result<> r = c.escriu(sql, valors); !r)
        qFatal("%s", qPrintable(r.failure().message()));
}

// Turns the single value of a query, here a COUNT(*), into an integer that QCOMPARE can take.
qint64 compta(Connexio& c, const QString& sql, const QVariantList& valors = {})
{
    return ValorProva(c, sql, valors).toLongLong();
}

// Types a valid row of the list, its key (when typed) `clau`.
void escriuFila(QWidget& w, const QString& editor, const QString& clau, const QString& import)
{
    // The date has a masked box of its own, so the amount sits in txtFields_0 here, while in the
    // other three editors it is txtFields_1.
    if (editor == "frmHistSinis") {
        escriuA(w, "mtxtFields_0", clau);
        escriuA(w, "txtFields_0", import);
    } else if (editor == "frmHistFact") {
        escriuA(w, "txtFields_0", clau);
        escriuA(w, "txtFields_1", import);
    } else {
        // These two lists number their lines themselves, so `clau` only ends up in the
        // description: "1" gives "Concepto 1".
        escriuA(w, "txtFields_0", "Concepto " + clau);
        escriuA(w, "txtFields_1", import);
        // A capital line also needs a rate; 1,5 lies within the range that
        // capitalChecksAndRewrites probes, where -1 and 101 are refused and 100 passes.
        if (editor == "frmCapital") escriuA(w, "txtFields_2", "1,5");
    }
}

} // namespace

// Qt Test calls this once before the other slots and runs none of them if it fails or skips, so
// the requirement covers the whole class.
void EditorsSubRegistresTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// The range is probed on both sides of each end: 1979 and 2051 are refused, 1980 and 2050 pass,
// the latter even with spaces around it.
void EditorsSubRegistresTest::billingYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("any");
    QTest::newRow("1979") << "1979" << 0;
    QTest::newRow("1980") << "1980" << 1980;
    QTest::newRow("2050") << " 2050 " << 2050;
    QTest::newRow("2051") << "2051" << 0;
    QTest::newRow("2020x") << "2020x" << 0;
    QTest::newRow("2020,5") << "2020,5" << 0;
    // Read as a number with a grouping point this would be 2020, but a year admits no separator.
    QTest::newRow("2.020") << "2.020" << 0;
    QTest::newRow("empty") << "" << 0;
}

// A year is a whole text of four digits in the range; 0 stands for refused.
void EditorsSubRegistresTest::billingYear()
{
    QFETCH(QString, text);
    QFETCH(int, any);
    // A refused text gives no value, which value_or turns into 0; no accepted year is 0, so the
    // two cannot be confused.
    QCOMPARE(AnyFacturacio(text).value_or(0), any);
}

void EditorsSubRegistresTest::numbersFollowTheLastLine_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QVariantList>("existents");
    QTest::addColumn<int>("seguent");
    QTest::newRow("first capital line") << "frmCapital" << QVariantList{} << 1;
    // The gap makes the rule visible: counting the lines would give 4 and filling the first hole
    // 3, but last + 1 gives 6.
    QTest::newRow("capital after 1, 2, 5") << "frmCapital" << QVariantList{1, 2, 5} << 6;
    QTest::newRow("first claim limit") << "frmLimitSinistres" << QVariantList{} << 1;
    QTest::newRow("claim limit after 1, 3") << "frmLimitSinistres" << QVariantList{1, 3} << 4;
}

// A new line takes the number of the opener's last line + 1, audited under
// its table, and the editor shows it; another contract's lines do not count.
void EditorsSubRegistresTest::numbersFollowTheLastLine()
{
    QFETCH(QString, editor);
    QFETCH(QVariantList, existents);
    const Llista l = llista(editor);
    ProvaResum p;
    // One statement serves both lists, because the names of the contract and number columns come
    // from the Llista.
    const QString insereix =
        QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(l.taula, l.campContracte, l.ordre);
    for (const QVariant& n : existents)
        executa(p.c(), insereix, {"C1", n});
    // If the contract were ignored, this 9 would make the next number 10 in each of the cases.
    executa(p.c(), insereix, {"C2", 9});
    // Built only now, so that its row set already holds the lines inserted above.
    Editor e(p, l, 1);
    escriuFila(*e.w, editor, "nueva", "1.000");
    prem(*e.w, "cmbGravar");
    // No dialog may have appeared; if one did, its text becomes the failure message.
    QVERIFY2(p.dialegs.texts().isEmpty(), qPrintable(p.dialegs.texts().join('|')));
    QFETCH(int, seguent);
    QCOMPARE(textDe(*e.w, "lblFields_0"), QString::number(seguent));
    // The typed "1.000" has a grouping point, so the row must hold 1000 and not 1. Exactly one
    // match also rules out a second line with the same number.
    QCOMPARE(compta(p.c(),
                    QString("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND Import = 1000")
                        .arg(l.taula, l.campContracte, l.ordre),
                    {"C1", seguent}),
             1);
    QVERIFY(compta(p.c(), "SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = ?",
                   {l.taula}) > 0);
    // The opener's own row set must stand on the new line after the save, without being opened
    // again by the test.
    QCOMPARE(e.files.valor(l.ordre).toInt(), seguent);
}

// An empty clauBox marks the lists whose number is shown in a label, where there is no box to
// protect.
void EditorsSubRegistresTest::twoSavesWriteOneRowThenModifyIt_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("clau");
    QTest::addColumn<QString>("clauBox");
    QTest::newRow("capital") << "frmCapital"
                             << "1"
                             << "";
    QTest::newRow("claim limit") << "frmLimitSinistres"
                                 << "1"
                                 << "";
    QTest::newRow("claims history") << "frmHistSinis"
                                    << "15/03/2024"
                                    << "mtxtFields_0";
    QTest::newRow("billing history") << "frmHistFact"
                                     << "2023"
                                     << "txtFields_0";
}

// After the first save the editor modifies the row it wrote, and its key can
// no longer be changed.
void EditorsSubRegistresTest::twoSavesWriteOneRowThenModifyIt()
{
    QFETCH(QString, editor);
    QFETCH(QString, clau);
    QFETCH(QString, clauBox);
    const Llista l = llista(editor);
    ProvaResum p;
    Editor e(p, l, 1);
    escriuFila(*e.w, editor, clau, "100");
    prem(*e.w, "cmbGravar");
    // Going from mode 1 to 2 is what makes the next press update the row instead of inserting
    // another.
    QCOMPARE(e.editor()->TipusTreball, 2);
    if (!clauBox.isEmpty()) {
        auto* caixa = e.w->findChild<QLineEdit*>(clauBox);
        // Either form of protection will do: the date box is disabled, whereas the year box is
        // made read-only.
        QVERIFY(!caixa->isEnabled() || caixa->isReadOnly());
    }
    // Only the amount is typed again, in the box that holds it in this editor; the key stays as
    // first saved.
    escriuA(*e.w, editor == "frmHistSinis" ? "txtFields_0" : "txtFields_1", "250,5");
    prem(*e.w, "cmbGravar");
    QVERIFY2(p.dialegs.texts().isEmpty(), qPrintable(p.dialegs.texts().join('|')));
    const QString taula = l.taula;
    // One row in total shows that the second save did not insert, and the next count that it
    // replaced 100 with 250.5.
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM " + taula), 1);
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM " + taula + " WHERE Import = 250.5"), 1);
}

// The same date twice on a contract is refused before anything is written;
// on another contract it is free.
void EditorsSubRegistresTest::claimsDateTakenOnlyOnItsContract()
{
    ProvaResum p;
    executa(p.c(),
            "INSERT INTO HistoricSiniestralitat (CodiContracte, Data, Import) VALUES (?, ?, 5)",
            {"C1", QDate(2024, 3, 15)});
    {
        // The block closes this window and its row set before the same table is tried for another
        // contract.
        Editor e(p, Sinistres, 1);
        escriuFila(*e.w, "frmHistSinis", "15/03/2024", "100");
        prem(*e.w, "cmbGravar");
        QCOMPARE(p.dialegs.texts(),
                 QStringList{QString::fromUtf8("Ya hay información para este contrato y fecha")});
        // After a refusal the editor is still adding, so the user can correct the date and save
        // again.
        QCOMPARE(e.editor()->TipusTreball, 1);
    }
    // Recorded texts pile up in the shared ProvaResum; without this the refusal above would fail
    // the check for C2.
    p.dialegs.neteja();
    Editor e(p, Sinistres, 1, "C2");
    escriuFila(*e.w, "frmHistSinis", "15/03/2024", "100");
    prem(*e.w, "cmbGravar");
    QVERIFY2(p.dialegs.texts().isEmpty(), qPrintable(p.dialegs.texts().join('|')));
    // One row was inserted for C1 and the other saved for C2, both with the same date.
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM HistoricSiniestralitat"), 2);
}

// The amount typed is valid, so the taken year is the only thing to complain about, and the count
// stays at the one row inserted here.
void EditorsSubRegistresTest::billingYearTaken()
{
    ProvaResum p;
    executa(
        p.c(),
        "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny, Import) VALUES ('C1', 2022, 1)");
    Editor e(p, Facturacio, 1);
    escriuFila(*e.w, "frmHistFact", "2022", "100");
    prem(*e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{QString::fromUtf8(
                                    "La información de este año ya existe en este contrato")});
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM HistoricFacturacio"), 1);
}

void EditorsSubRegistresTest::keyAndAmountBothTold_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("clau");
    QTest::addColumn<QString>("missatge");
    QTest::newRow("empty date") << "frmHistSinis"
                                << ""
                                << "Fecha incorrecta";
    // Well formed, but February has no day 31, so the check must look at the calendar and not just
    // at the mask.
    QTest::newRow("no date") << "frmHistSinis"
                             << "31/02/2024"
                             << "Fecha incorrecta";
    // Texts that billingYear shows to be refused, seen here through the window; addRow puts each
    // into the name of its case.
    for (const char* any : {"1979", "2051", "2020x", "2020,5", ""})
        QTest::addRow("year '%s'", any)
            << "frmHistFact" << any << QString::fromUtf8("Año incorrecto");
}

// The key's message first, then the amount's, and nothing reaches the database.
void EditorsSubRegistresTest::keyAndAmountBothTold()
{
    QFETCH(QString, editor);
    QFETCH(QString, clau);
    QFETCH(QString, missatge);
    ProvaResum p;
    Editor e(p, llista(editor), 1);
    // "mil" is no number, so the amount fails in every case and always adds the second message.
    escriuFila(*e.w, editor, clau, "mil");
    prem(*e.w, "cmbGravar");
    // The outer parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(p.dialegs.texts(), (QStringList{missatge, "Importe incorrecto"}));
    QCOMPARE(e.editor()->TipusTreball, 1);
    QCOMPARE(compta(p.c(), QString("SELECT COUNT(*) FROM ") + llista(editor).taula), 0);
}

// Covers both ways an amount is rewritten when its box is left: 0 becomes a single space, and
// 1234,5 becomes 1.234,50 €.
void EditorsSubRegistresTest::zeroAmountShowsBlankAndIsRefused()
{
    ProvaResum p;
    Editor e(p, Limits, 1);
    escriuA(*e.w, "txtFields_1", "0");
    // The rewriting happens on leaving the box, so typing alone would not be enough to see it.
    surtDe(*e.w, "txtFields_1");
    QCOMPARE(textDe(*e.w, "txtFields_1"), " ");
    prem(*e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Importe incorrecto"});
    escriuA(*e.w, "txtFields_1", "1234,5");
    surtDe(*e.w, "txtFields_1");
    QCOMPARE(textDe(*e.w, "txtFields_1"), QString::fromUtf8("1.234,50 €"));
}

// Both checks run, the amount's first; a rate is rewritten with four
// decimals when its box is left, the amount box untouched; per mille is kept.
void EditorsSubRegistresTest::capitalChecksAndRewrites()
{
    ProvaResum p;
    Editor e(p, Capitals, 1);
    // The amount is left empty while the rate is just above 100, so both checks fail in one press.
    escriuA(*e.w, "txtFields_2", "101");
    prem(*e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), (QStringList{"Importe incorrecto", "Tasa de capital incorrecta"}));
    p.dialegs.neteja();
    // With a valid amount the rate's message must come alone, this time for a value below the
    // range.
    escriuA(*e.w, "txtFields_1", "500");
    escriuA(*e.w, "txtFields_2", "-1");
    prem(*e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Tasa de capital incorrecta"});
    p.dialegs.neteja();
    // 100 is the upper end and still accepted.
    escriuA(*e.w, "txtFields_2", "100");
    surtDe(*e.w, "txtFields_2");
    QCOMPARE(textDe(*e.w, "txtFields_2"), "100,0000");
    // Still "500" and not "500,00 €": leaving the rate box must not format its neighbour.
    QCOMPARE(textDe(*e.w, "txtFields_1"), "500");
    e.w->findChild<QRadioButton*>("optFields_1")->setChecked(true);
    e.w->findChild<QCheckBox*>("chkFields_1")->setChecked(true);
    prem(*e.w, "cmbGravar");
    QVERIFY2(p.dialegs.texts().isEmpty(), qPrintable(p.dialegs.texts().join('|')));
    // TaxaPerMil is compared with <> 0 so that any stored form of true counts, be it 1 or -1.
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM Capitals WHERE Taxa = 100 AND TaxaPerMil <> 0 "
                           "AND Acumula = 1 AND Fix = 0 AND Import = 500"),
             1);
}

void EditorsSubRegistresTest::keyProtectedAndConsultCannotSave_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("capital") << "frmCapital";
    QTest::newRow("claims history") << "frmHistSinis";
    QTest::newRow("billing history") << "frmHistFact";
}

// Opened on a stored row: its values shown, the key protected in mode 2 and
// the save disabled in mode 3. A capital line without a unit opens on "%".
void EditorsSubRegistresTest::keyProtectedAndConsultCannotSave()
{
    QFETCH(QString, editor);
    ProvaResum p;
    // Amount 0 and no TaxaPerMil are chosen on purpose: the first must show as a blank and the
    // second must open on the first option.
    executa(p.c(), "INSERT INTO Capitals (Codi, NumCapital, Import, Taxa) VALUES ('C1', 3, 0, 2)");
    executa(p.c(), "INSERT INTO HistoricSiniestralitat (CodiContracte, Data, Import) "
                   "VALUES ('C1', '2024-03-15', 7)");
    executa(p.c(), "INSERT INTO HistoricFacturacio (CodiContracte, CodiAny, Import) "
                   "VALUES ('C1', 2022, 7)");
    // Rows for all three lists were inserted whatever the editor, so this window always finds
    // exactly one row of its own.
    Editor modifica(p, llista(editor), 2);
    QVERIFY(modifica.w->findChild<QToolButton*>("cmbGravar")->isEnabled());
    if (editor == "frmCapital") {
        QCOMPARE(textDe(*modifica.w, "lblFields_0"), "3");
        QCOMPARE(textDe(*modifica.w, "txtFields_1"), " ");
        QCOMPARE(textDe(*modifica.w, "txtFields_2"), "2,0000");
        QVERIFY(modifica.w->findChild<QRadioButton*>("optFields_0")->isChecked());
    } else if (editor == "frmHistSinis") {
        QCOMPARE(textDe(*modifica.w, "mtxtFields_0"), "15/03/2024");
        QVERIFY(!modifica.w->findChild<QLineEdit*>("mtxtFields_0")->isEnabled());
        QCOMPARE(textDe(*modifica.w, "txtFields_0"), QString::fromUtf8("7,00 €"));
    } else {
        QCOMPARE(textDe(*modifica.w, "txtFields_0"), "2022");
        QVERIFY(modifica.w->findChild<QLineEdit*>("txtFields_0")->isReadOnly());
    }
    // Opened while the first window is still there; each has its own row set on the same stored
    // row.
    Editor consulta(p, llista(editor), 3);
    QVERIFY(!consulta.w->findChild<QToolButton*>("cmbGravar")->isEnabled());
}

void EditorsSubRegistresTest::readOnlyRightWritesNothing()
{
    QString accessos(13, 'E');
    // Positions count from 0, so this changes the seventh of thirteen letters; the others stay
    // 'E'.
    accessos[6] = 'L';
    ProvaResum p;
    // Set on the session before the editor is built from it.
    p.sessio.AccessosPerfil = accessos;
    Editor e(p, Limits, 1);
    escriuFila(*e.w, "frmLimitSinistres", "1", "100");
    prem(*e.w, "cmbGravar");
    // The row typed is valid, so the refusal comes from the right alone, and the table stays
    // empty.
    QCOMPARE(p.dialegs.texts(), QStringList{"No tiene permiso para modificar estos datos"});
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM LimitSinistres"), 0);
}

// Enter moves to the next box, and the keypad's decimal key types a comma.
void EditorsSubRegistresTest::enterMovesOn()
{
    ProvaResum p;
    Editor e(p, Facturacio, 1);
    // A box can only take the focus in an active window, and activation arrives through the event
    // loop; hence the waiting QTRY_VERIFY checks below.
    e.w->activateWindow();
    auto* any = e.w->findChild<QLineEdit*>("txtFields_0");
    auto* import = e.w->findChild<QLineEdit*>("txtFields_1");
    any->setFocus();
    QTRY_VERIFY(any->hasFocus());
    QTest::keyClick(any, Qt::Key_Return);
    QTRY_VERIFY(import->hasFocus());
    escriuAmbTeclat(*e.w, "txtFields_1", "12,5");
    // The box has not been left, so the text is still as typed and not yet "12,50 €".
    QCOMPARE(import->text(), "12,5");
}

// `resposta` is the button the dialog will answer with, kept as an int and cast back in the test;
// `files` is the number of rows expected in the table afterwards.
void EditorsSubRegistresTest::leavingWithAnEditPending_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("tancat");
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("cancel stays") << "100" << int(Dialegs::Cancellar) << false << 0
                                  << QStringList();
    QTest::newRow("no drops") << "100" << int(Dialegs::No) << true << 0 << QStringList();
    QTest::newRow("yes saves") << "100" << int(Dialegs::Si) << true << 1 << QStringList();
    // Answering yes starts a save, which fails on "abc", so its message follows the question and
    // the window stays.
    QTest::newRow("yes, refused, stays")
        << "abc" << int(Dialegs::Si) << false << 0 << QStringList{"Importe incorrecto"};
}

// "Salir" with something typed asks whether to save it; a save that fails
// keeps the window open with what was typed.
void EditorsSubRegistresTest::leavingWithAnEditPending()
{
    QFETCH(QString, import);
    QFETCH(int, resposta);
    QFETCH(bool, tancat);
    QFETCH(int, files);
    QFETCH(QStringList, errors);
    ProvaResum p;
    Editor e(p, Capitals, 1);
    escriuFila(*e.w, "frmCapital", "1", import);
    // Queued before the press, because the question is asked and answered while prem is still
    // running.
    p.dialegs.respostes.enqueue(Dialegs::Boto(resposta));
    prem(*e.w, "cmbSortir");
    QStringList esperats{"¿Desea grabar los cambios?"};
    // The question must come first, followed by whatever the save complained about.
    QCOMPARE(p.dialegs.texts(), esperats + errors);
    QCOMPARE(e.w->isVisible(), !tancat);
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM Capitals"), files);
}

// Nothing typed, or everything saved, or only consulting: the window closes at once.
void EditorsSubRegistresTest::leavingWithNothingPendingAsksNothing()
{
    // The three blocks share one database and one list of dialogs, so the checks at the end cover
    // them all together.
    ProvaResum p;
    {
        Editor e(p, Capitals, 1);
        prem(*e.w, "cmbSortir");
        QVERIFY(!e.w->isVisible());
    }
    {
        Editor e(p, Capitals, 1);
        escriuFila(*e.w, "frmCapital", "1", "100");
        prem(*e.w, "cmbGravar");
        prem(*e.w, "cmbSortir");
        QVERIFY(!e.w->isVisible());
    }
    {
        // This opens on the row stored by the block above; 200 is put into its boxes, yet in mode
        // 3 that is no pending change.
        Editor e(p, Capitals, 3);
        escriuFila(*e.w, "frmCapital", "1", "200");
        prem(*e.w, "cmbSortir");
        QVERIFY(!e.w->isVisible());
    }
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The single row is the one saved in the second block; the other two must add nothing.
    QCOMPARE(compta(p.c(), "SELECT COUNT(*) FROM Capitals"), 1);
}
