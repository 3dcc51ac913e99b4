#include "ComptadorsTest.h"
#include "DocumentsTest.h"
#include "EstatLiquidacioTest.h"
#include "ExportaMovimentsTest.h"
#include "frmHistoricTest.h"
#include "HistoricTest.h"
#include "NumerosTest.h"
#include "RegistresTest.h"
#include "RenovacioTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(ComptadorsTest, DocumentsTest, frmHistoricTest, HistoricTest, NumerosTest,
                 RegistresTest, EstatLiquidacioTest, ExportaMovimentsTest, RenovacioTest)
