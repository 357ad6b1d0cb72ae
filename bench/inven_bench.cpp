// The item lists on the game page: one frame with the largest list open and
// every row bound, a rebuild of that list, and the frames per wall second of
// the hunt with every window built against the hunt without any item list.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/GamePlay.h"
#include "bench/PlaySceneBench.h"
#include "data/ZQInvenManager.h"
#include "screens/inven/InvenListUI.h"
#include "ui/ViewTree.h"

ENGINE_NO_METHODS(bench::QuietSocket)

namespace {

using ZQEnum::INVENTYPE;

// The plain kind with the most records, shown on the menu's item list with
// every row bound at once.
InvenListUI* OpenLargestList(GamePlay* page) {
    page->OnMenu(1);
    InvenListUI* list = page->InvenLists.at(0).Get();
    list->m_gScrollList->WAITCOUNT = 0;
    std::size_t most = 0;
    int kind = 0;
    for (int k = 0; k <= static_cast<int>(INVENTYPE::MAP3); ++k) {
        if (k == static_cast<int>(INVENTYPE::ACTIVESKILL)) continue;
        list->NType = static_cast<INVENTYPE>(k);
        list->UpDateInven();
        if (list->m_kList.size() > most) most = list->m_kList.size(), kind = k;
    }
    list->Close();
    list->Show(kind);
    engine::Runtime::Step(2);
    return list;
}

int BuildEveryWindow() {
    auto* holder = engine::GameObject::Create("EveryWindow");
    int built = 0;
    for (const auto& e : ViewTree::All())
        if (ViewTree::Create(e.name, holder)) ++built;
    return built;
}

void BM_FrameWithLargestItemList(benchmark::State& state) {
    const auto data = bench::BootGameScene("invenframe");
    GamePlay* page = bench::OpenPlayPage(21);
    InvenListUI* list = OpenLargestList(page);
    for (auto _ : state) engine::Runtime::Step();
    state.counters["rows"] = static_cast<double>(list->m_kList.size());
    bench::EndGameScene(data);
}
BENCHMARK(BM_FrameWithLargestItemList)->Unit(benchmark::kMicrosecond);

void BM_RebuildLargestItemList(benchmark::State& state) {
    const auto data = bench::BootGameScene("invenrebuild");
    GamePlay* page = bench::OpenPlayPage(22);
    InvenListUI* list = OpenLargestList(page);
    for (auto _ : state) {
        list->UpdateData();
        engine::Runtime::Step();
    }
    state.counters["rows"] = static_cast<double>(list->m_kList.size());
    bench::EndGameScene(data);
}
BENCHMARK(BM_RebuildLargestItemList)->Unit(benchmark::kMicrosecond);

void Hunt(benchmark::State& state, bool withLists) {
    const auto data = bench::BootGameScene(withLists ? "huntlists" : "huntbare");
    GamePlay* page = bench::OpenPlayPage(23);
    if (withLists) {
        state.counters["windows_added"] = BuildEveryWindow();
    } else {
        for (auto* l : engine::FindObjectsOfType<InvenListUI>(true)) engine::Destroy(l->gameObject());
        page->InvenLists.clear();
        page->m_kActiveSkillUI.clear();
    }
    engine::Runtime::Step(2);
    for (auto _ : state) engine::Runtime::Step();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    bench::EndGameScene(data);
}

void BM_HuntWithoutItemLists(benchmark::State& state) { Hunt(state, false); }
void BM_HuntWithEveryWindow(benchmark::State& state) { Hunt(state, true); }
BENCHMARK(BM_HuntWithoutItemLists)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_HuntWithEveryWindow)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
