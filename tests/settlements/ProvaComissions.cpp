/*
 * Fills the test database for gathering sub-agent commissions. The constructor lays down the
 * bordereaux and the open entry, and creaComissio then adds one complete share at a time, from its
 * contract to the sub-agent's rate, tied together by the contract code and `idMED`.
 */
#include "ProvaComissions.h"

ProvaComissions::ProvaComissions()
{
    creaBorder(c(), {1, "B1", QDate(2024, 5, 10), 0, 1});
    creaBorder(c(), {2, "B2", QDate(2024, 5, 10), 1, 0});
    creaBorder(c(), {3, "B3", QDate(2024, 5, 11), 0, 1});
    creaApunt(c(), ApuntSubAgent(1, 1));
}

void creaComissio(Connexio& c, const Comissio& k)
{
    // Without a contract the code is built from idMED padded to seven digits: 5 gives
    // MAD-01/0000005/24/01-FQS, so shares with different ids get different contracts.
    const QString codi = k.contracte.isEmpty()
                             ? QString("MAD-01/%1/24/01-FQS").arg(k.idMED, 7, 10, QChar('0'))
                             : k.contracte;
    ExecutaSQL(c,
               "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent, CodiRam) "
               "VALUES (?, 'FQS', '00001', 'INC')",
               {codi});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "Anulat, EsLiquida, ComisioSubAgent, DataInicial, ImportTotal, Concepte) "
               "VALUES (?, 1, ?, '00001', ' ', 0, 1, 1, '2024-03-01', 5000, 'Prima')",
               {codi, k.idMED});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, NomReasseguradora, CodiDovrel, NomDovrel, ImportMov) "
               "VALUES (?, ?, 1, '00003', 'REASEG', ' ', ' ', 100)",
               {k.idMED, codi});
    posaEnBorder(c, k.idMED, k.idBorder);
    // idMED doubles as the entry number at bank 2, which gives each share a company entry of its
    // own; that is why it is bound twice below.
    creaApunt(c, Apunt{2, k.idMED, "C", "00001", 1});
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, "
               "PagamentCobrament, TipusCia, CodiCia, Verificat, Import, Corretatge) "
               "VALUES (2, ?, ?, 'C', 'C', '00001', 1, ?, ?)",
               {k.idMED, k.idMED, k.import, k.corretatge});
    // On the cedent side the rate hangs from the contract alone, so no placement line is written.
    if (k.cedent) {
        ExecutaSQL(c,
                   "INSERT INTO SubAgentsComu (Codi, CodiSubAgent, TipusComisio, PercentComisio) "
                   "VALUES (?, ?, ?, ?)",
                   {codi, k.subAgent, k.tipusComisio, k.percent});
        return;
    }
    // The placement line comes before the rate that refers to it, and both repeat the reinsurer
    // 00003 and the blank CodiDovrel of the breakdown row.
    ExecutaSQL(c,
               "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel) "
               "VALUES (?, '00003', ' ')",
               {codi});
    ExecutaSQL(c,
               "INSERT INTO SubAgentsColocacio (Codi, CodiReasseguradora, CodiDovrel, "
               "CodiSubAgent, TipusComisio, PercentComisio) VALUES (?, '00003', ' ', ?, ?, ?)",
               {codi, k.subAgent, k.tipusComisio, k.percent});
}

void posaEnBorder(Connexio& c, int idMED, int idBorder)
{
    ExecutaSQL(c, "INSERT INTO BordersMoviments (idBorder, idMED, Verificat) VALUES (?, ?, 1)",
               {idBorder, idMED});
}
