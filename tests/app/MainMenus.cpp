#include "MenusTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(MenusTest)
