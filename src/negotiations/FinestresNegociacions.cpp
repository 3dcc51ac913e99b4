#include "FinestresNegociacions.h"

#include "app/Finestres.h"
#include "contracts/SubRegistres.h"
#include "negotiations/frmAccions.h"
#include "negotiations/frmFitxers.h"

void RegistraFinestresNegociacions()
{
    Finestres::registra("frmAccions",
                        [](Sessio& s, QWidget* pare) { return new frmAccions(s, pare); });
    Finestres::registra<OberturaFitxers>([](Sessio& s, QWidget* pare, const OberturaFitxers& o) {
        frmFitxers editor(s, pare);
        editor.TipusTreball = o.TipusTreball;
        editor.CodiContracte = o.CodiContracte;
        editor.Negociacions = o.Negociacions;
        editor.tDades = o.tDades;
        editor.exec();
    });
}
