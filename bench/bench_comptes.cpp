// The accounts window's panels on the synthetic office: the finalised entries
// of the account that has most, and the breakdown with its sums of the entry
// that has most lines, read again into the window's row sets, beside the
// same statements read forward-only through Qt; at the standard office and
// at ten times its size.
#include "BaseDadesBench.h"
#include "Terra.h"
#include "accounts/ConsultesApunts.h"
#include "accounts/FitxaBancs.h"
#include "db/RowSet.h"

#include <QSqlQuery>

namespace {

// The account with most finalised entries.
qint64 compteMesGran(Connexio& c)
{
    return LlegeixBench(c, "Select CodiBanc From MovimentsFinancers Where Finalitzat <> 0 "
                           "Group By CodiBanc Order By Count(*) Desc, CodiBanc")
        .toLongLong();
}

// The finalised entry with most lines.
ClauApunt apuntMesGran(Connexio& c)
{
    const std::optional<QSqlRecord> fila = Necessari(c.primera(
        "Select L.CodiBanc, L.NumApunt From MovimentsFinancersDetall L "
        "Inner Join MovimentsFinancers M On M.CodiBanc = L.CodiBanc And M.NumApunt = L.NumApunt "
        "Where M.Finalitzat <> 0 Group By L.CodiBanc, L.NumApunt "
        "Order By Count(*) Desc, L.CodiBanc, L.NumApunt"));
    if (!fila) return {};
    return {fila->value(0).toLongLong(), fila->value(1).toLongLong()};
}

bool llegeixTotes(Connexio& c, const QList<Sentencia>& sentencies, qint64& files, QString& error)
{
    files = 0;
    for (const Sentencia& s : sentencies) {
        qint64 llegides = 0;
        if (!LlegeixEndavant(c, s, llegides, error)) return false;
        files += llegides;
    }
    return true;
}

bool rellegeix(std::initializer_list<RowSet*> rowSets, qint64& files, QString& error)
{
    files = 0;
    for (RowSet* rs : rowSets) {
        if (!rs->requery()) {
            error = rs->error();
            return false;
        }
        files += rs->recordCount();
    }
    return true;
}

// Each iteration reads the row sets again, then the floor reads the
// statements they hold.
void compara(benchmark::State& state, BaseDadesBench& base, std::initializer_list<RowSet*> rowSets,
             const QList<Sentencia>& sentencies)
{
    Terra terra(state);
    qint64 carregades = 0, llegides = 0;
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) { return rellegeix(rowSets, carregades, e); }) &&
                        terra.terra([&](QString& e) {
                            return llegeixTotes(base.connexio(), sentencies, llegides, e);
                        });
        if (!ok) return;
    }
    if (carregades != llegides) state.SkipWithError("the floor read other rows");
    terra.informa(carregades, 2);
}

// The entries panel of the account with most finalised entries, newest first.
void BM_MovimentsCompte(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escalaVegades(int(state.range(0))));
    DOVREL_BENCH_REQUIRE(base, state);
    const qint64 banc = compteMesGran(base.connexio());
    FitxaBancs fitxa(base.connexio());
    if (const Result<> r = fitxa.llegeixMoviments(banc, 0); !r) {
        state.SkipWithError(qPrintable(r.failure().message()));
        return;
    }
    compara(state, base, {&fitxa.moviments()}, {ConsultaApunts(banc, 0)});
}

// The breakdown and its sums of the finalised entry with most lines.
void BM_DesglosApunt(benchmark::State& state)
{
    BaseDadesBench base(BaseDadesBench::escalaVegades(int(state.range(0))));
    DOVREL_BENCH_REQUIRE(base, state);
    Connexio& c = base.connexio();
    const ClauApunt apunt = apuntMesGran(c);
    FitxaBancs fitxa(c);
    fitxa.mostraDesglos(true);
    Result<> llegit = fitxa.llegeixMoviments(apunt.CodiBanc, 0);
    if (llegit && !fitxa.moviments().cerca(QString("NumApunt = %1").arg(apunt.NumApunt)))
        llegit = Failure(QString("the entry is not listed"));
    if (llegit) llegit = fitxa.segueixDesglos();
    if (!llegit) {
        state.SkipWithError(qPrintable(llegit.failure().message()));
        return;
    }
    const VariantDesglos v = fitxa.variant();
    compara(state, base, {&fitxa.desglos(), &fitxa.sumes()},
            {ConsultaDesglos(c.dialecte(), v, apunt.CodiBanc, apunt.NumApunt, 0),
             ConsultaSumes(c.dialecte(), v, apunt.CodiBanc, apunt.NumApunt)});
}

} // namespace

BENCHMARK(BM_MovimentsCompte)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_DesglosApunt)
    ->Apply(CasosX1X10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
