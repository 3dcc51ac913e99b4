#include "TestMain.h"
#include "DebitNoteTest.h"
#include "LiniesDocumentsBorderTest.h"
#include "frmImpressionsBorderTest.h"
#include "frmImpressionsTest.h"

DOVREL_TEST_MAIN(frmImpressionsTest, DebitNoteTest, LiniesDocumentsBorderTest,
                 frmImpressionsBorderTest)
