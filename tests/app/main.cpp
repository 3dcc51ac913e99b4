#include "CercarTest.h"
#include "DefinicionsLlistesTest.h"
#include "FinestraMantenimentTest.h"
#include "LlistaTest.h"
#include "TestMain.h"

DOVREL_TEST_MAIN(FinestraMantenimentTest, LlistaTest, CercarTest, DefinicionsLlistesTest)
