/*
 * Gathers eleven test classes into a single test program by handing them to one main macro.
 */
#include "CompanyiaDetallsTest.h"
#include "CompanyiaReglesTest.h"
#include "ConsultaPantallaTest.h"
#include "MestresLlistesTest.h"
#include "MidesMestresTest.h"
#include "TestMain.h"
#include "frmCiesTest.h"
#include "frmClausulesTest.h"
#include "frmDiccionariTest.h"
#include "frmDiccionariUnTest.h"
#include "frmSubAgeTest.h"
#include "frmTaulesAuxiliarsTest.h"

// A new test class needs its header above and its name in this list.
DOVREL_TEST_MAIN(ConsultaPantallaTest, frmTaulesAuxiliarsTest, CompanyiaReglesTest,
                 CompanyiaDetallsTest, frmCiesTest, frmSubAgeTest, frmClausulesTest,
                 frmDiccionariTest, frmDiccionariUnTest, MestresLlistesTest, MidesMestresTest)
