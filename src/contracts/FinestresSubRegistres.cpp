#include "FinestresSubRegistres.h"

#include "app/Finestres.h"
#include "contracts/frmCapital.h"
#include "contracts/frmHistFact.h"
#include "contracts/frmHistSinis.h"
#include "contracts/frmLimitSinistres.h"

namespace {

template <class Editor> void registra(const char* nom)
{
    Finestres::registra(nom, [](Sessio& s, QWidget* pare) { return new Editor(s, pare); });
}

} // namespace

void RegistraFinestresSubRegistres()
{
    registra<frmCapital>("frmCapital");
    registra<frmLimitSinistres>("frmLimitSinistres");
    registra<frmHistSinis>("frmHistSinis");
    registra<frmHistFact>("frmHistFact");
}
