#include "RecollidaLiquidacioTest.h"
#include "TestMain.h"
#include "frmCobramentsTest.h"

DOVREL_TEST_MAIN(frmCobramentsTest, RecollidaLiquidacioTest)
