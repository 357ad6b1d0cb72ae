// The full game scene with the page open: the cost of one frame during a
// boss stage with every registered window built beside the scene's own, and
// the frames per wall second of headless hunting (runs ending and starting
// by themselves).
#include <benchmark/benchmark.h>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "bench/PlaySceneBench.h"
#include "ui/ViewTree.h"

ENGINE_NO_METHODS(bench::QuietSocket)

namespace {

bool InScene(const std::string& name) {
    std::vector<engine::GameObject*> stack = engine::Runtime::Roots();
    while (!stack.empty()) {
        engine::GameObject* g = stack.back();
        stack.pop_back();
        if (g->name() == name) return true;
        for (const auto& c : g->children()) stack.push_back(c.get());
    }
    return false;
}

// Every registered window that the scene does not hold yet, under one parent.
int BuildEveryWindow() {
    auto* holder = engine::GameObject::Create("EveryWindow");
    int built = 0;
    for (const auto& e : ViewTree::All()) {
        if (InScene(e.name)) continue;
        if (ViewTree::Create(e.name, holder)) ++built;
    }
    return built;
}

void BM_BossStageFrame(benchmark::State& state) {
    const auto data = bench::BootGameScene("boss");
    GamePlay* page = bench::OpenPlayPage(11);
    const int extra = BuildEveryWindow();
    ZQGlobal::BOSSTIME = 1000000;  // the stage lasts as long as we measure
    page->StagePlay(1, ZQEnum::STAGETYPE::BOSS, nullptr);
    auto* hero = ZQHero::Instance();
    hero->m_Musuk = true;
    if (auto* boss = ZQMobManager::Instance()->m_kMoblist.at(0).Get()) boss->SetMaxHP(1e15);
    engine::Runtime::Step(120);  // past the entrance: the fight runs
    for (auto _ : state) engine::Runtime::Step();
    state.counters["windows_added"] = extra;
    state.counters["objects"] = static_cast<double>(bench::LiveObjects());
    state.counters["boss_run"] = page->StageType == 1 ? 1 : 0;
    ZQGlobal::BOSSTIME = 25;
    bench::EndGameScene(data);
}
BENCHMARK(BM_BossStageFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessHuntFrames(benchmark::State& state) {
    const auto data = bench::BootGameScene("hunt");
    bench::OpenPlayPage(12);
    int runs = 0;
    GamePlay::Instance()->OnRunEnd = [&](const GamePlay::RunRecord&) { ++runs; };
    for (auto _ : state) engine::Runtime::Step();
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["runs"] = runs;
    bench::EndGameScene(data);
}
BENCHMARK(BM_HeadlessHuntFrames)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
