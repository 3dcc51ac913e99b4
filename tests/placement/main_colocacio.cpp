#include "TestMain.h"
#include "frmSubAgentsTest.h"

DOVREL_TEST_MAIN(frmSubAgentsTest)
