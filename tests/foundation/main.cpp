/*
 * Gives the foundation test program its entry point, by handing six test classes to one shared
 * macro.
 */
#include "ComptadorsTest.h"
#include "DocumentsTest.h"
#include "HistoricTest.h"
#include "NumerosTest.h"
#include "RegistresTest.h"
#include "TestMain.h"
#include "frmHistoricTest.h"

DOVREL_TEST_MAIN(ComptadorsTest, DocumentsTest, frmHistoricTest, HistoricTest, NumerosTest,
                 RegistresTest)
