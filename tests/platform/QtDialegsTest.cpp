/*
 * Drives the real Qt boxes behind the Dialegs interface: their button texts, what the keypad types
 * and the file name a save chooser returns. Each of these boxes blocks its caller until it closes,
 * so a test first gives alObrirModal a callback that inspects, fills and closes the box, and only
 * then makes the call that opens it. The translations loaded in initTestCase() stay installed on
 * the application and are shared by the tests.
 */
#include "QtDialegsTest.h"

#include "ProvaFinestres.h"
#include "platform/QtDialegs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

QStringList textsBotons(QWidget* finestra)
{
    QStringList texts;
    for (auto* boto : finestra->findChild<QDialogButtonBox*>()->buttons())
        texts << boto->text();
    // The order of a box's buttons depends on the platform's style, so they are compared sorted.
    texts.sort();
    return texts;
}

} // namespace

void QtDialegsTest::initTestCase()
{
    // Has to come before any box is built: the later tests expect Spanish texts and look this
    // translator up.
    QVERIFY(CarregaTraduccionsQt(*qApp));
}

// Qt's own boxes speak the program's language.
void QtDialegsTest::qtsButtonsInSpanish()
{
    QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(standard.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
}

void QtDialegsTest::ownBoxesInSpanish_data()
{
    QTest::addColumn<bool>("qtTranslated");
    QTest::newRow("Qt's translations loaded") << true;
    QTest::newRow("without them") << false;
}

// The program's own boxes name their buttons themselves.
void QtDialegsTest::ownBoxesInSpanish()
{
    QFETCH(bool, qtTranslated);
    // The translator is found as a child of the application, where loading left it.
    QTranslator* traduccions = qApp->findChild<QTranslator*>();
    QVERIFY(traduccions);
    if (!qtTranslated) QCoreApplication::removeTranslator(traduccions);
    // A failed QCOMPARE returns from the function at once; the guard still puts the translator
    // back for the tests that follow.
    const auto restaura = qScopeGuard([&] {
        if (!qtTranslated) QCoreApplication::installTranslator(traduccions);
    });

    QtDialegs qt("Dovrel");
    // Calls go through the base type, so the overloads and default arguments are those Dialegs
    // declares.
    Dialegs& d = qt;
    QStringList entrada;
    alObrirModal([&](QWidget* w) {
        entrada = textsBotons(w);
        static_cast<QDialog*>(w)->reject();
    });
    // A rejected box gives no value at all, which a caller can tell from an empty answer.
    QCOMPARE(d.entrada("Nombre:"), std::nullopt);
    QCOMPARE(entrada, QStringList({"Aceptar", "Cancelar"}));

    QStringList pregunta;
    alObrirModal([&](QWidget* w) {
        pregunta = textsBotons(w);
        static_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
    });
    QCOMPARE(d.missatge("¿Seguro?", Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No),
             Dialegs::No);
    // The texts keep their "&" shortcut marks, and "&No" sorts before "&Sí".
    QCOMPARE(pregunta, QStringList({"&No", "&Sí"}));
}

void QtDialegsTest::keypadDecimalKeyTypesAComma_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<QString>("typed");
    // The same keys, 12, keypad decimal and 5, are typed in both rows; only the ordinary box turns
    // the point into a comma.
    QTest::newRow("an answer") << false << "12,5";
    QTest::newRow("a password, typed as it is") << true << "12.5";
}

// An input box's answer may be a number, typed with the decimal comma as in
// the windows' boxes.
void QtDialegsTest::keypadDecimalKeyTypesAComma()
{
    QFETCH(bool, password);
    QFETCH(QString, typed);
    QtDialegs qt("Dovrel");
    Dialegs& d = qt;
    alObrirModal([](QWidget* w) {
        auto* caixa = w->findChild<QLineEdit*>();
        QVERIFY(caixa);
        // Typing replaces the selection: without this, the proposed "100,00" would stay in the
        // answer.
        caixa->selectAll();
        QTest::keyClicks(caixa, "12");
        // KeypadModifier is what tells this key from the period of the main keyboard.
        QTest::keyClick(caixa, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(caixa, "5");
        static_cast<QDialog*>(w)->accept();
    });
    QCOMPARE(password ? d.contrasenya("Contraseña:")
                      : d.entrada("Nuevo Importe Cedido", "Dovrel", "100,00"),
             std::optional(typed));
}

void QtDialegsTest::saveChooserAddsTheFiltersSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // The filter has one pattern, *.db, so "copia" gets ".db".
    QTest::newRow("suffix left out") << "Copias (*.db)"
                                     << "copia"
                                     << "copia.db";
    QTest::newRow("suffix typed") << "Copias (*.db)"
                                  << "copia.db"
                                  << "copia.db";
    // A name that already has a suffix is kept, even when the filter does not match it.
    QTest::newRow("another suffix typed") << "Copias (*.db)"
                                          << "copia.bak"
                                          << "copia.bak";
    // Two patterns leave no single suffix to add, so "logo" stays as typed.
    QTest::newRow("several kinds") << "Imágenes (*.png *.jpg)"
                                   << "logo"
                                   << "logo";
    QTest::newRow("no filter") << ""
                               << "notas"
                               << "notas";
}

void QtDialegsTest::saveChooserAddsTheFiltersSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QtDialegs qt("Dovrel");
    Dialegs& d = qt;
    QString boto;
    alObrirModal([&](QWidget* w) {
        auto* dialeg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialeg);
        // Read while the chooser is open and compared after it has closed.
        boto = dialeg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text();
        // "fileNameEdit" is the name Qt's own chooser gives its box; a native system chooser has
        // no such child.
        dialeg->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
        // QFileDialog makes accept() protected, so it is called through QDialog, where it is
        // public.
        static_cast<QDialog*>(dialeg)->accept();
    });
    QCOMPARE(d.desaFitxer("Copia de seguridad", dir.path(), filter), dir.filePath(chosen));
    QCOMPARE(boto, "&Guardar");
}
