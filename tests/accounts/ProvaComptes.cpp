/*
 * Builds the database rows the accounts tests run on and stands in for the accounting server.
 * ProvaTraspas prepares a session with ledger accounts, and the creating functions add bordereaux,
 * shares and entry lines to it, a contract before its movement and breakdown. An entry line names
 * its entry by bank and number without creating it. The fake connections share one
 * ServidorComptable, which sets their failures and keeps their tally, while Resum and Segells turn
 * results into text a test can compare whole.
 */
#include "ProvaComptes.h"

#include "BaseDadesProva.h"
#include "accounts/TraspasComptable.h"
#include "foundation/Registres.h"

#include <QSqlQuery>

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
    // ProvaTraspas has already inserted the sub-agent 7 with its ledger account; the count keeps
    // that row and lets several lines be added in one session.
    if (EnterProva(c, "SELECT count(*) FROM SubAgents WHERE CodiSubAgent = 7") == 0)
        ExecutaSQL(c, "INSERT INTO SubAgents (CodiSubAgent, NomBreu) VALUES (7, 'SUBAGENTE')");
    // Zero-padded to seven digits: 201 gives MAD-01/0000201/24/01-FQS. creaParticipacio derives
    // the same code, so the two must not share an idMED in one session.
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

// Answers from the server's flags without any database. It holds the server by reference, so the
// server must outlive it.
class ComptabilitatFalsa : public ConnexioComptabilitat {
public:
    explicit ComptabilitatFalsa(ServidorComptable& s)
        : s_(s)
    {
    }
    Result<> obre(const DadesComptabilitat& d) override
    {
        // Recorded before the refusal, so a failed opening is remembered too.
        s_.obertures << d;
        if (s_.falla) return Failure("Servidor inaccesible", "08001");
        oberta_ = true;
        return {};
    }
    Result<> confirma() override
    {
        // Cleared even when the commit fails: a later desfa() then counts no rollback, and the
        // server shows neither outcome.
        oberta_ = false;
        if (s_.fallaConfirma) return Failure("Conexión perdida", "08S01");
        ++s_.confirmades;
        return {};
    }
    void desfa() override
    {
        // Counts one rollback per opening at most; without an open transaction the tally stays as
        // it is.
        if (oberta_) ++s_.desfetes;
        oberta_ = false;
    }

private:
    ServidorComptable& s_;
    bool oberta_ = false;
};

// Tests isNull, not isEmpty: QString() becomes Null, while "" and " " stay as text.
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
    // Follows the order of the placeholders in the insert below, where the movement number is a
    // literal 1; p.imports must supply exactly nine values for the rest.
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

FabricaComptabilitat FabricaFalsa(ServidorComptable& s)
{
    // Each call makes a new connection, and all of them report to the same captured server.
    return [&s] { return std::make_unique<ComptabilitatFalsa>(s); };
}

ProvaTraspas::ProvaTraspas(const QString& accessos)
    : ProvaLiquidacions(accessos)
{
    // Inserted before the codes are read, so that 00006 gets 43000006 and 70500006 like the
    // others.
    executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu, Pais) "
            "VALUES ('00006', 'R', 'Reaseguros Dos', 'REASEG2', 'España')");
    executa("INSERT INTO SubAgents (CodiSubAgent, NomBreu, CompteComptable) "
            "VALUES (7, 'SUBAGENTE', '41000007')");
    QSqlQuery q = ConsultaProva(c(), "SELECT CodiCompanyia FROM Companyies");
    QStringList codis;
    // Reads every code before the updates below change the table this query walks.
    while (q.next())
        codis << q.value(0).toString();
    for (const QString& codi : codis)
        executa("UPDATE Companyies SET CompteComptable = ?, CompteComptableCorretatge = ? "
                "WHERE CodiCompanyia = ?",
                {"430" + codi, "705" + codi, codi});
    for (int banc : {1, 2})
        executa("UPDATE Bancs SET CompteComptable = ? WHERE Codi = ?",
                {QString("5720000%1").arg(banc), banc});
}

void creaBorderTraspas(Connexio& c, const BorderTraspas& b)
{
    creaBorder(c, {b.id, "2024/3", b.data, 1, b.finalitzat});
    // An empty stamp is stored as Null, which Segells shows as "-".
    ExecutaSQL(c, "UPDATE Borders SET TipusBorder = ?, Traspassat = ? WHERE idBorder = ?",
               {b.tipusBorder, b.traspassat.isEmpty() ? QVariant() : QVariant(b.traspassat), b.id});
}

void creaLiniaBorderTraspas(Connexio& c, const LiniaBorderTraspas& l)
{
    creaLinia(c, l.idBorder, l.idMED, Contracte, l.reasseguradora);
    // Finds the row by idMED alone, so a line needs one of its own across all bordereaux. A
    // commission of 30 and a brokerage of 15 give the reinsurer 45; on a return, -6 and -3 give
    // -9.
    ExecutaSQL(c,
               "UPDATE BordersMoviments SET ImportBorder = ?, RetencioCedent = ?, "
               "RetencioReasseguradora = ? WHERE idMED = ?",
               {l.import, l.retencio, l.retencio + l.corretatge, l.idMED});
    ExecutaSQL(c, "UPDATE MovimentsEconomics SET CanviSigne = ? WHERE idMEC = ?",
               {l.canviSigne, l.idMED});
}

QStringList Resum(const QList<LiniaAssentament>& linies)
{
    QStringList resum;
    // An empty concept leaves a trailing blank, as in "+D 57200002 5260 ".
    for (const LiniaAssentament& l : linies)
        resum << QString(l.primera ? "+" : " ") + (l.deure ? "D " : "H ") + l.compte + ' ' +
                     l.import.textC() + ' ' + l.concepte;
    return resum;
}

QString Segells(Connexio& c)
{
    QStringList segells;
    // The number of key columns is also the index of the stamp after them: 1 yields "4=-", 2
    // yields "1/5=-".
    const auto llegeix = [&](const QString& sql, int claus) {
        for (QSqlQuery q = ConsultaProva(c, sql); q.next();) {
            const QString clau = claus == 1 ? q.value(0).toString()
                                            : q.value(0).toString() + '/' + q.value(1).toString();
            const QVariant segell = q.value(claus);
            segells << clau + '=' + (segell.isNull() ? QString("-") : segell.toString());
        }
    };
    llegeix("SELECT idBorder, Traspassat FROM Borders ORDER BY idBorder", 1);
    llegeix("SELECT CodiBanc, NumApunt, Traspassat FROM MovimentsFinancers "
            "ORDER BY CodiBanc, NumApunt",
            2);
    return segells.join(' ');
}
