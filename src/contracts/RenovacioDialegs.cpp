// The window's side of the contract copy: its refusal shown with the error icon.
#include "RenovacioDialegs.h"

#include "contracts/Renovacio.h"
#include "platform/Dialegs.h"

QString DuplicaContracte(RowSet& capcalera, Dialegs& d, bool renova)
{
    const Result<QString> codi = DuplicaContracte(capcalera, renova);
    if (codi) return *codi;
    d.missatge(codi.failure().message(), Dialegs::Icona::Error);
    return {};
}
