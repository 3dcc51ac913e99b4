/*
 * Names the two test classes this program hands to DOVREL_TEST_MAIN.
 */
#include "LoginAvancatTest.h"
#include "RecorregutEditorsTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(RecorregutEditorsTest, LoginAvancatTest)
