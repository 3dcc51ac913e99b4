/*
 * Sets up a session on a fresh database and saves movements through it without a window. A test
 * adds placement lines and sub-agents to the one contract, changes what it needs in `entrada()`,
 * passes it to `grava()`, and then reads the result with `compta()` or `imports()`. A failed
 * set-up or row set is kept in `error`, so `ok()` should be checked before going on.
 */
#include "ProvaGravacio.h"

#include "foundation/Historic.h"
#include "foundation/SessioDialegs.h"

#include <QSqlQuery>

ProvaGravacio::ProvaGravacio()
{
    // This comes first because `c()` goes through the session: the history and every insert below
    // need its connection in place.
    sessio.ConnexioBD = db.altra();
    sessio.CodiUsuariActual = "PERE";
    sessio.AccessosPerfil = QString(13, 'E');
    CarregaHistoricProva(sessio);
    // Each later insert runs only if the one before succeeded, so `error` tells the first failure
    // and not one that follows from it.
    Result<> fet = c().escriu(
        "INSERT INTO CapcaComu (Codi, Tipus, TeSubAgents) VALUES (?, 'FQS', 0)", {Contracte});
    if (fet)
        fet = c().escriu("INSERT INTO TipusMovimentsEconomics (CodiTipus, Descripcio, Corretatge,"
                         " CanviSigne, EsLiquida, TipusBorder, TipusComunicacio, TipusAcumulacio)"
                         " VALUES ('PR', 'Prima', -1, 0, -1, 'P', 'P', 'P')");
    if (fet)
        fet = c().escriu("INSERT INTO SubAgents (CodiSubAgent, NomSubAgent, NomBreu) VALUES"
                         " (1, 'Agente Uno', 'UNO'), (2, 'Agente Dos', 'DOS')");
    if (!fet) error = fet.failure().message();
}

bool ProvaGravacio::afegeixLinia(const Linia& l)
{
    return c()
        .escriu(
            "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, NomReasseguradora,"
            " NomDovrel, Percentatge, ComisioCedent, ComisioDovrelCedent, ComisioReasseguradora,"
            " ComisioDovrel, TeSubAgents) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Contracte, l.reasseguradora, l.dovrel, "Rea " + l.reasseguradora, "Bro " + l.dovrel,
             l.percentatge, l.comisioCedent, l.comisioDovrelCedent, l.comisioReasseguradora,
             l.comisioDovrel, l.teSubAgents ? -1 : 0})
        .ok();
}

// With both codes empty the sub-agent belongs to the contract; with either given, to that
// placement line. The row alone does not raise the TeSubAgents flag: that is set by
// `marcaSubAgentsContracte()` for the contract and by `Linia::teSubAgents` for a line.
bool ProvaGravacio::afegeixSubAgent(int codi, const QVariant& tipus, double percent,
                                    const QString& reasseguradora, const QString& dovrel)
{
    const QString nom = codi == 1 ? "Agente Uno" : "Agente Dos";
    if (reasseguradora.isEmpty() && dovrel.isEmpty())
        return c()
            .escriu("INSERT INTO SubAgentsComu (Codi, CodiSubAgent, NomSubAgent,"
                    " TipusComisio, PercentComisio) VALUES (?, ?, ?, ?, ?)",
                    {Contracte, codi, nom, tipus, percent})
            .ok();
    return c()
        .escriu("INSERT INTO SubAgentsColocacio (Codi, CodiReasseguradora, CodiDovrel,"
                " CodiSubAgent, NomSubAgent, TipusComisio, PercentComisio)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {Contracte, reasseguradora, dovrel, codi, nom, tipus, percent})
        .ok();
}

bool ProvaGravacio::marcaSubAgentsContracte()
{
    return c().escriu("UPDATE CapcaComu SET TeSubAgents = -1 WHERE Codi = ?", {Contracte}).ok();
}

RowSet& ProvaGravacio::moviments()
{
    // Opened on first use and then shared by every save of the fixture, as an editor's opener
    // would share it. A failed opening is noted in `error`, and the same row set is still returned
    // on later calls without another try.
    if (!moviments_) {
        moviments_ = std::make_unique<RowSet>(
            c(), "SELECT * FROM MovimentsEconomics WHERE Codi = ? ORDER BY NumMoviment",
            QVariantList{Contracte});
        if (!moviments_->obre()) error = moviments_->error();
    }
    return *moviments_;
}

EntradaMoviment ProvaGravacio::entrada()
{
    // The values are texts as typed in the boxes, with day first, a point for thousands and a
    // decimal comma; "__/__/____" is the mask of a date left empty.
    EntradaMoviment e;
    e.DataInicial = "01/01/2024";
    e.DataFinal = "31/12/2024";
    e.DataValidacio = "15/01/2024";
    e.Tipus = "PR";
    e.Corretatge = true;
    e.EsLiquida = true;
    e.CanviSigne = false;
    e.TipusBorder = "P";
    e.TipusComunicacio = "P";
    e.ImportTotal = "1.000,00 €";
    e.ImportTotalSuma = true;
    e.TipusAcumulacio = "P";
    e.SumaAssegurada = "50.000,00";
    e.SumaAsseguradaSuma = true;
    e.FormaPagament = "Único";
    e.ImportCarrecContracte = "1.000,00";
    e.Concepte = "Prima";
    e.DataSinistre = "__/__/____";
    e.DataVencimentPagament = "31/01/2024";
    return e;
}

// As the editor saves: the right, the checks told, then the save.
EstatMoviment ProvaGravacio::grava(const EntradaMoviment& e, int tipusTreball, double colocat)
{
    GravacioMoviment g(sessio, moviments(), {tipusTreball, Contracte, "00001", "00002", colocat},
                       dialegs.asks());
    // Both refusals leave through `senseDesar()` before `g.grava` is reached: first a missing
    // right, then values that do not pass, whose reasons are each shown as an error of their own.
    if (!ComprovaEscriure(sessio, Area::Gestio)) return g.senseDesar();
    const Result<ValorsMoviment> v = ComprovaMoviment(c(), e, !g.completa());
    if (!v) {
        for (const QString& refus : v.failure().linies())
            dialegs.error(refus);
        return g.senseDesar();
    }
    const EstatMoviment estat = g.grava(*v);
    dialegs.mostra(estat.avisos);
    return estat;
}

qint64 ProvaGravacio::compta(const QString& sqlCount, const QVariantList& valors)
{
    return ValorProva(c(), sqlCount, valors).toLongLong();
}

QString ProvaGravacio::imports(int numMoviment)
{
    QSqlQuery q =
        ConsultaProva(c(),
                      "SELECT CodiReasseguradora, ImportMov FROM MovimentsEconomicsDesglos"
                      " WHERE Codi = ? AND NumMoviment = ? ORDER BY CodiReasseguradora",
                      {Contracte, numMoviment});
    QStringList out;
    // Rows of 500 for R1 and 250 for R2 read "R1=500,00 R2=250,00"; a movement without breakdown
    // gives an empty text. ImportMov must hold an amount, as the conversion is dereferenced
    // directly.
    while (q.next())
        out << q.value(0).toString() + "=" + Import::deValor(q.value(1))->text();
    return out.join(' ');
}
