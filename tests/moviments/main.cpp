/*
 * Gathers ten test classes into one test program by passing their types to a single macro, so a
 * class needs its header here and its name in the list.
 */
#include "DesglosTest.h"
#include "EstatLiquidacioTest.h"
#include "ExportaMovimentsTest.h"
#include "ExportacioMovimentsTest.h"
#include "GravacioMovimentTest.h"
#include "ImportacioMovimentsTest.h"
#include "PeriodesTest.h"
#include "TestMain.h"
#include "frmExportacioExcelTest.h"
#include "frmImportarExcelTest.h"
#include "frmMovimentsTest.h"

DOVREL_TEST_MAIN(ExportacioMovimentsTest, frmExportacioExcelTest, PeriodesTest, DesglosTest,
                 GravacioMovimentTest, frmMovimentsTest, ImportacioMovimentsTest,
                 frmImportarExcelTest, EstatLiquidacioTest, ExportaMovimentsTest)
