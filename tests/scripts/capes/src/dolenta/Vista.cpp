/*
 * Returns whatever Amplada gives, so it depends on the finestres header.
 */
#include "finestres/Finestra.h"

int Vista()
{
    return Amplada();
}
