#include "ConsultaContractesTest.h"
#include "TestMain.h"
#include "frmCapcaleraTest.h"

DOVREL_TEST_MAIN(ConsultaContractesTest, frmCapcaleraTest)
