// Binding a list of 200 rows: the build binds five row views at once and
// five more each frame, so it is bound 39 frames after the build; what
// counts is the cost of the build and of each of those frames. A row here
// carries ten texts, three images, two raw images, a switch and an item
// panel, and its cells come from the window's delegates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/ZQResourceManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseUI.h"
#include "ui/ItemInfoUI.h"
#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"
#include "ui/TypeUI.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 200;
const std::vector<std::string> kColumns{"NAME", "LEVEL", "PRICE", "COUNT", "GRADE", "INFO",
                                        "TITLE", "RANK", "SCORE", "DATE", "STATE", "ICON"};

// Counts the rows its list has bound.
class Owner : public BaseUI {
    ENGINE_COMPONENT(Owner, BaseUI)
public:
    int bound = 0;
    void SetSlotUI(int, SlotItemUI*) override { ++bound; }
};
ENGINE_NO_METHODS(Owner)

struct Scene {
    Scene() {
        Log::SetStderr(false);
        Resources::SetRoot(ZQ_TEST_ASSETS);
        Runtime::Reset();
        CreateUIObject("Managers")->AddComponent<ZQResourceManager>();
        auto tree = BuildTemplate("Window", [](GameObject& root) {
            auto* owner = root.AddComponent<Owner>();
            GameObject* listObj = CreateUIObject("List", &root);
            RectTransform::Of(listObj)->sizeDelta({1000, 1500});
            auto* scroll = listObj->AddComponent<ScrollRect>();
            scroll->horizontal(false);
            auto* list = listObj->AddComponent<ScrollListUI>();
            list->m_kParentUI = owner;
            list->m_Type = ScrollListUI::TYPE::LIST;
            list->GetListCount = [] { return kRows; };
            list->GetListColumnCount = [] { return static_cast<int>(kColumns.size()); };
            list->GetListColumn = [](int c) { return kColumns[static_cast<std::size_t>(c)]; };
            list->GetListValue = [](int r, int c) { return std::to_string(r * 10 + c); };
            GameObject* content = CreateUIObject("Content", listObj);
            scroll->content(RectTransform::Of(content));
            auto* grid = content->AddComponent<GridLayoutGroup>();
            grid->cellSize({1000, 200});
            grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
            grid->constraintCount(1);
            GameObject* row = CreateUIObject("Row", content);
            row->AddComponent<SlotItemUI>();
            for (int i = 0; i < 10; ++i) CreateUIObject(kColumns[static_cast<std::size_t>(i)], row)->AddComponent<ZQText>();
            for (const char* n : {"Item1", "Frame", "Badge"}) CreateUIObject(n, row)->AddComponent<ZQImage>();
            for (const char* n : {"ItemID", "New"}) CreateUIObject(n, row)->AddComponent<RawImage>();
            GameObject* state = CreateUIObject("STATE", row);
            auto* type = state->AddComponent<TypeUI>();
            for (const char* e : {"A", "B"}) type->m_gObject.emplace_back(CreateUIObject(e, state));
            GameObject* info = CreateUIObject("Info", row);
            info->AddComponent<ItemInfoUI>();
            CreateUIObject("@title", info)->AddComponent<ZQText>();
        });
        GameObject* live = Instantiate(*tree, nullptr);
        owner = live->GetComponent<Owner>();
        list = live->GetComponentInChildren<ScrollListUI>();
    }
    ~Scene() { Runtime::Reset(); }

    // Builds, then steps until every row is bound; the frames it took and the
    // time they cost (the build's own time apart).
    void Bind(int& frames, double& frameSeconds, double& buildSeconds) {
        owner->bound = 0;
        auto t0 = Clock::now();
        list->UpdateData(nullptr, true);
        buildSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        frames = 0;
        while (owner->bound < kRows && frames < 1000) {
            t0 = Clock::now();
            Runtime::Step();
            frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            ++frames;
        }
        Runtime::Step();  // the binding's closing frame
    }

    Owner* owner = nullptr;
    ScrollListUI* list = nullptr;
};

void Report(benchmark::State& state, int frames, double frameSeconds, double buildSeconds) {
    const double n = static_cast<double>(state.iterations());
    state.counters["frames_until_bound"] = frames;
    state.counters["us_per_frame"] = frames ? 1e6 * frameSeconds / (n * frames) : 0;
    state.counters["us_build"] = 1e6 * buildSeconds / n;
}

// A rebuild of a list whose 200 row views exist already.
void BM_RebindListOf200Rows(benchmark::State& state) {
    Scene scene;
    int frames = 0;
    double frameSeconds = 0, buildSeconds = 0, ignored = 0;
    scene.Bind(frames, ignored, ignored);  // the row views are made once
    for (auto _ : state) scene.Bind(frames, frameSeconds, buildSeconds);
    if (scene.owner->bound != kRows) state.SkipWithError("the list did not bind every row");
    Report(state, frames, frameSeconds, buildSeconds);
}
BENCHMARK(BM_RebindListOf200Rows)->Unit(benchmark::kMillisecond);

// The first build of a fresh list: it clones 199 row views first.
void BM_FirstBindListOf200Rows(benchmark::State& state) {
    int frames = 0;
    double frameSeconds = 0, buildSeconds = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene;
            state.ResumeTiming();
            scene.Bind(frames, frameSeconds, buildSeconds);
            state.PauseTiming();
            ok = ok && scene.owner->bound == kRows;
        }
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the list did not bind every row");
    Report(state, frames, frameSeconds, buildSeconds);
}
BENCHMARK(BM_FirstBindListOf200Rows)->Unit(benchmark::kMillisecond);

}  // namespace
