#include "PaquetTest.h"
#include "RefrescTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(PaquetTest, RefrescTest)
