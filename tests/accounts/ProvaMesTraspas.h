#pragma once

#include "ProvaComptes.h"
#include "db/Import.h"

#include <QString>

// Business built as the office builds it: movements written, then their
// bordereaux and settlements gathered, verified and finalised by the
// program's own steps.

// A movement of the contract Contracte of the cedent 00001, placed 60 % with
// 00003 (breakdown row `num` * 10 + 1) and 40 % with 00006 (+ 2), with its
// whole amount and both commissions as the movement holds them (unsigned).
struct MovimentTraspas {
    int num;
    QString tipusBorder = "P";
    bool canviSigne = false;
    int tipusLiquidacio = 0;
    double import = 10000, retencioCed = 2500, retencioRea = 3000;
};
void creaMovimentTraspas(Connexio& c, const MovimentTraspas& m);

// Bordereau `id` of that kind dated 10/05/2024 of the cedent 00001, "FQS",
// "INC": gathered, verified and finalised.
void tancaBorderTraspas(ProvaTraspas& p, int id, const QString& tipusBorder);

// Entry `a` saved open, then its lines gathered (of the movements `moviments`
// of Contracte, each gathered by itself; every one when empty), verified,
// and finalised with totals typed as their sums, the total `exces` over.
void liquidaTraspas(ProvaTraspas& p, const Apunt& a, const QList<int>& moviments = {},
                    Import exces = {});

// One month: the premium 1 of 10.000,00, its return 2 of 1.000,00 and the
// claim 3 of 1.500,00, the cedent's commission 25 % and the reinsurers' 30 %;
// the premium bordereau 1 and the claims bordereau 2 of 10/05/2024; in the
// account 2, the cedent's settlement 2/1 of the three (typed 5.260,00 over
// lines of 5.250,00), the premium and its return paid to 00003 (2/2) and to
// 00006 (2/3), the claim collected from 00003 (2/4) and, in June, from
// 00006 (2/5); the sub-agent 7 (withholding 15 %), who earns 10 % of the
// office's brokerage on the contract, settled in the account 1 (1/1).
void creaMesTraspas(ProvaTraspas& p);
