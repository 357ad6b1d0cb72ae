// Cost of the animation step: one frame of a scene where 2000 objects carry
// an animation with the window clips (as hidden windows and buttons do) and
// a given number of them play a looping two-curve clip. The difference
// between the arguments is what the playing clips cost; the idle ones should
// cost nothing in the animation step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {

std::shared_ptr<engine::AnimationClip> PopClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "pop";
    clip->wrapMode = engine::WrapMode::Loop;
    engine::AnimationCurve c({engine::Keyframe(0, 0.8f), engine::Keyframe(0.15f, 1.05f), engine::Keyframe(0.25f, 1)});
    clip->SetCurve("", "Transform", "m_LocalScale.x", c);
    clip->SetCurve("", "Transform", "m_LocalScale.y", c);
    return clip;
}

void BM_FrameWithAnimations(benchmark::State& state) {
    engine::Runtime::Reset();
    auto clip = PopClip();
    auto* root = engine::GameObject::Create("Root");
    const int playing = static_cast<int>(state.range(0));
    for (int i = 0; i < 2000; ++i) {
        auto* g = engine::GameObject::Create("W" + std::to_string(i), root);
        auto* a = g->AddComponent<engine::Animation>();
        a->AddClip(clip, "UpUI");
        a->AddClip(clip, "DownUI");
        if (i < playing) a->Play("UpUI");
    }
    engine::Runtime::Step(2);
    for (auto _ : state) engine::Runtime::Step(1);
    state.counters["playing"] = engine::Animation::PlayingCount();
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithAnimations)->Arg(0)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
