#pragma once

#include "ProvaLiquidacions.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/RecollidaLiquidacio.h"

// What gathering settlement lines is tried on.

// A movement of the contract `codi` with its one breakdown row `id`: the
// cedent 00001 ceding to the reinsurer `reasseguradora`, with intermediaries
// when `productor` or `proveidor` name one.
struct MovLiq {
    int id;
    int tipusLiquidacio = 0;
    int canviSigne = 0;
    QString productor = " ", proveidor = " ", reasseguradora = "00003";
    QString codi = Contracte;
    int anulat = 0, esLiquida = -1;
    QDate inici = QDate(2024, 3, 1);
    double importMov = 100, retencioCed = 10, retencioRea = 15;
    double cobrat = 0, cedCobrada = 0;
};
void creaMov(Connexio& c, const MovLiq& m);

// Entry 1/1 of the company of that kind: 00001 "C", 00002 "D", 00003 "R",
// 00004 "B", 00005 "A"; and the contracts the movements are of.
LiquidacioRecollida entrada(Connexio& c, const QString& tipusCia, int tipusLiquidacio);

// A movement the entry of that kind settles.
MovLiq movimentDe(int id, const QString& tipusCia, int tipusLiquidacio);

// What the filter holds after the dialog accepted its defaults.
FiltreSeleccio filtreInicial();
