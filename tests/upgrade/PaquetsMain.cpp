/*
 * Runs three test classes as one test program.
 */
#include "PaquetTest.h"
#include "RefrescTest.h"
#include "TestMain.h"
#include "XifratTest.h"

DOVREL_TEST_MAIN(PaquetTest, RefrescTest, XifratTest)
