#pragma once

#include "BenchMain.h"
#include "platform/Regional.h"

#include <QApplication>

// The main of a benchmark of windows: widgets need a widget application, on the
// offscreen platform unless another is asked for.
inline int executaBenchmarksWidgets(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    LlegeixZonaHorariaUnCop();
    QApplication app(argc, argv);
    return ExecutaBenchmarks(argc, argv);
}
