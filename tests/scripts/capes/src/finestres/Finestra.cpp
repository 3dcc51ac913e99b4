/*
 * Defines Amplada as the constant 1, which Vista passes on unchanged.
 */
#include "finestres/Finestra.h"

int Amplada()
{
    return 1;
}
