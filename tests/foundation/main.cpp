#include "DocumentsTest.h"
#include "NumerosTest.h"
#include "RegistresTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(DocumentsTest, NumerosTest, RegistresTest)
