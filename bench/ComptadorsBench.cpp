// Counter numbers taken by 1, 2 and 4 workstations at once from the same
// counter: each taker on a connection of its own, waiting for the others'
// locks. A connection opened for each number, as the program takes one, and
// one connection kept by each taker, as a bulk import could. And a block of a
// thousand numbers beside ten numbers taken one at a time, its floor: a save
// of many rows takes its numbers as a block. And the lowest risk number no
// contract uses, past 5,000 numbers in use, beside a plain counter's next
// number.
#include "BaseDadesBench.h"
#include "DialegsBench.h"
#include "Terra.h"
#include "foundation/Comptadors.h"
#include "platform/Dialegs.h"

#include <atomic>
#include <future>
#include <vector>

namespace {

constexpr int NumerosPerPresa = 100;

using Presa = int (*)(Connexio&, Dialegs&, const Comptador&, const EsperaBloqueig&);

void prenNumeros(const ParametresConnexio& p, Presa presa, std::atomic<int>& errors)
{
    DialegsBench d(Dialegs::Acceptar, &errors);
    const auto c = Connexio::obre(p);
    for (int i = 0; c && i < NumerosPerPresa; ++i)
        if (presa(*c.value(), d, comptadors::idMEC, {}) < 0) return;
    if (!c) ++errors;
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
    DialegsBench d;
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString& e) {
            if (BlocComptador(base.connexio(), d, comptadors::idMEC, Bloc) > 0) return true;
            e = d.darrer;
            return false;
        }) && terra.terra([&](QString& e) {
            for (int i = 0; i < Sols; ++i)
                if (SeguentComptador(base.connexio(), d, comptadors::idMEC) < 0) {
                    e = d.darrer;
                    return false;
                }
            return true;
        });
        if (!ok) break;
    }
    terra.informa(Bloc, 1.0);
}

// Risk numbers 1 to `quants` in use by contract headers.
bool ocupaRiscos(Connexio& c, int quants, QString& error)
{
    Transaccio t(c);
    for (int risc = 1; risc <= quants; ++risc)
        if (!c.executaOk("INSERT INTO CapcaComu (Codi, CodiRisc) VALUES (?, ?)",
                         {QString("B%1").arg(risc), risc})) {
            error = c.lastError();
            return false;
        }
    if (t.confirma()) return true;
    error = c.lastError();
    return false;
}

void BM_RiscLliure(benchmark::State& state)
{
    constexpr int EnUs = 5000;
    BaseDadesBench base;
    DOVREL_BENCH_REQUIRE(base, state);
    if (QString error; !ocupaRiscos(base.connexio(), EnUs, error))
        return state.SkipWithError(qPrintable(error));
    DialegsBench d;
    Terra terra(state);
    const auto pren = [&](const Comptador& k) {
        return [&, k](QString& e) {
            if (SeguentComptador(base.connexio(), d, k) > 0) return true;
            e = d.darrer;
            return false;
        };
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
