#pragma once

#include "ProvaComptes.h"
#include "ProvaMes.h"

// The transfer's month, made through the program's own gathering and
// finalising.

// The contract Contracte of the cedent 00001 and the branch "INC", placed
// 60 % with 00003 (breakdown row 10 × movement + 1) and 40 % with 00006
// (+ 2), the cedent's commission 25 % and the reinsurers' 30 %; its
// movements start on 2 May 2024.
inline const ContracteMes ContracteTraspas{
    Contracte, "INC", {{"00003", 60}, {"00006", 40}}, 25, 30};
inline const QDate IniciTraspas(2024, 5, 2);

// The bordereau `id` of that kind of the contract's cedent, producer, type
// and branch, dated 10/05/2024.
BorderMes borderTraspas(int id, const QString& tipusBorder, const QString& productor = {});

// The entry `numero` of the account 2 with the company, of that type, dated
// (`numero` + 1) May 2024: of the movements `moviments` of the contract, of
// every one when empty.
LiquidacioMes apuntTraspas(int numero, const QString& tipusCia, const QString& codiCia,
                           const QList<int>& moviments = {}, int tipusLiquidacio = 0);

// Those who settle a month's shares between the office and the two sides
// besides the cedent and the reinsurers, none when blank: the producing
// intermediary of the contract and its bordereaux, who settles the cedent's
// side, and the providing intermediary through which 00003's share is
// placed, who settles that share.
struct IntermediarisMes {
    QString productor = "", dovrel = "";
};

// The contract as the month places it with those intermediaries.
ContracteMes contracteTraspas(const IntermediarisMes& i);

// One month: the premium 1 of 10.000,00, its return 2 of 1.000,00 and the
// claim 3 of 1.500,00 of that contract; the premium bordereau 1 and the
// claims bordereau 2; in the account 2, the cedent's settlement 2/1 of the
// three (typed 5.260,00 over lines of 5.250,00), the premium and its return
// paid to 00003 (2/2) and to 00006 (2/3), the claim collected from 00003
// (2/4) and, in June, from 00006 (2/5); the sub-agent 7 (withholding 15 %),
// who earns 10 % of the office's brokerage on the contract, settled in the
// account 1 (1/1). The cedent's side and 00003's share are settled by the
// intermediaries `i` name instead.
void creaMesTraspas(ProvaTraspas& p, const IntermediarisMes& i = {});
