/*
 * Hands the eight office test classes to DOVREL_TEST_MAIN; a new one needs its header included and
 * its name listed here.
 */
#include "BlockPipeTest.h"
#include "DocxMergeTest.h"
#include "MergeDataFileTest.h"
#include "SheetRowCursorTest.h"
#include "TestMain.h"
#include "XlsxLayoutTest.h"
#include "XlsxStreamTest.h"
#include "XlsxTemplateTest.h"
#include "XlsxWorkbookTest.h"

DOVREL_TEST_MAIN(MergeDataFileTest, DocxMergeTest, XlsxWorkbookTest, XlsxTemplateTest,
                 XlsxStreamTest, SheetRowCursorTest, XlsxLayoutTest, BlockPipeTest)
