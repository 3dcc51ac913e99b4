/*
 * Maps window names to factories, so that the registry can build a window on demand from a session
 * and a parent. The dictionary value editor goes through `registraModal` instead, paired with the
 * type that carries its mode, contract and row set.
 */
#include "FinestresMestres.h"

#include "app/Finestres.h"
#include "masters/frmCies.h"
#include "masters/frmClausules.h"
#include "masters/frmDiccionari.h"
#include "masters/frmDiccionariUn.h"
#include "masters/frmSubAge.h"
#include "masters/frmTaulesAuxiliars.h"

void RegistraFinestresMestres()
{
    Finestres::registra("frmTaulesAuxiliars",
                        [](Sessio& s, QWidget* pare) { return new frmTaulesAuxiliars(s, pare); });
    Finestres::registra("frmCies", [](Sessio& s, QWidget* pare) { return new frmCies(s, pare); });
    Finestres::registra("frmSubAge",
                        [](Sessio& s, QWidget* pare) { return new frmSubAge(s, pare); });
    Finestres::registra("frmClausules",
                        [](Sessio& s, QWidget* pare) { return new frmClausules(s, pare); });
    Finestres::registra("frmDiccionari",
                        [](Sessio& s, QWidget* pare) { return new frmDiccionari(s, pare); });
    // No name is passed here: the opening type declares its own as `Nom`.
    Finestres::registraModal<frmDiccionariUn, OberturaDiccionari>();
}
