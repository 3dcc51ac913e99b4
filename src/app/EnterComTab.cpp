#include "EnterComTab.h"

#include "platform/ComaDecimal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

EnterComTab::EnterComTab(QWidget* finestra)
    : QObject(finestra)
    , finestra_(finestra)
{
}

void EnterComTab::aplica(QWidget* finestra, const QWidget* excepte)
{
    auto* filtre = new EnterComTab(finestra);
    for (QWidget* control : finestra->findChildren<QWidget*>())
        if (!excepte || (control != excepte && !excepte->isAncestorOf(control)))
            control->installEventFilter(filtre);
}

bool EnterComTab::tracta(QWidget* finestra, QObject* control, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // An open drop-down list takes Enter as the choice of its line.
    if (auto* w = qobject_cast<QWidget*>(control); w && w->window()->windowType() == Qt::Popup)
        return false;
    // A button with the focus is pressed, so that a window is worked to its
    // end from the keyboard.
    if (qobject_cast<QPushButton*>(control) || qobject_cast<QToolButton*>(control)) {
        static_cast<QAbstractButton*>(control)->click();
        return true;
    }
    if (key->modifiers() & Qt::ControlModifier)
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->insertPlainText("\n");
            return true;
        }
    // Tab given to the window itself: a memo or a grid holding the focus would
    // take it as text or as a move between its cells.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(finestra, &tab);
    return true;
}

void EnterComTab::seleccionaText(QObject* control, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(control))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
}

bool EnterComTab::convencions(QObject* control, QEvent* event)
{
    seleccionaText(control, event);
    return ComaDelTeclat(control, event);
}

bool EnterComTab::eventFilter(QObject* watched, QEvent* event)
{
    return tracta(finestra_, watched, event) || QObject::eventFilter(watched, event);
}
