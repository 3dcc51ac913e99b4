/*
 * Hands ten test classes of the bordereaux folder to DOVREL_TEST_MAIN; a class has to be both
 * included and listed there for its tests to run in this program.
 */
#include "CapcaBorderTest.h"
#include "ConsultaBordersTest.h"
#include "FiltreSeleccioTest.h"
#include "FinalitzacioBorderTest.h"
#include "LiniesBorderTest.h"
#include "RecollidaLiniesTest.h"
#include "TestMain.h"
#include "frmBorderLiniesTest.h"
#include "frmBorderTest.h"
#include "frmBorderVerificacioTest.h"
#include "frmCercaBorderTest.h"

DOVREL_TEST_MAIN(FiltreSeleccioTest, CapcaBorderTest, ConsultaBordersTest, LiniesBorderTest,
                 RecollidaLiniesTest, frmBorderTest, frmBorderLiniesTest, FinalitzacioBorderTest,
                 frmBorderVerificacioTest, frmCercaBorderTest)
