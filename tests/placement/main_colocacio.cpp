/*
 * Hands three placement test classes to one DOVREL_TEST_MAIN.
 */
#include "ColocacioTest.h"
#include "TestMain.h"
#include "frmColocacioTest.h"
#include "frmSubAgentsTest.h"

DOVREL_TEST_MAIN(frmSubAgentsTest, ColocacioTest, frmColocacioTest)
