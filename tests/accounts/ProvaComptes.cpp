#include "ProvaComptes.h"

#include "BaseDadesProva.h"
#include "foundation/Registres.h"

void liquidaDeNou(Connexio& c, const Apunt& a, int idMED)
{
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, "
               "PagamentCobrament, TipusCia, CodiCia, Verificat, Import, Retencio, Corretatge) "
               "VALUES (?, ?, ?, 'C', ?, ?, 1, 0, 0, 0)",
               {a.banc, a.numero, idMED, a.tipusCia, a.codiCia});
}

void creaLiniaSubAgent(Connexio& c, const Apunt& a, const LiniaSubAgent& l)
{
    if (ValorEnterSQL(c, "SELECT count(*) FROM SubAgents WHERE CodiSubAgent = 7") == 0)
        ExecutaSQL(c, "INSERT INTO SubAgents (CodiSubAgent, NomBreu) VALUES (7, 'SUBAGENTE')");
    const QString contracte = QString("MAD-01/%1/24/01-FQS").arg(l.idMED, 7, 10, QChar('0'));
    ExecutaSQL(c, "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent) VALUES (?, 'FQS', '00001')",
               {contracte});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel) "
               "VALUES (?, 1, ?, '00001', ' ')",
               {contracte, l.idMED});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov) VALUES (?, ?, 1, '00003', ' ', 100)",
               {l.idMED, contracte});
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetallSubAgent (CodiBanc, NumApunt, idMED, "
               "CodiSubAgent, Comissio, ImportIRPF, Verificat) VALUES (?, ?, ?, 7, ?, ?, 1)",
               {a.banc, a.numero, l.idMED, l.comissio, l.irpf});
}

namespace {

QVariant textONull(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

void creaParticipacio(Connexio& c, const Participacio& p)
{
    const QString contracte = QString("MAD-01/%1/24/01-FQS").arg(p.idMED, 7, 10, QChar('0'));
    ExecutaSQL(c,
               "INSERT INTO CapcaComu (Codi, Tipus, CodiCedent, NomCedent, CodiDovrel, NomDovrel) "
               "VALUES (?, 'FQS', ?, ?, ?, ?)",
               {contracte, p.cedent, textONull(p.nomCedent), textONull(p.dovrelCedent),
                textONull(p.nomDovrelCedent)});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel) "
               "VALUES (?, 1, ?, ?, ?)",
               {contracte, p.idMED, p.cedent, textONull(p.dovrelCedent)});
    QVariantList valors{p.idMED,
                        contracte,
                        p.reasseguradora,
                        textONull(p.nomReasseguradora),
                        p.dovrelReasseguradora,
                        textONull(p.nomDovrelReasseguradora)};
    for (double i : p.imports)
        valors << i;
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, NomReasseguradora, CodiDovrel, NomDovrel, ImportMov, "
               "ImportMovCobrat, ImportMovPagat, RetencioCed, RetencioCedCobrada, "
               "RetencioCedPagada, RetencioRea, RetencioReaCobrada, RetencioReaPagada) "
               "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               valors);
}

void creaLiniaApunt(Connexio& c, const Apunt& a, const LiniaApunt& l)
{
    ExecutaSQL(c,
               "INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, "
               "PagamentCobrament, TipusCia, CodiCia, Verificat, ImpOriginal, ImpDiferencia, "
               "RetDiferencia) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
               {a.banc, a.numero, l.idMED, l.pagamentCobrament, a.tipusCia, a.codiCia,
                l.impOriginal, l.impDiferencia, l.retDiferencia});
}
