/*
 * Builds one test program from the settlement test classes, handing them all to
 * `DOVREL_TEST_MAIN`. A new class needs both its include here and its name in the macro's list;
 * with the include alone its tests never run.
 */
#include "CapcaLiquidacioTest.h"
#include "FinalitzacioLiquidacioTest.h"
#include "LiquidacioTancadaTest.h"
#include "MidesLiniesTest.h"
#include "RecollidaLiquidacioTest.h"
#include "RecollidaSubAgentTest.h"
#include "TestMain.h"
#include "frmCercaLiqTest.h"
#include "frmCobramentsLiniesTest.h"
#include "frmCobramentsTest.h"
#include "frmFiltreCandidatsCobramentsTest.h"
#include "frmLiquidaSubagentsLiniesTest.h"
#include "frmLiquidaSubagentsTest.h"

DOVREL_TEST_MAIN(frmCobramentsTest, RecollidaLiquidacioTest, frmFiltreCandidatsCobramentsTest,
                 FinalitzacioLiquidacioTest, frmCobramentsLiniesTest, frmCercaLiqTest,
                 frmLiquidaSubagentsTest, RecollidaSubAgentTest, frmLiquidaSubagentsLiniesTest,
                 LiquidacioTancadaTest, MidesLiniesTest, CapcaLiquidacioTest)
