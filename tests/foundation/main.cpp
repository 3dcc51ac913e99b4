#include "RegistresTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(RegistresTest)
