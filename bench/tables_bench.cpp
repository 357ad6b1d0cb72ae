// Start-up cost of the game data: open the packed data file "Gamedata/zqgame"
// (read, inflate, decode), parse every packed sheet into the sheet store, and
// (once the typed tables exist) build them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <optional>

#include "data/ZQTableManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "lib/ZQJSon.h"

namespace {

void UseBuiltAssets() {
    engine::Log::SetStderr(false);
    engine::Resources::SetRoot(ZQ_TEST_ASSETS);
}

struct Entries {
    std::optional<engine::Bytes> header, file;
};

Entries Open() {
    engine::Resources::ClearCache();  // read the file from disk every time
    ZQJSon doc;
    engine::Json root = doc.LoadGamedata("Gamedata/zqgame");
    if (!root) return {};
    return {doc.GetBytes("csvfileheader"), doc.GetBytes("csvfile")};
}

std::unique_ptr<ZQTableManager> Parse(const Entries& e) {
    auto store = std::make_unique<ZQTableManager>();
    ZQTableManager::CSVFile file;
    file.Create(e.header ? &*e.header : nullptr, e.file ? &*e.file : nullptr);
    store->Load(file);
    return store;
}

void Sizes(benchmark::State& state, const Entries& e, const ZQTableManager* store) {
    state.counters["csvfile_bytes"] = e.file ? static_cast<double>(e.file->size()) : 0.0;
    if (!store) return;
    std::size_t rows = 0;
    for (const auto& [name, sheet] : store->m_mkTable) rows += sheet->m_mkData.Count();
    state.counters["sheets"] = static_cast<double>(store->m_mkTable.Count());
    state.counters["rows"] = static_cast<double>(rows);
}

void PeakMemory(benchmark::State& state) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_kb"] = static_cast<double>(u.ru_maxrss);  // whole process, Linux: KB
}

void BM_OpenPackedFile(benchmark::State& state) {
    UseBuiltAssets();
    Entries e;
    for (auto _ : state) {
        e = Open();
        benchmark::DoNotOptimize(e);
    }
    if (!e.header) state.SkipWithError("no built Gamedata/zqgame");
    Sizes(state, e, nullptr);
}
BENCHMARK(BM_OpenPackedFile)->Unit(benchmark::kMillisecond);

void BM_ParseAllSheets(benchmark::State& state) {
    UseBuiltAssets();
    const Entries e = Open();
    if (!e.header) state.SkipWithError("no built Gamedata/zqgame");
    std::unique_ptr<ZQTableManager> store;
    for (auto _ : state) {
        store = Parse(e);
        benchmark::DoNotOptimize(store.get());
    }
    Sizes(state, e, store.get());
}
BENCHMARK(BM_ParseAllSheets)->Unit(benchmark::kMillisecond);

// The whole start-up road of the data, as the title waits for it. The store
// sits on a scene object so that it is the store Instance the tables read.
void BM_OpenParseAndBuildTables(benchmark::State& state) {
    UseBuiltAssets();
    engine::Runtime::Reset();
    auto* store = engine::GameObject::Create("ZQTableManager")->AddComponent<ZQTableManager>();
    Entries e;
    for (auto _ : state) {
        e = Open();
        store->m_mkTable.Clear();
        ZQTableManager::CSVFile file;
        file.Create(e.header ? &*e.header : nullptr, e.file ? &*e.file : nullptr);
        store->Load(file);
        // ---- the typed tables (ZQArrayManager.InitData) are built here ----
        benchmark::DoNotOptimize(store);
    }
    if (!e.header) state.SkipWithError("no built Gamedata/zqgame");
    Sizes(state, e, store);
    PeakMemory(state);
    engine::Runtime::Reset();
}
BENCHMARK(BM_OpenParseAndBuildTables)->Unit(benchmark::kMillisecond);

}  // namespace
