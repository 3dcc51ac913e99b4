/*
 * Builds one test program out of the contract fixtures: the headers supply the QObject classes and
 * DOVREL_TEST_MAIN names them. A new fixture has to be both included and listed in the macro, as
 * the include alone does not name it there.
 */
#include "AltaCapcaleraTest.h"
#include "ConsultaContractesTest.h"
#include "CopiesContracteTest.h"
#include "DetallsCapcaleraTest.h"
#include "EditorsSubRegistresTest.h"
#include "FiguresCapcaleraTest.h"
#include "FitxersEnllacatsTest.h"
#include "GravacioCapcaleraTest.h"
#include "OrdresCapcaleraTest.h"
#include "RegistreCapcaleraTest.h"
#include "RenovacioTest.h"
#include "ResumColocacioTest.h"
#include "TestMain.h"
#include "TotalsContracteTest.h"
#include "frmCapcaleraTest.h"

DOVREL_TEST_MAIN(ConsultaContractesTest, frmCapcaleraTest, RegistreCapcaleraTest, AltaCapcaleraTest,
                 GravacioCapcaleraTest, ResumColocacioTest, TotalsContracteTest,
                 FiguresCapcaleraTest, EditorsSubRegistresTest, FitxersEnllacatsTest,
                 DetallsCapcaleraTest, OrdresCapcaleraTest, CopiesContracteTest, RenovacioTest)
