#include "FinestraMantenimentTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(FinestraMantenimentTest)
