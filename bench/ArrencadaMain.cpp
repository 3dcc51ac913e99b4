// The program's start-up as far as its login window, for the start-up
// benchmark: the program's launcher, which says when the login is on the
// screen, with an office (ArrencadaOficina) whose start-up stops at the login.
#include "program/Llancador.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return Llanca(argc, argv, "arrencada_oficina", [] {
        std::printf("mostrada\n");
        std::fflush(stdout);
    });
}
