#include "DocumentsTest.h"
#include "EstatLiquidacioTest.h"
#include "ExportaMovimentsTest.h"
#include "NumerosTest.h"
#include "RegistresTest.h"
#include "RenovacioTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(DocumentsTest, NumerosTest, RegistresTest, EstatLiquidacioTest,
                 ExportaMovimentsTest, RenovacioTest)
