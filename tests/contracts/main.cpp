#include "EditorsSubRegistresTest.h"
#include "FiguresCapcaleraTest.h"
#include "ResumColocacioTest.h"
#include "TestMain.h"
#include "TotalsContracteTest.h"

DOVREL_TEST_MAIN(ResumColocacioTest, TotalsContracteTest, FiguresCapcaleraTest,
                 EditorsSubRegistresTest)
