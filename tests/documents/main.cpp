#include "TestMain.h"
#include "frmImpressionsTest.h"

DOVREL_TEST_MAIN(frmImpressionsTest)
