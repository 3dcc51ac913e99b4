/*
 * Gives the SaldoCompanyiaTest class a test program of its own.
 */
#include "SaldoCompanyiaTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(SaldoCompanyiaTest)
