/*
 * Hands four platform test classes to one DOVREL_TEST_MAIN.
 */
#include "DialegsTest.h"
#include "ImpressioTest.h"
#include "QtDialegsTest.h"
#include "RegistreTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(RegistreTest, DialegsTest, QtDialegsTest, ImpressioTest)
