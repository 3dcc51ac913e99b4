/*
 * Seeds two sub-agents for the settlement tests and writes commission lines under a header. The
 * breakdown row goes in first, because the line refers to it by idMED.
 */
#include "ProvaSubAgents.h"

ProvaSubAgents::ProvaSubAgents(const QString& accessos)
    : ProvaLiquidacions(accessos)
{
    executa("INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu, IRPF) VALUES "
            "(7, 'Agente Siete', 'SIETE', 15), (9, 'Agente Nueve', 'NUEVE', 0)");
}

void creaLiniaSubAgent(Connexio& c, const Apunt& a, const LiniaSubAgent& l)
{
    creaDesglos(c, {.idMED = l.idMED, .contracte = l.contracte, .codiRam = l.codiRam});
    // Original, pending and received commission start equal, so the difference is 0; the header's
    // codiCia is the sub-agent's number as text.
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetallSubAgent (CodiBanc, NumApunt, idMED, "
               "CodiSubAgent, ImportPrima, Corretatge, Comissio, ComissioOriginal, "
               "ComissioPendent, ComissioDiferencia, PercentIRPF, ImportIRPF, Verificat) "
               "VALUES (?, ?, ?, ?, 1000, 200, ?, ?, ?, 0, ?, ?, ?)",
               {a.banc, a.numero, l.idMED, a.codiCia.toInt(), l.comissio, l.comissio, l.comissio,
                l.percentIRPF, l.importIRPF, l.verificat});
}
