/*
 * Runs the benchmarks named on the command line, then the registered releases in reverse order, so
 * that what was set up last goes first.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<std::function<void()>>& alliberaments()
{
    // Made on first use, so it exists however early a release is registered.
    static std::vector<std::function<void()>> llista;
    return llista;
}

} // namespace

void AlAcabar(std::function<void()> allibera)
{
    alliberaments().push_back(std::move(allibera));
}

int ExecutaBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Ends before any benchmark has run, and without calling the releases.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto it = alliberaments().rbegin(); it != alliberaments().rend(); ++it)
        (*it)();
    alliberaments().clear();
    return 0;
}
