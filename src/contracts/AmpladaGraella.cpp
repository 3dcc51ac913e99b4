/*
 * Splits a grid's spare width in two: 16400 gives 5000 and 7000.
 */
#include "AmpladaGraella.h"

#include <QtGlobal>

QPair<int, int> ColumnesMoviments(int amplada)
{
    const int resta = qMax(0, amplada - 4400);
    const int descripcio = qMin(resta / 2, 5000);
    return {descripcio, resta - descripcio};
}
