#include "EnterComTab.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

EnterComTab::EnterComTab(QWidget* finestra)
    : QObject(finestra)
{
}

void EnterComTab::aplica(QWidget* finestra)
{
    auto* filtre = new EnterComTab(finestra);
    for (QWidget* control : finestra->findChildren<QWidget*>())
        control->installEventFilter(filtre);
}

bool EnterComTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
