#include "ConsultaContractesTest.h"
#include "EditorsSubRegistresTest.h"
#include "FiguresCapcaleraTest.h"
#include "ResumColocacioTest.h"
#include "TestMain.h"
#include "TotalsContracteTest.h"
#include "frmCapcaleraTest.h"

DOVREL_TEST_MAIN(ConsultaContractesTest, frmCapcaleraTest, ResumColocacioTest, TotalsContracteTest,
                 FiguresCapcaleraTest, EditorsSubRegistresTest)
