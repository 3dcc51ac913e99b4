/*
 * Adapts the counter calls to callers that show messages: the plain forms pass their result
 * through one helper that shows it and returns an int, while the transaction form keeps the
 * Result.
 */
#include "Comptadors.h"

#include "platform/Dialegs.h"

namespace {

// A counter's failure is shown as the database words it, without an icon.
int mostra(Dialegs& d, const Result<Numeracio>& n)
{
    if (!n) {
        d.missatge(n.failure().message());
        return -1;
    }
    // A number can come with notices: a "0000000" counter past 9,999,999 returns 1 and its
    // warning.
    d.mostra(n->avisos);
    return n->numero;
}

} // namespace

int SeguentComptador(Connexio& c, Dialegs& d, const Comptador& comptador,
                     const EsperaBloqueig& espera)
{
    // Without `d` the call picks the Result overload, so this does not recurse.
    return mostra(d, SeguentComptador(c, comptador, espera));
}

int SeguentComptadorA(Connexio& propia, Dialegs& d, const Comptador& comptador,
                      const EsperaBloqueig& espera)
{
    return mostra(d, SeguentComptadorA(propia, comptador, espera));
}

int BlocComptador(Connexio& c, Dialegs& d, const Comptador& comptador, int quants,
                  const EsperaBloqueig& espera)
{
    // Only the first number returns: 41 with `quants` 5 means 41 to 45.
    return mostra(d, BlocComptador(c, comptador, quants, espera));
}

int BlocComptadorA(Connexio& propia, Dialegs& d, const Comptador& comptador, int quants,
                   const EsperaBloqueig& espera)
{
    return mostra(d, BlocComptadorA(propia, comptador, quants, espera));
}

Result<int> SeguentComptadorEnTransaccio(Connexio& c, Dialegs& d, const Comptador& comptador,
                                         const EsperaBloqueig& espera)
{
    const Result<Numeracio> n = SeguentComptadorEnTransaccio(c, comptador, espera);
    // Nothing is shown here, so the caller must report the failure.
    if (!n) return n.failure();
    d.mostra(n->avisos);
    return n->numero;
}
