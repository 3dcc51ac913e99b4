#include "TestMain.h"
#include "DebitNoteTest.h"
#include "frmImpressionsTest.h"

DOVREL_TEST_MAIN(frmImpressionsTest, DebitNoteTest)
