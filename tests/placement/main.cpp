/*
 * Hands five test classes to one DOVREL_TEST_MAIN, so that a single program holds them.
 */
#include "CalculadoresTest.h"
#include "FinestresColocacioTest.h"
#include "TestMain.h"
#include "frmCalculDiferenciesTest.h"
#include "frmProfitTest.h"
#include "frmProrrataTest.h"

DOVREL_TEST_MAIN(CalculadoresTest, frmProrrataTest, frmProfitTest, frmCalculDiferenciesTest,
                 FinestresColocacioTest)
