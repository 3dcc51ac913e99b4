#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `accio` on the modal window that the next step opens, once it shows.
inline void alObrirModal(std::function<void(QWidget*)> accio)
{
    QTimer::singleShot(0, qApp, [accio = std::move(accio)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        accio(modal);
    });
}
