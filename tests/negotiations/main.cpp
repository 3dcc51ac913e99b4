/*
 * Names the test classes for DOVREL_TEST_MAIN; each one listed needs its header included here, so
 * a new test class takes two edits, an include and a name.
 */
#include "AccioTest.h"
#include "GravacioNegociacioTest.h"
#include "OfertaColocacioTest.h"
#include "PasPortafoliTest.h"
#include "TestMain.h"
#include "frmAccioTest.h"
#include "frmAccionsTest.h"
#include "frmFitxersTest.h"
#include "frmNegociacioColocTest.h"
#include "frmNegociacioUnaTest.h"
#include "frmNegociacionsTest.h"

DOVREL_TEST_MAIN(frmAccioTest, frmAccionsTest, frmFitxersTest, frmNegociacioUnaTest,
                 frmNegociacioColocTest, GravacioNegociacioTest, frmNegociacionsTest,
                 PasPortafoliTest, AccioTest, OfertaColocacioTest)
