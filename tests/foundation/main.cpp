#include "ComptadorsTest.h"
#include "CopiaSeguretatTest.h"
#include "DocumentsTest.h"
#include "EstatLiquidacioTest.h"
#include "ExportaMovimentsTest.h"
#include "HistoricTest.h"
#include "NumerosTest.h"
#include "RegistresTest.h"
#include "RenovacioTest.h"
#include "TestMain.h"
#include "frmHistoricTest.h"

DOVREL_TEST_MAIN(ComptadorsTest, CopiaSeguretatTest, DocumentsTest, frmHistoricTest, HistoricTest,
                 NumerosTest, RegistresTest, EstatLiquidacioTest, ExportaMovimentsTest,
                 RenovacioTest)
