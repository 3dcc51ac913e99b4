/*
 * Builds one test program that runs the three listed classes.
 */
#include "ContrapartidaTest.h"
#include "TestMain.h"
#include "frmBancsTest.h"
#include "frmConfigComptaTest.h"

DOVREL_TEST_MAIN(frmBancsTest, ContrapartidaTest, frmConfigComptaTest)
