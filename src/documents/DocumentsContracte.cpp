/*
 * Words the failure for a contract not found, naming its code.
 */
#include "documents/DocumentsContracte.h"

Failure ContracteInexistent(const QString& codiContracte)
{
    return Failure("No existe el contrato " + codiContracte);
}
