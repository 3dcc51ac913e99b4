#include "ProvaMesTraspas.h"

BorderMes borderTraspas(int id, const QString& tipusBorder)
{
    return {id, tipusBorder, "FQS", "INC", QDate(2024, 5, 10), QString("B%1").arg(id)};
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

void creaMesTraspas(ProvaTraspas& p)
{
    ContracteMes k = ContracteTraspas;
    k.subAgent = 7;
    k.percentSubAgent = 10;
    creaContracteMes(p.c(), k);
    creaMovimentMes(p.c(), k, {1, 10000, "P", false, IniciTraspas});
    creaMovimentMes(p.c(), k, {2, 1000, "P", true, IniciTraspas});
    creaMovimentMes(p.c(), k, {3, 1500, "S", true, IniciTraspas});
    p.executa("UPDATE SubAgents SET IRPF = 15 WHERE CodiSubAgent = 7");
    fesBorderMes(p, borderTraspas(1, "P"));
    fesBorderMes(p, borderTraspas(2, "S"));
    LiquidacioMes cedent = apuntTraspas(1, "C", "00001");
    cedent.exces = 10;
    fesLiquidacioMes(p, cedent);
    fesLiquidacioMes(p, apuntTraspas(2, "R", "00003", {1, 2}));
    fesLiquidacioMes(p, apuntTraspas(3, "R", "00006", {1, 2}));
    fesLiquidacioMes(p, apuntTraspas(4, "R", "00003", {3}));
    fesLiquidacioMes(p, apuntTraspas(5, "R", "00006", {3}));
    p.executa("UPDATE MovimentsFinancers SET DataApunt = '2024-06-05' WHERE NumApunt = 5");
    fesLiquidacioSubAgentMes(p, 1, QDate(2024, 5, 2), 7, Contracte);
}
