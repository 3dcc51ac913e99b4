#include "FinestresNegociacions.h"

#include "app/Finestres.h"
#include "negotiations/frmAccions.h"
#include "negotiations/frmFitxers.h"
#include "negotiations/frmNegociacioColoc.h"
#include "negotiations/frmNegociacioUna.h"

void RegistraFinestresNegociacions()
{
    Finestres::registra("frmAccions",
                        [](Sessio& s, QWidget* pare) { return new frmAccions(s, pare); });
    Finestres::registra("frmFitxers",
                        [](Sessio& s, QWidget* pare) { return new frmFitxers(s, pare); });
    Finestres::registra("frmNegociacioUna",
                        [](Sessio& s, QWidget* pare) { return new frmNegociacioUna(s, pare); });
    Finestres::registra("frmNegociacioColoc", [](Sessio& s, QWidget* pare) {
        return new frmNegociacioColoc(s, pare);
    });
}
