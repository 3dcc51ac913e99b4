#include "ContrapartidaTest.h"
#include "TestMain.h"
#include "frmBancsTest.h"

DOVREL_TEST_MAIN(frmBancsTest, ContrapartidaTest)
