#include "TestMain.h"
#include "frmAccioTest.h"
#include "frmAccionsTest.h"
#include "frmFitxersTest.h"

DOVREL_TEST_MAIN(frmAccioTest, frmAccionsTest, frmFitxersTest)
