#include "ContrapartidaTest.h"
#include "TestMain.h"
#include "frmBancsTest.h"
#include "frmConfigComptaTest.h"
#include "TraspasComptableTest.h"
#include "frmTraspasCGTest.h"

DOVREL_TEST_MAIN(frmBancsTest, ContrapartidaTest, frmConfigComptaTest, TraspasComptableTest,
                 frmTraspasCGTest)
