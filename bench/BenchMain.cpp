// The main of every benchmark: Qt SQL loads its drivers only inside an application.
#include "BenchMain.h"
#include "platform/Regional.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    LlegeixZonaHorariaUnCop();
    QCoreApplication app(argc, argv);
    return ExecutaBenchmarks(argc, argv);
}
