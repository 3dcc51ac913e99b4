#include "CoverNoteTest.h"
#include "DebitNoteTest.h"
#include "GeneradorsTest.h"
#include "LayOffSheetTest.h"
#include "TestMain.h"
#include "frmImpressionsTest.h"

DOVREL_TEST_MAIN(frmImpressionsTest, DebitNoteTest, LayOffSheetTest, GeneradorsTest, CoverNoteTest)
