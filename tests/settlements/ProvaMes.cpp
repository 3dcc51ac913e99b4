/*
 * Plays an office's month against the database. Contracts and movements are inserted directly,
 * while bordereaux and settlements get only an open header here and are then filled, verified and
 * finalised through the program's own functions. Contracts come first, then their movements, then
 * whatever gathers them; a sub-agent's settlement comes after the cedent side's. Each step checks
 * its result with QtTest macros, and a failure inside a nested helper does not stop the function
 * that called it.
 */
#include "ProvaMes.h"

#include "bordereaux/CanviLinies.h"
#include "bordereaux/FinalitzacioBorder.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Import.h"
#include "foundation/FiltreSeleccio.h"
#include "platform/office/XlsxWorkbook.h"
#include "settlements/FinalitzacioLiquidacio.h"
#include "settlements/LiniesLiquidacio.h"
#include "settlements/LiniesSubAgent.h"
#include "settlements/RecollidaLiquidacio.h"
#include "settlements/RecollidaSubAgent.h"

#include <QSqlQuery>
#include <QTest>

namespace {

Import importMes(double euros)
{
    // An amount that cannot be converted becomes the largest one instead of zero, so it shows up
    // in the results.
    return Import::deDouble(euros).value_or(Import::maxim());
}

QString textMes(const QDate& data)
{
    // The filter takes its dates as text with the day first: 31 January 2024 becomes 31/01/2024.
    return data.toString("dd/MM/yyyy");
}

// The breakdown rows of the lines that `sql` reads (its first column).
QVariantList idMEDsMes(ProvaSessio& p, const QString& sql, const QVariantList& valors)
{
    QVariantList ids;
    for (QSqlQuery q = ConsultaProva(p.c(), sql, valors); q.next();)
        ids << q.value(0);
    return ids;
}

// The sum of each column `sql` reads, over its rows.
QList<Import> sumesMes(ProvaSessio& p, const QString& sql, const QVariantList& valors, int columnes)
{
    QList<Import> sumes(columnes);
    // The columns are added by position, so the query must select at least as many as asked for. A
    // value that cannot be read counts as the largest amount and spoils the sum visibly.
    for (QSqlQuery q = ConsultaProva(p.c(), sql, valors); q.next();)
        for (int i = 0; i < columnes; ++i)
            sumes[i] += Import::deValor(q.value(i)).value_or(Import::maxim());
    return sumes;
}

// An open settlement header, its account made "Caja" when missing.
void obreApuntMes(ProvaSessio& p, const LiquidacioRecollida& a, const QDate& data)
{
    // The account has to exist before the header, whose bank name is looked up in it.
    if (p.compta("SELECT count(*) FROM Bancs WHERE Codi = ?", {a.CodiBanc}) == 0)
        p.executa("INSERT INTO Bancs (Codi, Nom) VALUES (?, 'Caja')", {a.CodiBanc});
    // The company's name is its kind followed by its code, such as C00001. The entry starts open,
    // since only the finalising step may close it.
    p.executa("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, NomBanc, TipusCia, "
              "CodiCia, NomCia, TipusLiquidacio, Finalitzat) VALUES (?, ?, ?, "
              "(SELECT Nom FROM Bancs WHERE Codi = ?), ?, ?, ?, ?, 0)",
              {a.CodiBanc, a.NumApunt, data, a.CodiBanc, a.TipusCia, a.CodiCia,
               a.TipusCia + a.CodiCia, a.TipusLiquidacio});
}

void verificaMes(ProvaSessio& p, const LiniesCapcalera& linies, const QVariantList& idMEDs)
{
    // With no lines the verification would have nothing to fail on, so an empty gathering is
    // refused first.
    QVERIFY(!idMEDs.isEmpty());
    // The call can succeed and still list lines it could not verify; both must be ruled out.
    const Result<QList<LiniaFallida>> verificades = VerificaLinies(p.sessio, linies, idMEDs);
    QVERIFY(verificades && verificades->isEmpty());
}

void comprovaFeta(const Result<FinalitzacioLiquidacio>& feta)
{
    QVERIFY2(feta, qPrintable(feta ? QString() : feta.failure().message()));
    // A call that worked may still have declined to finalise, and then its own message is
    // reported.
    QVERIFY2(feta->estat == FinalitzacioLiquidacio::Feta, qPrintable(feta->missatge));
}

} // namespace

void creaContracteMes(Connexio& c, const ContracteMes& k)
{
    ExecutaSQL(c,
               "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent, CodiDovrel, CodiAny, "
               "Assegurat) VALUES (?, ?, ?, ?, ?, 2024, 'Asegurado SA')",
               {k.codi, k.codi.right(3), k.ram, k.cedent, k.productor});
    // The contract's two commissions are repeated on each placement line; only reinsurer,
    // intermediary and share differ.
    for (const ColocacioMes& l : k.colocacio)
        ExecutaSQL(c,
                   "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge, "
                   "ComisioReasseguradora, ComisioCedent) VALUES (?, ?, ?, ?, ?, ?)",
                   {k.codi, l.reasseguradora, l.dovrel, l.percentatge, k.comissioReasseguradora,
                    k.comissioCedent});
    // Sub-agent 0 means none, and percentSubAgent is then ignored.
    if (k.subAgent)
        ExecutaSQL(c,
                   "INSERT INTO SubAgentsComu (Codi, CodiSubAgent, TipusComisio, PercentComisio) "
                   "VALUES (?, ?, 0, ?)",
                   {k.codi, k.subAgent, k.percentSubAgent});
}

void creaMovimentMes(Connexio& c, const ContracteMes& k, const MovimentMes& m)
{
    const bool primes = m.tipusBorder == "P";
    // The total is stored as given; the direction of the money lies only in CanviSigne, -1 or 0.
    // The period ends 20 days after its start, so 10 January runs to 30 January.
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, CodiDovrel, "
               "TipusBorder, CanviSigne, Anulat, EsLiquida, TipusLiquidacio, ComisioSubAgent, "
               "DataInicial, DataFinal, ImportTotal, Concepte, Referencia) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, 0, -1, ?, ?, ?, ?, ?, ?, ?)",
               {k.codi, m.id, m.id, k.cedent, k.productor, m.tipusBorder, m.canviSigne ? -1 : 0,
                m.tipusLiquidacio, k.subAgent ? -1 : 0, m.inici, m.inici.addDays(20),
                importMes(m.total).variant(), primes ? "Prima" : "Siniestro",
                QString("POL-%1").arg(m.id)});
    int linia = 0;
    for (const ColocacioMes& l : k.colocacio) {
        // Each share is rounded to the cent on its own, so the shares can miss the total: 100.01
        // split 50/50 gives two equal amounts that cannot add up to it.
        const Import part = importMes(m.total).perPercentatge(l.percentatge, Arrodoniment::Centim);
        // Commissions are taken on the rounded share, and only for premiums. A share of 600 at 20
        // % and 25 % gives 120 for the cedent and 150 for the reinsurer; a claim or reserve gives
        // zero for both.
        const auto comissio = [&](double pct) {
            return primes ? part.perPercentatge(pct, Arrodoniment::Centim) : Import();
        };
        // Movement 3 gets breakdown rows 31, 32 and so on. An eleventh placement line would take
        // 41, the first row of movement 4, so contracts must stay below that.
        ExecutaSQL(c,
                   "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
                   "CodiReasseguradora, CodiDovrel, ImportMov, RetencioCed, RetencioRea) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {10 * m.id + ++linia, k.codi, m.id, l.reasseguradora, l.dovrel, part.variant(),
                    comissio(k.comissioCedent).variant(),
                    comissio(k.comissioReasseguradora).variant()});
    }
}

void fesBorderMes(ProvaSessio& p, const BorderMes& b)
{
    // The header is saved modifiable and not finalised, with its lines still to be gathered.
    p.executa("INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
              "TipusBorder, Tipus, CodiRam, ClausulaPagament, Modificable, Finalitzat) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 0)",
              {b.id, b.cedent, b.productor, b.codi, b.data, b.tipusBorder, b.tipus, b.ram});
    FiltreSeleccio f;
    // Only the final date is set, to the bordereau's own; the rest of the filter keeps its
    // defaults.
    f.FiltreDataFinal = textMes(b.data);
    const Result<RecollidaFeta> recollida =
        RecullLinies(p.sessio, {b.id, b.tipusBorder, b.tipus, b.ram, b.cedent, b.productor}, f);
    QVERIFY(recollida && recollida->fallides.isEmpty());
    verificaMes(p, LiniesBorder(b.id),
                idMEDsMes(p, "SELECT idMED FROM BordersMoviments WHERE idBorder = ?", {b.id}));
    const Result<Finalitzacio> feta = FinalitzaBorder(p.sessio, b.id);
    QVERIFY2(feta, qPrintable(feta ? QString() : feta.failure().message()));
    // Success of the call is not enough: the outcome itself must be Feta.
    QCOMPARE(*feta, Finalitzacio::Feta);
}

void fesLiquidacioMes(ProvaSessio& p, const LiquidacioMes& l)
{
    const LiquidacioRecollida apunt{l.banc, l.numero, l.tipusCia, l.codiCia, l.tipusLiquidacio};
    obreApuntMes(p, apunt, l.data);
    FiltreSeleccio f;
    f.FiltreCodiContracte = l.contracte;
    // With no movement named the loop runs once with 0, which leaves the movement filter open.
    // Otherwise each pass adds its lines to the same entry.
    for (int moviment : l.moviments.isEmpty() ? QList<int>{0} : l.moviments) {
        f.FiltreNumMoviment = moviment;
        const Result<RecollidaFeta> recollida = RecullLiniesLiquidacio(p.sessio, apunt, f);
        // Each pass must save at least one line, so a movement with nothing to settle fails here
        // and not later in the totals.
        QVERIFY(recollida && recollida->desades > 0 && recollida->fallides.isEmpty());
    }
    const QString linies = "FROM MovimentsFinancersDetall WHERE CodiBanc = ? AND NumApunt = ?";
    const QVariantList clau{l.banc, l.numero};
    const QVariantList idMEDs = idMEDsMes(p, "SELECT idMED " + linies, clau);
    // Partial receipts are entered before verifying and before the sums are read, so the totals
    // match what was received. A pending 600 with a part of 0.5 becomes 300.
    if (l.part != 1)
        for (const QVariant& idMED : idMEDs) {
            const Import pendent =
                Import::deValor(p.valor("SELECT ImpPendent " + linies + " AND idMED = ?",
                                        clau + QVariantList{idMED}))
                    .value_or(Import());
            QVERIFY(CanviaRebut(p.sessio, LiniesApunt(l.banc, l.numero), idMED,
                                *TaulaLiquidacions().rebut(20),
                                importMes(pendent.aDouble() * l.part)));
        }
    verificaMes(p, LiniesApunt(l.banc, l.numero), idMEDs);
    const QList<Import> sumes =
        sumesMes(p, "SELECT Import, Retencio, Corretatge " + linies, clau, 3);
    // The sums are passed in the order amount, retention, brokerage, together with the settlement
    // type.
    Registres reals = RegistresDeSumes(sumes[0], sumes[1], sumes[2], l.tipusLiquidacio);
    // The excess goes on the total alone, leaving the retention and brokerage sums as they are: an
    // excess of 5 makes the typed total 5 more than the lines give.
    reals.total += importMes(l.exces);
    comprovaFeta(FinalitzaLiquidacio(p.sessio, {l.banc, l.numero, l.tipusLiquidacio, reals, {}}));
}

void fesLiquidacioSubAgentMes(ProvaSessio& p, int numero, const QDate& data, int subAgent,
                              const QString& contracte)
{
    // Sub-agents use the kind S with their plain number as company code, on account 1 and
    // settlement type 0.
    obreApuntMes(p, {1, numero, "S", QString::number(subAgent), 0}, data);
    FiltreSeleccio f;
    f.FiltreCostatCedent = true;
    f.FiltreCodiContracte = contracte;
    const Result<RecollidaFeta> recollida =
        RecullLiniesSubAgent(p.sessio, {1, numero, subAgent}, f);
    QVERIFY(recollida && recollida->desades > 0 && recollida->fallides.isEmpty());
    const QString linies =
        "FROM MovimentsFinancersDetallSubAgent WHERE CodiBanc = 1 AND NumApunt = ?";
    verificaMes(p, LiniesSubAgent(1, numero, subAgent),
                idMEDsMes(p, "SELECT idMED " + linies, {numero}));
    const QList<Import> sumes = sumesMes(p, "SELECT Comissio, ImportIRPF " + linies, {numero}, 2);
    // The amount to settle is commission less IRPF: 60 with 9 withheld closes at 51.
    comprovaFeta(FinalitzaLiquidacioSubAgent(p.sessio, 1, numero, sumes[0] - sumes[1]));
}

QString SaldoAgrupatMes(const QString& cami)
{
    XlsxWorkbook llibre;
    // The failure text takes the place of the balance, so a comparison in the test shows why the
    // workbook could not be read.
    if (const Result<> obert = llibre.open(cami); !obert) return obert.failure().text();
    const XlsxSheet& full = *llibre.sheet(0).value();
    double saldo = 0;
    // The balance is the sum of column 18 over rows 21 to 57, both included; the name comes from
    // row 10, column 2. Amounts of 100 and -40.5 give the name followed by 59.50. A change in the
    // template's layout must be matched here.
    for (int fila = 21; fila <= 57; ++fila)
        saldo += full.value({fila, 18}).toDouble();
    return full.value({10, 2}).toString() + ": " + QString::number(saldo, 'f', 2);
}
