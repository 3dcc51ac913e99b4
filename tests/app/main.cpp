/*
 * Builds one test program out of many test classes by passing their names to DOVREL_TEST_MAIN. A
 * class takes part when its header is included here and its name stands in the macro's list.
 */
#include "AccessosTest.h"
#include "AvisosCanvisTest.h"
#include "CercarTest.h"
#include "ConfigAccesTest.h"
#include "ControlAccesTest.h"
#include "CopiaSeguretatTest.h"
#include "DefinicionsLlistesTest.h"
#include "FinestraMantenimentTest.h"
#include "IniciTest.h"
#include "LlistaTest.h"
#include "OdbcTest.h"
#include "RegionalTest.h"
#include "TestMain.h"
#include "frmConfigGeneralTest.h"
#include "frmMainTest.h"
#include "frmSQLTest.h"

DOVREL_TEST_MAIN(FinestraMantenimentTest, LlistaTest, CercarTest, DefinicionsLlistesTest, IniciTest,
                 ControlAccesTest, ConfigAccesTest, AvisosCanvisTest, frmSQLTest, OdbcTest,
                 RegionalTest, AccessosTest, frmConfigGeneralTest, frmMainTest,
                 CopiaSeguretatTest)
