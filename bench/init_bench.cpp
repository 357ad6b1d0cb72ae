// Start-up cost of the game data: open the packed data file, parse every
// sheet and build every game table, as the title does once per scene.
//
// Memory: a counting allocator replaces the global operator new/delete of
// this binary, so each run reports the heap peak above the bytes held before
// it ("peak_heap_bytes"), what stays held afterwards ("kept_heap_bytes") and
// the part of that the typed tables hold ("tables_heap_bytes");
// "max_rss_kb" is the process's peak resident size (getrusage) for scale.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/CountingHeap.h"
#include "data/ZQArrayManager.h"
#include "data/ZQFileManager.h"
#include "data/ZQTableManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

// ------------------------------------------------------------- the runs ----

namespace {

struct Managers {
    ZQFileManager* files;
    ZQTableManager* store;
    ZQArrayManager* tables;
};

// A fresh engine with the three managers of the game data, nothing loaded.
Managers Fresh() {
    engine::Runtime::Reset();
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(ZQ_TEST_ASSETS);
    auto* g = engine::GameObject::Create("Managers");
    return {g->AddComponent<ZQFileManager>(), g->AddComponent<ZQTableManager>(), g->AddComponent<ZQArrayManager>()};
}

long long MaxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

enum Stage { kOpen = 1, kParse = 2, kBuild = 4 };

// Times the chosen stages of the start-up; the others run untimed.
void Run(benchmark::State& state, int timed) {
    engine::Log::SetStderr(false);
    long long peak = 0, kept = 0, tables = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Managers m = Fresh();
        const long long before = bench::g_heap.load();
        bench::g_peak = before;
        auto stage = [&](int which, auto&& work) {
            if (timed & which) {
                state.ResumeTiming();
                work();
                state.PauseTiming();
            } else {
                work();
            }
        };
        stage(kOpen, [&] { m.files->Create(); });
        stage(kParse, [&] { m.store->Load(); });
        const long long sheets = bench::g_heap.load();
        stage(kBuild, [&] { m.tables->InitData(); });
        tables = bench::g_heap.load() - sheets;
        if (m.tables->m_kGItemdata.empty()) state.SkipWithError("no item table: is the pack built?");
        peak = bench::g_peak.load() - before;
        kept = bench::g_heap.load() - before;
        state.ResumeTiming();
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["kept_heap_bytes"] = static_cast<double>(kept);
    state.counters["tables_heap_bytes"] = static_cast<double>(tables);
    state.counters["max_rss_kb"] = static_cast<double>(MaxRssKb());
}

void BM_OpenParseAndBuild(benchmark::State& state) { Run(state, kOpen | kParse | kBuild); }
void BM_OpenPackedFile(benchmark::State& state) { Run(state, kOpen); }
void BM_ParseSheets(benchmark::State& state) { Run(state, kParse); }
void BM_BuildTables(benchmark::State& state) { Run(state, kBuild); }

BENCHMARK(BM_OpenParseAndBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPackedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

}  // namespace
