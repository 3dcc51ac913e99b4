/*
 * Gathers the database test classes into one list, which sets what this program tests.
 */
#include "BinderTest.h"
#include "ConnexioTest.h"
#include "DialecteTest.h"
#include "EsquemaTest.h"
#include "ImportTest.h"
#include "InsercioMassivaTest.h"
#include "RowSetTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(DialecteTest, ConnexioTest, EsquemaTest, ImportTest, InsercioMassivaTest, RowSetTest, BinderTest)
