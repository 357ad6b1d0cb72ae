// Cost of one engine frame: ten busy components alone, and the same ten in a
// scene that also holds a pool of 20,000 inactive objects and 5,000 active
// objects with no per-frame hook (built windows, mostly static), or 1,000
// routines waiting a minute each. Either should cost about what the first
// does: a frame pays for what is due, not for what waits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace {

// A component that does a little work in each per-frame hook.
struct Busy : engine::Component {
    ENGINE_COMPONENT(Busy, engine::Component)
    uint64_t acc = 1;
    void Churn() {
        for (int i = 0; i < 64; ++i) acc = acc * 6364136223846793005ull + 1442695040888963407ull;
        benchmark::DoNotOptimize(acc);
    }
    void Update() override { Churn(); }
    void LateUpdate() override { Churn(); }
};
ENGINE_NO_METHODS(Busy)

// A pooled actor: it would update if it were active.
struct Pooled : engine::Component {
    ENGINE_COMPONENT(Pooled, engine::Component)
    int ticks = 0;
    void Update() override { ++ticks; }
};
ENGINE_NO_METHODS(Pooled)

// A static view: set up when shown, nothing per frame.
struct View : engine::Component {
    ENGINE_COMPONENT(View, engine::Component)
    int shown = 0;
    void OnEnable() override { ++shown; }
};
ENGINE_NO_METHODS(View)

// Wakes once a minute, as a regen tick or an ad timer does.
struct Sleeper : engine::Component {
    ENGINE_COMPONENT(Sleeper, engine::Component)
    int wakes = 0;
    engine::Routine Minutes() {
        for (;;) {
            co_await engine::WaitForSeconds(60);
            ++wakes;
        }
    }
};
ENGINE_NO_METHODS(Sleeper)

void BuildBusy() {
    for (int i = 0; i < 10; ++i) engine::GameObject::Create("busy")->AddComponent<Busy>();
}

void BuildCrowd() {
    auto* pool = engine::GameObject::Create("Pool");
    for (int i = 0; i < 20000; ++i) {
        auto* g = engine::GameObject::Create("pooled", pool);
        g->AddComponent<Pooled>();
        g->SetActive(false);
    }
    // 50 windows of 100 rows
    auto* canvas = engine::GameObject::Create("Canvas");
    for (int w = 0; w < 50; ++w) {
        auto* win = engine::GameObject::Create("window", canvas);
        for (int r = 0; r < 99; ++r) engine::GameObject::Create("row", win)->AddComponent<View>();
        win->AddComponent<View>();
    }
}

void BM_FrameTenBusy(benchmark::State& state) {
    engine::Runtime::Reset();
    BuildBusy();
    engine::Runtime::Step(2);  // starts done
    for (auto _ : state) engine::Runtime::Step();
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameTenBusy);

void BM_FrameTenBusyInCrowd(benchmark::State& state) {
    engine::Runtime::Reset();
    BuildCrowd();
    BuildBusy();
    engine::Runtime::Step(2);
    for (auto _ : state) engine::Runtime::Step();
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameTenBusyInCrowd);

// The same ten with 1,000 routines on 100 objects, each waiting a minute:
// the timed frames (1,500, 50 s) all come before any wait ends, so they show
// what waiting costs.
void BM_FrameTenBusyWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime::Reset();
    BuildBusy();
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < 100; ++i) sleepers.push_back(engine::GameObject::Create("sleeper")->AddComponent<Sleeper>());
    for (auto* s : sleepers)
        for (int k = 0; k < 10; ++k) s->StartCoroutine(s->Minutes());
    engine::Runtime::Step(2);
    for (auto _ : state) engine::Runtime::Step();
    int wakes = 0;
    for (auto* s : sleepers) wakes += s->wakes;
    if (wakes != 0) state.SkipWithError("a wait ended inside the timed frames");
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameTenBusyWithWaitingRoutines)->Iterations(1500)->Repetitions(20);
BENCHMARK(BM_FrameTenBusy)->Name("BM_FrameTenBusy/same_frames")->Iterations(1500)->Repetitions(20);

}  // namespace
