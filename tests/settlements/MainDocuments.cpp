/*
 * Makes one test program from the two classes named below.
 */
#include "DocumentsLiquidacioTest.h"
#include "RebutsSubAgentsTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(DocumentsLiquidacioTest, RebutsSubAgentsTest)
