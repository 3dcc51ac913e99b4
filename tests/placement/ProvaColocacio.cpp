/*
 * Fills the test database with plain INSERTs: the constructor stores companies, sub-agents and one
 * contract, and the two helpers add more contracts and lines when a test asks.
 */
#include "ProvaColocacio.h"

ProvaColocacio::ProvaColocacio(const QString& accessos)
    : ProvaSessio(accessos)
{
    const QString companyia = "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, "
                              "Pais) VALUES (?, ?, ?, ?, ?)";
    executa(companyia, {"00001", "C", "Cedente SA", "CEDENTE", "España"});
    executa(companyia, {"00003", "R", "Reaseguros AG", "REASEG", "Alemania"});
    executa(companyia, {"00004", "B", "Broker Ltd", "BROKER", "Reino Unido"});
    // The apostrophe would break SQL joined from text, and the null country covers a company
    // without one.
    executa(companyia, {"00005", "R", "Re'Quote", "RE'Q", QVariant()});
    executa(companyia, {"00006", "B", "Otro Broker", "OTRO", "Francia"});
    executa("INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu) VALUES"
            " (1, 'Ana Agente', 'ANA'), (2, 'Berto Agente', 'BERTO')");
    creaContracte(Contracte);
}

void ProvaColocacio::creaContracte(const QString& codi)
{
    // The type is the last three characters of the code, so 00001/2024/0000001-01CQS is stored as
    // CQS.
    executa("INSERT INTO CapcaComu (Codi, Tipus, Ordre) VALUES (?, ?, 100)", {codi, codi.right(3)});
}

void ProvaColocacio::creaLinia(const QString& codi, const QString& reas, const QString& dovrel,
                               double percentatge)
{
    // ComisioDovrel is not among the columns set here; the other three commissions are.
    executa("INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge,"
            " ComisioReasseguradora, ComisioCedent, ComisioDovrelCedent)"
            " VALUES (?, ?, ?, ?, 0, 0, 0)",
            {codi, reas, dovrel, percentatge});
}
