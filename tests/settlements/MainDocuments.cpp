#include "DocumentsLiquidacioTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(DocumentsLiquidacioTest)
