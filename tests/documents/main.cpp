#include "TestMain.h"
#include "BordereauxLlibresTest.h"
#include "DebitNoteTest.h"
#include "LiniesDocumentsBorderTest.h"
#include "frmImpressionsBorderTest.h"
#include "frmImpressionsTest.h"

DOVREL_TEST_MAIN(frmImpressionsTest, DebitNoteTest, LiniesDocumentsBorderTest,
                 frmImpressionsBorderTest, BordereauxLlibresTest)
