/*
 * Passes the failures of the number and amount checks on to the user through Dialegs.
 */
#include "Numeros.h"

#include "platform/Dialegs.h"

bool ValorIncorrecte(QString& text, int tipus, Dialegs& d)
{
    const Result<double> numero = ComprovaNumero(text, tipus);
    if (!numero && tipus < SenseMissatge) d.mostra(numero.failure());
    return !numero;
}

void AvisaImport(Dialegs& d, const Failure& f)
{
    d.mostra(f);
}
