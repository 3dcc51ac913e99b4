/*
 * Pairs each opening type with the modal editor that takes it, so that the opening's type alone
 * decides which editor is shown.
 */
#include "FinestresSubRegistres.h"

#include "app/Finestres.h"
#include "contracts/frmCapital.h"
#include "contracts/frmHistFact.h"
#include "contracts/frmHistSinis.h"
#include "contracts/frmLimitSinistres.h"

void RegistraFinestresSubRegistres()
{
    Finestres::registraModal<frmCapital, OberturaCapital>();
    Finestres::registraModal<frmLimitSinistres, OberturaLimitSinistres>();
    Finestres::registraModal<frmHistSinis, OberturaHistSinis>();
    Finestres::registraModal<frmHistFact, OberturaHistFact>();
}
