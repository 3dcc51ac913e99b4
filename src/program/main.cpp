/*
 * Hands over to Llanca with the base name of the office's library; QLibrary adds the platform's
 * prefix and suffix.
 */
#include "program/Llancador.h"

int main(int argc, char** argv)
{
    return Llanca(argc, argv, "dovrel_oficina");
}
