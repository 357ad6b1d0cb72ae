// One frame of the game scene with every window built: the popup layers,
// the message boxes, notices and toast spawner, all hidden but for the
// confirm box, a notice and a toast. Budget: 1/100 of the 33 ms frame.
// The transport's connects are held, so that no connection attempt runs.
#include <benchmark/benchmark.h>

#include "bench/GameSceneBench.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

#include <cstdio>

#include "data/ZQGlobal.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Net.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "scenes/Scenes.h"
#include "ui/InGameNotice.h"
#include "ui/MainUI.h"
#include "ui/MessageBoxDlg.h"
#include "ui/NoticeMessage.h"

namespace {

using namespace engine;

int CountObjects(const GameObject& g) {
    int n = 1;
    for (const auto& c : g.children()) n += CountObjects(*c);
    return n;
}

void BM_GameSceneFrame(benchmark::State& state) {
    const auto data = bench::BootGameScene("window");
    if (!MainUI::Instance() || !MessageBoxDlg::Instance() || !InGameNotice::Instance()) {
        state.SkipWithError("the game scene has no windows");
        return;
    }
    MessageBoxDlg::Instance()->Show(nullptr, nullptr, "", "bench");
    InGameNotice::Instance()->Show("bench");
    NoticeMessage::Show("bench");
    Runtime::Step(2);
    int objects = 0;
    for (GameObject* r : Runtime::Roots()) objects += CountObjects(*r);

    const int64_t first = Time::frameCount();
    for (auto _ : state) Runtime::Step();
    if (Time::frameCount() - first != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("frames did not run");
    if (SceneManager::ActiveScene() != scenes::kGame || !MainUI::Instance())
        state.SkipWithError("the game scene went away during the run");
    if (Application::QuitRequested()) {
        for (const auto& e : Log::Entries()) fprintf(stderr, "%s\n", e.text.c_str());
        state.SkipWithError("the game quit during the run");
    }

    state.counters["objects"] = objects;
    state.counters["budget_us"] = 330;
    bench::EndGameScene(data);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
