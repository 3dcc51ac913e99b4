#pragma once

#include "foundation/Comptadors.h"

class Dialegs;

// The counters of Comptadors.h as windows took them: a failure and the wrap
// are shown through `d`, and a number that could not be stored is -1. Logic
// takes the forms that hand back Result<Numeracio>.
int SeguentComptador(Connexio& c, Dialegs& d, const Comptador& comptador,
                     const EsperaBloqueig& espera = {});
int SeguentComptadorA(Connexio& propia, Dialegs& d, const Comptador& comptador,
                      const EsperaBloqueig& espera = {});
int BlocComptador(Connexio& c, Dialegs& d, const Comptador& comptador, int quants,
                  const EsperaBloqueig& espera = {});
int BlocComptadorA(Connexio& propia, Dialegs& d, const Comptador& comptador, int quants,
                   const EsperaBloqueig& espera = {});
// The wrap is told through `d`; the failure is handed back.
Result<int> SeguentComptadorEnTransaccio(Connexio& c, Dialegs& d, const Comptador& comptador,
                                         const EsperaBloqueig& espera = {});
