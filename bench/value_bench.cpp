// One poll pass of the value views: every view of the game scene reads its
// value and shows it, as their polling routines do every 0.3 s. The scene
// gets eight views of each of the 103 keys (text views, with a slider, a
// picture, a counting number and a pop-in badge among them) spread over
// shown and hidden groups under the UI root. Budget: a pass within 1/10 of
// the 33 ms frame.
#include <benchmark/benchmark.h>

#include "bench/GameSceneBench.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Net.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "ui/MainUI.h"
#include "ui/ValueUI.h"

namespace {

using namespace engine;

constexpr int kCopies = 8;

// A view of the key in its group; every eighth takes another kind.
void AddView(GameObject* group, const char* key, int copy) {
    GameObject* g = CreateUIObject(key, group);
    ValueUI::UITYPE kind = ValueUI::UITYPE::AUTO;
    switch (copy) {
        case 1: g->AddComponent<Slider>(); break;
        case 2: g->AddComponent<Image>(); break;
        case 3:
            g->AddComponent<Text>();
            kind = ValueUI::UITYPE::INC_NUMBER;
            break;
        case 4:
            CreateUIObject("visible", g)->SetActive(false);
            kind = ValueUI::UITYPE::SHOWHIDE;
            break;
        default: g->AddComponent<Text>(); break;
    }
    auto* v = g->AddComponent<ValueUI>();
    v->m_szValues = key;
    if (kind != ValueUI::UITYPE::AUTO) v->m_Type = kind;
}

void BM_ValueViewPollPass(benchmark::State& state) {
    const auto data = bench::BootGameScene("value");
    if (!MainUI::Instance() || !ZQTableManager::Instance() || !ZQInvenManager::Instance()) {
        state.SkipWithError("the game scene has no UI root or data managers");
        return;
    }
    ZQTableManager::Instance()->ReceiveCSV(MakeObject());
    ZQInvenManager::Instance()->AddJObject(MakeArray());

    // the views in shown groups, and as many again in hidden ones
    GameObject* root = CreateUIObject("ValueViews", MainUI::Instance()->gameObject());
    const char* const* keys = ValueUI::Keys();
    for (int copy = 0; copy < kCopies; ++copy) {
        GameObject* group = CreateUIObject("Group" + std::to_string(copy), root);
        for (int k = 0; k < ValueUI::kKeyCount; ++k) AddView(group, keys[k], copy);
        if (copy % 2 == 1) group->SetActive(false);
    }
    Runtime::Step(30);  // started, bound, counts settled

    std::vector<ValueUI*> views = MainUI::Instance()->GetComponentsInChildren<ValueUI>();
    const std::size_t errors = static_cast<std::size_t>(Log::Count(LogLevel::Error));
    for (auto _ : state)
        for (ValueUI* v : views) v->UpdateData();
    if (static_cast<std::size_t>(Log::Count(LogLevel::Error)) != errors) state.SkipWithError("a pass logged an error");

    state.counters["views"] = static_cast<double>(views.size());
    state.counters["per_view"] =
        benchmark::Counter(static_cast<double>(views.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["budget_us"] = 3300;
    bench::EndGameScene(data);
}
BENCHMARK(BM_ValueViewPollPass)->Unit(benchmark::kMicrosecond);

}  // namespace
