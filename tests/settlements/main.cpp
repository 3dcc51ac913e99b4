#include "RecollidaLiquidacioTest.h"
#include "TestMain.h"
#include "frmCobramentsTest.h"
#include "frmFiltreCandidatsCobramentsTest.h"

DOVREL_TEST_MAIN(frmCobramentsTest, RecollidaLiquidacioTest, frmFiltreCandidatsCobramentsTest)
