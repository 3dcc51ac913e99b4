/*
 * Defines Calcul as the constant 2, needing only its own header.
 */
#include "logica/Calcul.h"

int Calcul()
{
    return 2;
}
