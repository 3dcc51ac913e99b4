#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark of windows: widgets need a widget application, on the
// offscreen platform unless another is asked for. `abansDeSortir` runs while the
// application still exists, for what must be let go before it (connections).
inline int executaBenchmarksWidgets(int argc, char** argv, void (*abansDeSortir)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (abansDeSortir) abansDeSortir();
    return 0;
}
