#include "ExportacioMovimentsTest.h"
#include "TestMain.h"
#include "frmExportacioExcelTest.h"

DOVREL_TEST_MAIN(ExportacioMovimentsTest, frmExportacioExcelTest)
