/*
 * Makes a month of business for the transfer tests: it places the contract, records its movements,
 * gathers the bordereaux, then settles with the companies and the sub-agent. The small builders
 * supply those steps' arguments, so that the company settlements share one contract and the
 * account 2.
 */
#include "ProvaMesTraspas.h"

BorderMes borderTraspas(int id, const QString& tipusBorder, const QString& productor)
{
    return {id,      tipusBorder, "FQS", "INC", QDate(2024, 5, 10), QString("B%1").arg(id),
            "00001", productor};
}

ContracteMes contracteTraspas(const IntermediarisMes& i)
{
    ContracteMes k = ContracteTraspas;
    k.colocacio[0].dovrel = i.dovrel;
    k.productor = i.productor;
    return k;
}

LiquidacioMes apuntTraspas(int numero, const QString& tipusCia, const QString& codiCia,
                           const QList<int>& moviments, int tipusLiquidacio)
{
    return {.numero = numero,
            .data = QDate(2024, 5, numero + 1),
            .tipusCia = tipusCia,
            .codiCia = codiCia,
            .contracte = Contracte,
            .moviments = moviments,
            .banc = 2,
            .tipusLiquidacio = tipusLiquidacio};
}

void creaMesTraspas(ProvaTraspas& p, const IntermediarisMes& i)
{
    ContracteMes k = contracteTraspas(i);
    k.subAgent = 7;
    k.percentSubAgent = 10;
    creaContracteMes(p.c(), k);
    creaMovimentMes(p.c(), k, {1, 10000, "P", false, IniciTraspas});
    creaMovimentMes(p.c(), k, {2, 1000, "P", true, IniciTraspas});
    creaMovimentMes(p.c(), k, {3, 1500, "S", true, IniciTraspas});
    // Set before the sub-agent is settled: 10 % of a brokerage of 450 is 45, of which 6.75 is
    // withheld and 38.25 paid.
    p.executa("UPDATE SubAgents SET IRPF = 15 WHERE CodiSubAgent = 7");
    fesBorderMes(p, borderTraspas(1, "P", i.productor));
    fesBorderMes(p, borderTraspas(2, "S", i.productor));
    LiquidacioMes cedent =
        i.productor.isEmpty() ? apuntTraspas(1, "C", "00001") : apuntTraspas(1, "D", i.productor);
    // The lines come to 75 % of the net premium of 9,000 less the claim of 1,500, that is 5,250;
    // the excess makes the total 5,260.
    cedent.exces = 10;
    fesLiquidacioMes(p, cedent);
    const auto primera = [&](int numero, const QList<int>& moviments) {
        return i.dovrel.isEmpty() ? apuntTraspas(numero, "R", "00003", moviments)
                                  : apuntTraspas(numero, "B", i.dovrel, moviments);
    };
    fesLiquidacioMes(p, primera(2, {1, 2}));
    fesLiquidacioMes(p, apuntTraspas(3, "R", "00006", {1, 2}));
    fesLiquidacioMes(p, primera(4, {3}));
    fesLiquidacioMes(p, apuntTraspas(5, "R", "00006", {3}));
    // Moved out of May, so that a run of that month leaves 00006 owing 600, its 40 % of the claim.
    p.executa("UPDATE MovimentsFinancers SET DataApunt = '2024-06-05' WHERE NumApunt = 5");
    fesLiquidacioSubAgentMes(p, 1, QDate(2024, 5, 2), 7, Contracte);
}
