#include "FinalitzacioLiquidacioTest.h"
#include "RecollidaLiquidacioTest.h"
#include "RecollidaSubAgentTest.h"
#include "TestMain.h"
#include "frmCobramentsLiniesTest.h"
#include "frmCercaLiqTest.h"
#include "frmCobramentsTest.h"
#include "frmFiltreCandidatsCobramentsTest.h"
#include "frmLiquidaSubagentsLiniesTest.h"
#include "frmLiquidaSubagentsTest.h"

DOVREL_TEST_MAIN(frmCobramentsTest, RecollidaLiquidacioTest, frmFiltreCandidatsCobramentsTest,
                 FinalitzacioLiquidacioTest, frmCobramentsLiniesTest, frmCercaLiqTest,
                 frmLiquidaSubagentsTest, RecollidaSubAgentTest, frmLiquidaSubagentsLiniesTest)
