// The main of every benchmark: Qt SQL loads its drivers only inside an application.
#include "BenchMain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<std::function<void()>>& alliberaments()
{
    static std::vector<std::function<void()>> llista;
    return llista;
}

} // namespace

void AlAcabar(std::function<void()> allibera)
{
    alliberaments().push_back(std::move(allibera));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto it = alliberaments().rbegin(); it != alliberaments().rend(); ++it)
        (*it)();
    return 0;
}
