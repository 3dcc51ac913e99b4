#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

// For the start-up benchmarks, in a process started to show one window: once
// `w` is shown on the screen, says so on a line of its own for the process
// that started this one, and ends this one at once, as its time is taken.
[[noreturn]] inline void AvisaMostrada(QWidget& w)
{
    w.show();
    QElapsedTimer espera;
    espera.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && espera.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("mostrada\n");
    std::fflush(stdout);
    std::_Exit(w.windowHandle() && w.windowHandle()->isExposed() ? 0 : 1);
}
