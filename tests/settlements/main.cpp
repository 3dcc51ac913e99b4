#include "FinalitzacioLiquidacioTest.h"
#include "RecollidaLiquidacioTest.h"
#include "TestMain.h"
#include "frmCobramentsLiniesTest.h"
#include "frmCercaLiqTest.h"
#include "frmCobramentsTest.h"
#include "frmFiltreCandidatsCobramentsTest.h"
#include "frmLiquidaSubagentsTest.h"

DOVREL_TEST_MAIN(frmCobramentsTest, RecollidaLiquidacioTest, frmFiltreCandidatsCobramentsTest,
                 FinalitzacioLiquidacioTest, frmCobramentsLiniesTest, frmCercaLiqTest,
                 frmLiquidaSubagentsTest)
