// Cost of a pointer press and release routed through the hit test over a UI
// of a few thousand objects, most of them in hidden windows: the hit test
// walks what is shown, so the hidden windows should not count.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

int g_clicks = 0;

struct Button : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    ENGINE_COMPONENT(Button, Component)
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override { ++g_clicks; }
};
ENGINE_NO_METHODS(Button)

RectTransform* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    auto* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
    rt->sizeDelta(size);
    rt->anchoredPosition(pos);
    return rt;
}

// A window: a full-screen dim, a frame, and rows of buttons with labels and
// icons, about 4 objects per button.
GameObject* Window(GameObject* parent, int index, int buttons) {
    auto* root = Box("Window" + std::to_string(index), parent, {0, 0}, {0, 0});
    root->FillParent();
    Box("Dim", root->gameObject(), {0, 0}, {1080, 1920})->gameObject()->AddComponent<Image>();
    auto* frame = Box("Frame", root->gameObject(), {0, 0}, {900, 1400});
    frame->gameObject()->AddComponent<Image>();
    for (int i = 0; i < buttons; ++i) {
        float x = -300.0f + 200.0f * static_cast<float>(i % 4);
        float y = 600.0f - 60.0f * static_cast<float>(i / 4);
        auto* b = Box("Button" + std::to_string(i), frame->gameObject(), {x, y}, {180, 50});
        b->gameObject()->AddComponent<Image>();
        b->gameObject()->AddComponent<Button>();
        Box("Label", b->gameObject(), {0, 0}, {160, 40})->gameObject()->AddComponent<Text>()->text("Button");
        auto* icon = Box("Icon", b->gameObject(), {-70, 0}, {30, 30})->gameObject();
        icon->AddComponent<Image>()->raycastTarget(false);
        Box("Badge", icon, {10, 10}, {12, 12});
    }
    return root->gameObject();
}

struct Scene {
    Scene(int hiddenWindows, int buttonsPerWindow) {
        Runtime::Reset();
        Device::Reset();
        EventSystem::Reset();
        GameObject* canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        // the shown window comes first, so the hit test passes every hidden
        // one on its way; its first button, the last one the test reaches, is
        // pressed
        Window(canvas, 0, buttonsPerWindow);
        for (int w = 1; w <= hiddenWindows; ++w) Window(canvas, w, buttonsPerWindow)->SetActive(false);
        target = {540 - 300.0f, 960 + 600.0f};
        objects = 1 + (hiddenWindows + 1) * (3 + 4 * buttonsPerWindow);
    }
    ~Scene() { Runtime::Reset(); }
    Vector2 target;
    int objects;
};

void BM_PointerPressRelease(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 40);
    g_clicks = 0;
    for (auto _ : state) {
        EventSystem::PointerDown(scene.target);
        EventSystem::PointerUp(scene.target);
    }
    if (g_clicks != static_cast<int>(state.iterations())) state.SkipWithError("the press did not click");
    state.counters["ui_objects"] = scene.objects;
}
BENCHMARK(BM_PointerPressRelease)->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 40);
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast(scene.target));
    state.counters["ui_objects"] = scene.objects;
}
BENCHMARK(BM_HitTest)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
