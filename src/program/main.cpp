#include "app/FinestresPrograma.h"
#include "program/Programa.h"

int main(int argc, char** argv)
{
    return ExecutaPrograma(argc, argv, [](Clauer& clauer) {
        return std::make_unique<FinestresPrograma>(clauer);
    });
}
