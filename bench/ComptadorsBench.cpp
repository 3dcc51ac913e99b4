// Counter numbers taken by 1, 2 and 4 workstations at once from the same
// counter: each taker on a connection of its own, waiting for the others'
// locks. A connection opened for each number, as the program takes one, and
// one connection kept by each taker, as a bulk import could. And a block of a
// thousand numbers beside ten numbers taken one at a time, its floor: a save
// of many rows takes its numbers as a block. And the lowest risk number no
// contract uses, past 5,000 numbers in use, beside a plain counter's next
// number.
#include "BaseDadesBench.h"
#include "Terra.h"
#include "foundation/Comptadors.h"

#include <atomic>
#include <future>
#include <vector>

namespace {

constexpr int NumerosPerPresa = 100;

using Presa = Result<Numeracio> (*)(Connexio&, const Comptador&, const EsperaBloqueig&);

void prenNumeros(const ParametresConnexio& p, Presa presa, std::atomic<int>& errors)
{
    const auto c = Connexio::obre(p);
    for (int i = 0; c && i < NumerosPerPresa; ++i)
        if (!presa(*c.value(), comptadors::idMEC, {})) {
            ++errors;
            return;
        }
    if (!c) ++errors;
}

// A counter's step for Terra: false with the counter's reason.
bool numera(const Result<Numeracio>& n, QString& error)
{
    if (!n) error = n.failure().message();
    return n.ok();
}

void comptadors(benchmark::State& state, Presa presa)
{
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    const int connexions = int(state.range(0));
    std::atomic<int> errors = 0;
    for (auto _ : state) {
        std::vector<std::future<void>> preses;
        for (int i = 0; i < connexions; ++i)
            preses.push_back(std::async(std::launch::async, prenNumeros, base.parametres(), presa,
                                        std::ref(errors)));
        for (auto& p : preses)
            p.get();
        if (errors > 0) {
            state.SkipWithError("a counter handed out no number");
            break;
        }
    }
    state.counters["numeros/s"] =
        benchmark::Counter(double(connexions) * NumerosPerPresa * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_SeguentComptador(benchmark::State& state)
{
    comptadors(state, SeguentComptador);
}
void BM_SeguentComptadorA(benchmark::State& state)
{
    comptadors(state, SeguentComptadorA);
}

void BM_BlocComptador(benchmark::State& state)
{
    constexpr int Bloc = 1000;
    constexpr int Sols = 10;
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) {
            return numera(BlocComptador(base.connexio(), comptadors::idMEC, Bloc), e);
        }) && terra.terra([&](QString& e) {
            for (int i = 0; i < Sols; ++i)
                if (!numera(SeguentComptador(base.connexio(), comptadors::idMEC), e)) return false;
            return true;
        });
        if (!ok) break;
    }
    terra.informa(Bloc, 1.0);
}

// Risk numbers 1 to `quants` in use by contract headers.
bool ocupaRiscos(Connexio& c, int quants, QString& error)
{
    const Result<> ocupats = EnTransaccio(c, [&]() -> Result<> {
        for (int risc = 1; risc <= quants; ++risc)
            if (Result<> fet = c.escriu("INSERT INTO CapcaComu (Codi, CodiRisc) VALUES (?, ?)",
                                        {QString("B%1").arg(risc), risc});
                !fet)
                return fet;
        return {};
    });
    return Fet(ocupats, error);
}

void BM_RiscLliure(benchmark::State& state)
{
    constexpr int EnUs = 5000;
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    if (QString error; !ocupaRiscos(base.connexio(), EnUs, error))
        return state.SkipWithError(qPrintable(error));
    Terra terra(state);
    const auto pren = [&](const Comptador& k) {
        return [&, k](QString& e) { return numera(SeguentComptador(base.connexio(), k), e); };
    };
    for (auto _ : state)
        if (!terra.obra(pren(comptadors::ComptadorRisc)) || !terra.terra(pren(comptadors::idMEC)))
            break;
    terra.informa(1, 2.0);
}

} // namespace

BENCHMARK(BM_RiscLliure)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BlocComptador)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SeguentComptador)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SeguentComptadorA)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
