/*
 * Finds a window's controls by object name and drives them with simulated mouse and key events, or
 * reads their state back. A failed check inside a helper marks the test failed but returns only
 * from that helper, so the caller's next step still runs. The helpers that follow Tab depend on
 * the application's real focus, so the window has to be active first, which mostraActiva waits
 * for.
 */
#include "ProvaFinestres.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

void prem(QWidget& w, const QString& boto)
{
    auto* b = w.findChild<QAbstractButton*>(boto);
    QVERIFY2(b, qPrintable(boto));
    QTest::mouseClick(b, Qt::LeftButton);
}

void escriuA(QWidget& w, const QString& caixa, const QString& text)
{
    auto* box = w.findChild<QLineEdit*>(caixa);
    QVERIFY2(box, qPrintable(caixa));
    // Selecting all and deleting comes before the typing, so that an empty text still empties the
    // box: keyClicks sends nothing for it.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void escriuAmbTeclat(QWidget& w, const QString& caixa, const QString& text)
{
    // Typing an empty text clears the box first. Then "12,5" goes in as the keys 1, 2, the
    // keypad's decimal key and 5, and the box itself decides what that key writes.
    escriuA(w, caixa, QString());
    auto* box = w.findChild<QLineEdit*>(caixa);
    for (const QChar c : text) {
        if (c == ',')
            QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClicks(box, QString(c));
    }
}

bool activat(QWidget& w, const QString& control)
{
    return w.findChild<QWidget*>(control)->isEnabled();
}

QString textDe(QWidget& w, const QString& caixa)
{
    if (auto* box = w.findChild<QLineEdit*>(caixa)) return box->text();
    if (auto* label = w.findChild<QLabel*>(caixa)) return label->text();
    // A missing control gives "<name?>", so a comparison fails with the name in view instead of
    // passing for an empty text.
    return "<" + caixa + "?>";
}

void surtDe(QWidget& w, const QString& control)
{
    // Only the event is delivered, and at once: the application's focus widget stays the one it
    // was.
    QFocusEvent sortida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.findChild<QWidget*>(control), &sortida);
}

void dobleClicFila(QWidget& w, const QString& graella, int fila, int columna)
{
    auto* vista = w.findChild<QTableView*>(graella);
    QVERIFY2(vista, qPrintable(graella));
    // visualRect is in viewport coordinates, so the clicks go to the viewport and not to the view.
    const QPoint on = vista->visualRect(vista->model()->index(fila, columna)).center();
    // A view takes a double click on the cell its press went to.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, on);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, on);
}

void dobleClicTitol(QWidget& w, const QString& graella, int columna)
{
    auto* vista = w.findChild<QTableView*>(graella);
    QVERIFY2(vista, qPrintable(graella));
    QHeaderView* titols = vista->horizontalHeader();
    const QPoint on(titols->sectionViewportPosition(columna) + titols->sectionSize(columna) / 2,
                    titols->height() / 2);
    QTest::mouseDClick(titols->viewport(), Qt::LeftButton, {}, on);
}

void tabulaFins(QWidget& w, const QString& nom)
{
    // The bound ends a Tab cycle that never meets `nom`. The focus is checked again at each step,
    // as Tab may leave the window or find nothing to stand on.
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && w.isAncestorOf(focus), qPrintable("no focus on the way to " + nom));
        if (focus->objectName() == nom) return;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QFAIL(qPrintable("Tab does not reach " + nom));
}

QStringList ordreTabulacio(QWidget& w, const QString& primer, const QStringList& noms)
{
    w.findChild<QWidget*>(primer)->setFocus(Qt::TabFocusReason);
    QStringList ordre;
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // The round ends on coming back to `primer`; i > 0 lets the first step through, when the
        // focus still stands there.
        if (!focus || (i > 0 && focus->objectName() == primer)) break;
        if (noms.contains(focus->objectName()) && !ordre.contains(focus->objectName()))
            ordre << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return ordre;
}

bool mostraActiva(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

QString nomEnfocat()
{
    const QWidget* enfocat = QApplication::focusWidget();
    return enfocat ? enfocat->objectName() : QString();
}

QString enfocatEnDesar(QWidget& w, const QStringList& escrits, const QString& lluny)
{
    // The list is read in pairs, and a last name without its text is ignored.
    for (int i = 0; i + 1 < escrits.size(); i += 2) {
        const QString& nom = escrits[i];
        const QString& text = escrits[i + 1];
        if (auto* memo = w.findChild<QPlainTextEdit*>(nom)) {
            memo->setPlainText(text);
        } else if (auto* llista = w.findChild<QComboBox*>(nom)) {
            // setCurrentIndex does not emit activated, which a user's choice does, so the signal
            // is emitted by hand for the slots that wait for it.
            llista->setCurrentIndex(llista->findText(text));
            emit llista->activated(llista->currentIndex());
        } else {
            escriuA(w, nom, text);
        }
    }
    // Moving the focus away before saving means that a field found with it afterwards is not
    // merely the last one filled in.
    QWidget* altre = w.findChild<QWidget*>(lluny);
    if (!altre)
        qWarning("no control %s", qPrintable(lluny));
    else
        altre->setFocus();
    prem(w, "cmbGravar");
    return nomEnfocat();
}

void alObrirModal(std::function<void(QWidget*)> accio)
{
    // The zero timer fires when events are next processed, which the modal window's own loop does;
    // hence the call goes before the step that opens the window.
    QTimer::singleShot(0, qApp, [accio = std::move(accio)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        accio(modal);
    });
}
