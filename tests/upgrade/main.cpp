/*
 * Passes five test classes to one macro, which stands in for a handwritten main function.
 */
#include "ActualitzaVersioTest.h"
#include "ColumnesTest.h"
#include "CorreccionsTest.h"
#include "EstructuraTest.h"
#include "PresaDefinicionsTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(CorreccionsTest, ActualitzaVersioTest, PresaDefinicionsTest, EstructuraTest,
                 ColumnesTest)
