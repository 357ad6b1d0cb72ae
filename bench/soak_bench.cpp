// Soak: ten simulated hours of idle hunting on the game page. Prints, per
// simulated hour, the runs so far, the objects in the scene and the memory
// (resident and peak); both should stay flat after the first hour. The
// engine keeps its log lines in memory: their count is printed beside, as
// what little growth is left comes from them.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "battle/GamePlay.h"
#include "engine/Log.h"
#include "bench/PlaySceneBench.h"

ENGINE_NO_METHODS(bench::QuietSocket)

namespace {

void BM_IdleHuntSoak(benchmark::State& state) {
    const int hours = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto data = bench::BootGameScene("soak");
        GamePlay* page = bench::OpenPlayPage(21);
        int runs = 0, victories = 0;
        page->OnRunEnd = [&](const GamePlay::RunRecord& r) {
            ++runs;
            victories += r.victory ? 1 : 0;
        };
        int64_t firstObjects = 0, lastObjects = 0, firstPeak = 0, lastPeak = 0;
        std::printf("soak: hour  runs  victories  objects  rss_kB  peak_kB  log_lines\n");
        for (int h = 1; h <= hours; ++h) {
            engine::Runtime::Step(30 * 3600);
            lastObjects = bench::LiveObjects();
            lastPeak = bench::StatusKb("VmHWM");
            if (h == 1) firstObjects = lastObjects, firstPeak = lastPeak;
            std::printf("soak: %4d %5d %10d %8lld %7lld %8lld %10zu\n", h, runs, victories,
                        static_cast<long long>(lastObjects), static_cast<long long>(bench::StatusKb("VmRSS")),
                        static_cast<long long>(lastPeak), engine::Log::Entries().size());
            std::fflush(stdout);
        }
        state.counters["runs"] = runs;
        state.counters["objects_growth"] = static_cast<double>(lastObjects - firstObjects);
        state.counters["peak_growth_kB"] = static_cast<double>(lastPeak - firstPeak);
        bench::EndGameScene(data);
    }
}
BENCHMARK(BM_IdleHuntSoak)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
