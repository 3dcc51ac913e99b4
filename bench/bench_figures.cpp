// The contract window's figures on a copy of the synthetic office: the totals
// of a contract of five thousand movements and the summary of a placement of
// fifty lines, each added to the office as one more contract.
#include "BaseDadesBench.h"
#include "contracts/ResumColocacio.h"
#include "contracts/TotalsContracte.h"
#include "db/InsercioMassiva.h"

namespace {

const QString Codi = "BENCH-FIGURES";
constexpr int Moviments = 5000;
constexpr int Linies = 50;

// Premiums, claims and reserves in turn, every tenth flowing back and every
// fiftieth cancelled; numbered above the office's own.
Result<> afegeixMoviments(Connexio& c)
{
    const qint64 primer =
        LlegeixBench(c, "SELECT COALESCE(MAX(idMEC), 0) + 1 FROM MovimentsEconomics").toLongLong();
    InsercioMassiva ins(c, "MovimentsEconomics",
                        {"Codi", "NumMoviment", "idMEC", "TipusAcumulacio", "ImportTotal",
                         "ImportTotalSuma", "SumaAssegurada", "SumaAsseguradaSuma", "CanviSigne",
                         "Anulat"});
    static const char* const tipus[] = {"P", "S", "R"};
    for (int i = 1; i <= Moviments; ++i) {
        const Import import = Import::deCentims(100000 + i * 37);
        if (Result<> fet =
                ins.afegeix({Codi, i, primer + i, tipus[i % 3], import.variant(), 1,
                             import.variant(), i % 2, int(i % 10 == 0), int(i % 50 == 0)});
            !fet)
            return fet;
    }
    return ins.buida();
}

Result<> afegeixLinies(Connexio& c)
{
    InsercioMassiva ins(c, "ColocacioComu",
                        {"Codi", "CodiReasseguradora", "Percentatge", "ComisioReasseguradora",
                         "ComisioDovrel", "ComisioCedent", "NomReasseguradora"});
    for (int i = 1; i <= Linies; ++i)
        if (Result<> fet = ins.afegeix({Codi, QString::number(i).rightJustified(5, '0'),
                                        2.0 - i * 0.01, 12.5, i % 2 ? QVariant(1.5) : QVariant(),
                                        2.25, "REASEGURADORA " + QString::number(i)});
            !fet)
            return fet;
    return ins.buida();
}

// A copy of the office with the contract added; an error on the state when
// it cannot be had.
std::unique_ptr<BaseDadesBench> oficina(benchmark::State& state)
{
    auto base =
        std::make_unique<BaseDadesBench>(BaseDadesBench::escala({}), BaseDadesBench::Acces::Copia);
    if (!base->ok()) {
        state.SkipWithError(qPrintable(base->error()));
        return nullptr;
    }
    Connexio& c = base->connexio();
    const Result<> afegit = EnTransaccio(c, [&] {
        Result<> fet = c.escriu("INSERT INTO CapcaComu (Codi, Tipus) VALUES (?, 'FQS')", {Codi});
        if (fet) fet = afegeixMoviments(c);
        if (fet) fet = afegeixLinies(c);
        return fet;
    });
    if (!afegit) {
        state.SkipWithError(
            qPrintable("the contract cannot be added: " + afegit.failure().message()));
        return nullptr;
    }
    return base;
}

void BM_RecalculaTotals(benchmark::State& state)
{
    const std::unique_ptr<BaseDadesBench> base = oficina(state);
    if (!base) return;
    for (auto _ : state) {
        const Result<TotalsContracte> t = RecalculaTotals(base->connexio(), Codi);
        if (!t) return state.SkipWithError(qPrintable(t.failure().message()));
        benchmark::DoNotOptimize(t->DiferenciaPSR);
    }
    comptaFiles(state, Moviments);
}

void BM_CalculaResumColocacio(benchmark::State& state)
{
    const std::unique_ptr<BaseDadesBench> base = oficina(state);
    if (!base) return;
    const Import prima = Import::deCentims(12345678);
    for (auto _ : state) {
        const Result<ResumColocacio> r = CalculaResumColocacio(base->connexio(), Codi, 100, prima);
        if (!r) return state.SkipWithError(qPrintable(r.failure().message()));
        benchmark::DoNotOptimize(r->ImportCorretatge);
    }
    comptaFiles(state, Linies);
}

} // namespace

BENCHMARK(BM_RecalculaTotals)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalculaResumColocacio)->Unit(benchmark::kMillisecond)->UseRealTime();
