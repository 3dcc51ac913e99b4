/*
 * Builds one test program out of all the test classes of this folder's headers included here, by
 * handing them to a single macro that supplies main.
 */
#include "AvisosPrimesTest.h"
#include "BordereauxLlibresTest.h"
#include "CartaEnviamentTest.h"
#include "CartesSinistreTest.h"
#include "ComptesTecnicsTest.h"
#include "CompteAgrupatTest.h"
#include "CompteFinancerCedentTest.h"
#include "CompteFinancerReasTest.h"
#include "CoverNoteTest.h"
#include "DebitNoteTest.h"
#include "GeneradorsTest.h"
#include "LayOffSheetTest.h"
#include "LiniesDocumentsBorderTest.h"
#include "SaldosCompteCorrentTest.h"
#include "SuplementsTest.h"
#include "TestMain.h"
#include "frmCartaPrimesTest.h"
#include "frmImpressionsBorderTest.h"
#include "frmImpressionsTest.h"

// A new class needs both its include above and its name in this list; with the include alone it
// compiles but is not handed to the macro.
DOVREL_TEST_MAIN(frmImpressionsTest, DebitNoteTest, LayOffSheetTest, GeneradorsTest, CoverNoteTest,
                 LiniesDocumentsBorderTest, frmImpressionsBorderTest, BordereauxLlibresTest,
                 SuplementsTest, CartesSinistreTest, AvisosPrimesTest, frmCartaPrimesTest, ComptesTecnicsTest, CompteFinancerCedentTest, CompteFinancerReasTest,
                 CartaEnviamentTest, CompteAgrupatTest, SaldosCompteCorrentTest)
