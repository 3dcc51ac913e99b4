#include "TestMain.h"
#include "DebitNoteTest.h"
#include "GeneradorsTest.h"
#include "LayOffSheetTest.h"
#include "frmImpressionsTest.h"

DOVREL_TEST_MAIN(frmImpressionsTest, DebitNoteTest, LayOffSheetTest, GeneradorsTest)
