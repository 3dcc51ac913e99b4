#include "ProvaMesTraspas.h"

#include "BaseDadesProva.h"
#include "ImportProva.h"
#include "bordereaux/CanviLinies.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "db/Dialecte.h"
#include "foundation/FiltreSeleccio.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/RecollidaLiquidacio.h"
#include "settlements/RecollidaSubAgent.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Every movement in every status, of any contract type.
FiltreSeleccio filtreTraspas()
{
    FiltreSeleccio f;
    f.FiltreTipusContracte = TotsElsTipus;
    f.FiltreEstatDesde = f.FiltreEstatContrariDesde = "Anulat";
    f.FiltreEstatFins = f.FiltreEstatContrariFins = "Liquidat";
    return f;
}

// The breakdown rows of the lines `sql` reads, all verified.
void verificaTraspas(ProvaTraspas& p, const LiniesCapcalera& linies, const QString& sql)
{
    QVariantList ids;
    for (QSqlQuery q = ConsultaProva(p.c(), sql, linies.clau); q.next();)
        ids << q.value(0);
    QVERIFY(!ids.isEmpty());
    const Result<QList<LiniaFallida>> fallides = VerificaLinies(p.sessio, linies, ids);
    QVERIFY2(fallides && fallides->isEmpty(), "lines not verified");
}

// The sum of `expr` over the rows of `taula` that the condition lets
// through, as an amount.
Import sumaTraspas(ProvaTraspas& p, const QString& expr, const QString& taula,
                   const QString& condicio = "1 = 1", const QVariantList& valors = {})
{
    const Result<Import> suma = LlegeixImport(ValorProva(
        p.c(),
        "SELECT " + p.c().dialecte().SumaImports(expr) + " FROM " + taula + " WHERE " + condicio,
        valors));
    if (!suma) qFatal("%s", qPrintable(suma.failure().message()));
    return *suma;
}

// The sums of the entry's received amounts.
Registres sumesTraspas(ProvaTraspas& p, const Apunt& a)
{
    const auto suma = [&](const char* camp) {
        return sumaTraspas(p, camp, "MovimentsFinancersDetall", "CodiBanc = ? AND NumApunt = ?",
                           {a.banc, a.numero});
    };
    return RegistresDeSumes(suma("Import"), suma("Retencio"), suma("Corretatge"),
                            a.tipusLiquidacio);
}

// The sub-agent 7's settlement 1/1 of what it earned on the finalised
// settlements, paid as the net of its lines.
void liquidaSubAgentTraspas(ProvaTraspas& p)
{
    creaApunt(p.c(), Apunt{1, 1, "S", "7"});
    FiltreSeleccio f = filtreTraspas();
    f.FiltreCostatCedent = true;
    QVERIFY(RecullLiniesSubAgent(p.sessio, {1, 1, 7}, f));
    verificaTraspas(p, LiniesSubAgent(1, 1, 7),
                    "SELECT idMED FROM MovimentsFinancersDetallSubAgent "
                    "WHERE CodiBanc = ? AND NumApunt = ? AND CodiSubAgent = ?");
    const Import net = sumaTraspas(p, "Comissio - ImportIRPF", "MovimentsFinancersDetallSubAgent");
    const Result<FinalitzacioLiquidacio> feta = FinalitzaLiquidacioSubAgent(p.sessio, 1, 1, net);
    QVERIFY(feta && feta->estat == FinalitzacioLiquidacio::Feta);
}

} // namespace

void creaMovimentTraspas(Connexio& c, const MovimentTraspas& m)
{
    if (EnterProva(c, "SELECT count(*) FROM CapcaComu WHERE Codi = ?", {Contracte}) == 0)
        creaContractes(c);
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "TipusBorder, CanviSigne, Anulat, EsLiquida, TipusLiquidacio, ComisioSubAgent, "
               "DataInicial, ImportTotal, Concepte) "
               "VALUES (?, ?, ?, '00001', ' ', ?, ?, 0, -1, ?, -1, '2024-05-02', ?, 'Mes')",
               {Contracte, m.num, m.num, m.tipusBorder, m.canviSigne ? -1 : 0, m.tipusLiquidacio,
                m.import});
    for (const auto& [fila, reasseguradora, part] :
         {std::tuple{1, "00003", 0.6}, std::tuple{2, "00006", 0.4}})
        ExecutaSQL(c,
                   "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
                   "CodiReasseguradora, NomReasseguradora, CodiDovrel, ImportMov, RetencioCed, "
                   "RetencioRea) VALUES (?, ?, ?, ?, 'REASEG', ' ', ?, ?, ?)",
                   {m.num * 10 + fila, Contracte, m.num, reasseguradora, m.import * part,
                    m.retencioCed * part, m.retencioRea * part});
}

void tancaBorderTraspas(ProvaTraspas& p, int id, const QString& tipusBorder)
{
    creaBorder(p.c(), {id, QString("B%1").arg(id), QDate(2024, 5, 10)});
    p.executa("UPDATE Borders SET TipusBorder = ? WHERE idBorder = ?", {tipusBorder, id});
    QVERIFY(RecullLinies(p.sessio, {id, tipusBorder, "FQS", "INC", "00001", ""}, FiltreSeleccio()));
    verificaTraspas(p, LiniesBorder(id), "SELECT idMED FROM BordersMoviments WHERE idBorder = ?");
    const Result<Finalitzacio> feta = FinalitzaBorder(p.sessio, id);
    QVERIFY(feta && *feta == Finalitzacio::Feta);
}

void liquidaTraspas(ProvaTraspas& p, const Apunt& a, const QList<int>& moviments, Import exces)
{
    creaApunt(p.c(), a);
    FiltreSeleccio f = filtreTraspas();
    if (!moviments.isEmpty()) f.FiltreCodiContracte = Contracte;
    for (int num : moviments.isEmpty() ? QList<int>{0} : moviments) {
        f.FiltreNumMoviment = num;
        QVERIFY(RecullLiniesLiquidacio(
            p.sessio, {a.banc, a.numero, a.tipusCia, a.codiCia, a.tipusLiquidacio}, f));
    }
    verificaTraspas(
        p, LiniesApunt(a.banc, a.numero),
        "SELECT idMED FROM MovimentsFinancersDetall WHERE CodiBanc = ? AND NumApunt = ?");
    Registres reals = sumesTraspas(p, a);
    reals.total += exces;
    const Result<FinalitzacioLiquidacio> feta =
        FinalitzaLiquidacio(p.sessio, {a.banc, a.numero, a.tipusLiquidacio, reals, {}});
    QVERIFY2(feta && feta->estat == FinalitzacioLiquidacio::Feta,
             qPrintable(feta ? feta->missatge : feta.failure().message()));
}

void creaMesTraspas(ProvaTraspas& p)
{
    creaMovimentTraspas(p.c(), {1});
    creaMovimentTraspas(p.c(), {2, "P", true, 0, 1000, 250, 300});
    creaMovimentTraspas(p.c(), {3, "S", true, 0, 1500, 0, 0});
    p.executa("UPDATE SubAgents SET IRPF = 15 WHERE CodiSubAgent = 7");
    p.executa("INSERT INTO SubAgentsComu (Codi, CodiSubAgent, TipusComisio, PercentComisio) "
              "VALUES (?, 7, 0, 10)",
              {Contracte});
    tancaBorderTraspas(p, 1, "P");
    tancaBorderTraspas(p, 2, "S");
    liquidaTraspas(p, {2, 1, "C", "00001"}, {}, imp("10"));
    liquidaTraspas(p, {2, 2, "R", "00003"}, {1, 2});
    liquidaTraspas(p, {2, 3, "R", "00006"}, {1, 2});
    liquidaTraspas(p, {2, 4, "R", "00003"}, {3});
    liquidaTraspas(p, {2, 5, "R", "00006"}, {3});
    p.executa("UPDATE MovimentsFinancers SET DataApunt = '2024-06-05' WHERE NumApunt = 5");
    liquidaSubAgentTraspas(p);
}
