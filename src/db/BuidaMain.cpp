// Builds the template database Buida from the program's structure.
#include "db/CreaBaseDades.h"

#include <QCoreApplication>
#include <cstdio>

// Exits with 0 once the template is created, 1 when creation fails with its reason on stderr, 2
// unless given exactly one argument.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dovrel_buida FILE\n");
        return 2;
    }
    // The argument comes in the locale's 8-bit encoding, so accented paths need this decoding.
    if (const Result<> creada = CreaPlantilla(QString::fromLocal8Bit(argv[1])); !creada) {
        std::fprintf(stderr, "%s\n", qPrintable(creada.failure().message()));
        return 1;
    }
    return 0;
}
