/*
 * Fills the database with what the settlement documents print: an entry header, then its lines,
 * written either as company lines or as a sub-agent's commission lines. Both kinds of line first
 * go through the same helper, which supplies the contract, the movement and its breakdown row. The
 * constructor adds the account, the company and the sub-agent, and points the session at the
 * templates and a temporary folder.
 */
#include "ProvaDocuments.h"

#include <QTest>

namespace {

void creaMovimentDoc(Connexio& c, const LiniaDoc& l)
{
    // The contract is shared by every line that names it, so it is inserted only when missing. Its
    // type is the last three characters of its code.
    if (ValorProva(c, "SELECT count(*) FROM CapcaComu WHERE Codi = ?", {l.codi}).toInt() == 0)
        ExecutaSQL(c,
                   "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent, Assegurat) VALUES "
                   "(?, ?, 'INC', '00001', 'Asegurado SA')",
                   {l.codi, l.codi.right(3)});
    // A breakdown row already there ends the work, so one movement can serve several entries, or
    // both a company line and a sub-agent line. The first call's amounts, intermediaries and
    // remarks stay; later ones do not update them.
    if (ValorProva(c, "SELECT count(*) FROM MovimentsEconomicsDesglos WHERE idMED = ?", {l.id})
            .toInt() > 0)
        return;
    // The id serves as movement number, idMEC and idMED alike: id 3 gives movement 3 with the
    // reference POL-3.
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "Referencia, DataInicial, DataFinal, ReferenciaSinistre, Observacions) VALUES "
               "(?, ?, ?, '00001', ?, ?, '2024-01-01', '2024-12-31', 'S-1', ?)",
               {l.codi, l.id, l.id, l.dovrelCed, QString("POL-%1").arg(l.id), l.observacions});
    ExecutaSQL(
        c,
        "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
        "CodiReasseguradora, CodiDovrel, ImportMov, RetencioRea) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {l.id, l.codi, l.id, l.reasseguradora, l.dovrelRea, l.import, l.retencio});
}

} // namespace

ProvaDocuments::ProvaDocuments()
{
    executa("INSERT INTO Bancs (Codi, Nom) VALUES (1, 'Caja')");
    executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Pais) VALUES "
            "('00004', 'B', 'Proveedor del Norte', 'PROV. NORTE', 'España')");
    executa("INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu) VALUES "
            "(1, 'Agente Uno', 'AGENTE1')");
    // DocBase ends in a slash because the account folder is appended to it; the two together must
    // match what carpeta() returns.
    sessio.CamiPrograma = DOVREL_SOURCE_DIR;
    sessio.config.DocBase = docs.path() + "/";
    sessio.config.DocCompteFinancer = "Cuentas/";
}

void creaApuntDoc(Connexio& c, const ApuntDoc& a)
{
    ExecutaSQL(
        c,
        "INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, TipusCia, CodiCia, "
        "NomCia, TipusLiquidacio, ImportApunt, Finalitzat) VALUES (?, ?, '2024-01-31', ?, ?, "
        "?, ?, ?, ?)",
        {a.banc, a.numero, a.tipusCia, a.codiCia, a.nomCia, a.tipusLiquidacio, a.importApunt,
         a.finalitzat});
}

void creaLiniaDoc(Connexio& c, const ApuntDoc& a, const LiniaDoc& l)
{
    creaMovimentDoc(c, l);
    ExecutaSQL(
        c,
        "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, TipusCia, CodiCia, "
        "Import, Retencio, Corretatge) VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
        {a.numero, l.id, a.tipusCia, a.codiCia, l.import, l.retencio, l.corretatge});
}

void creaLiniaSubAgent(Connexio& c, const ApuntDoc& a, const LiniaDoc& l, double comissio,
                       double importIRPF, int subAgent)
{
    creaMovimentDoc(c, l);
    // The line's amount goes in as the premium, while its retention reaches only the breakdown
    // row. Commission and IRPF come from the caller and are not worked out from the brokerage.
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetallSubAgent (CodiBanc, NumApunt, idMED, "
               "CodiSubAgent, ImportPrima, Corretatge, Comissio, ImportIRPF) VALUES "
               "(1, ?, ?, ?, ?, ?, ?, ?)",
               {a.numero, l.id, subAgent, l.import, l.corretatge, comissio, importIRPF});
}
