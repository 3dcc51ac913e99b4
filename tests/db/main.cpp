#include "BinderTest.h"
#include "DialecteTest.h"
#include "EsquemaTest.h"
#include "RowSetTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(DialecteTest, EsquemaTest, RowSetTest, BinderTest)
