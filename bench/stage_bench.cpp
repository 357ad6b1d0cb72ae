// Cost of one frame of a stage run: the stage map scrolling under the hero,
// a line-up of mobs (trigger boxes and looping skeletons) passing the hero's
// trigger, and about 50 pooled effects alive (hit effects, damage numbers
// printed from glyphs with their clips, loot on the ground) while the fight
// keeps asking for new ones. Every engine system is stepped: physics with
// its trigger enters, routines (the pool timers), clips and skeletons. The
// frame should grow with the mobs, not with the square of them, and the
// pools should stop making objects once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/ZQHero.h"
#include "battle/ZQNumberFntManager.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQStageManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/MainUI.h"

namespace {

int64_t g_enters = 0;

struct Body : engine::Component {
    ENGINE_COMPONENT(Body, engine::Component)
public:
    void OnTriggerEnter2D(engine::Collider2D*) override { ++g_enters; }
};
ENGINE_NO_METHODS(Body)

using engine::GameObject;

GameObject* Actor(const std::string& name, GameObject* parent, const char* skeleton, const char* clip) {
    auto* g = GameObject::Create(name, parent);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->isTrigger(true);
    box->size({1, 1.6f});
    box->offset({0, 0.8f});
    g->AddComponent<Body>();
    auto* skel =
        engine::spine::SkeletonAnimation::AddToGameObject(g, engine::Resources::Load<engine::spine::SkeletonDataAsset>(skeleton));
    skel->loop(true);
    skel->AnimationName(clip);
    GameObject::Create("HitDummy", g)->transform().localPosition({0, 1, 0});
    GameObject::Create("TextDummy", g)->transform().localPosition({0, 2, 0});
    return g;
}

void BM_StageFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Resources::SetRoot(ZQ_TEST_ASSETS);
    ZQGlobal::g_bDamageFlag = true;
    ZQGlobal::g_GameStop = false;

    auto* root = GameObject::Create("ZQMainGame");
    GameObject::Create("ZQResourceManager", root)->AddComponent<ZQResourceManager>();
    auto* pool = GameObject::Create("ZQPoolManager", root)->AddComponent<ZQPoolManager>();
    auto* fntObject = GameObject::Create("ZQNumberFntManager", root);
    auto* fnt = fntObject->AddComponent<ZQNumberFntManager>();
    ZQNumberFntManager::BuildView(*fntObject);
    fnt->CreateData();
    auto* stageObject = GameObject::Create("ZQStageManager", root);
    auto* stage = stageObject->AddComponent<ZQStageManager>();
    ZQStageManager::BuildView(*stageObject);

    auto* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->transform().position({0, 0.3f, -10});
    cam->AddComponent<engine::Camera>()->orthographic(true);
    auto* ui = engine::CreateUIObject("MainUI");
    ui->AddComponent<engine::Canvas>()->renderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* temp = engine::CreateUIObject("TempUI", ui);
    engine::RectTransform::Of(temp)->FillParent();
    ui->AddComponent<MainUI>()->m_gTempUI = engine::Handle<GameObject>(temp);

    auto* heroObject = Actor("Hero", nullptr, "Spine/Hero", "run");
    auto* hero = heroObject->AddComponent<ZQHero>();
    hero->m_visible = engine::Handle<GameObject>(GameObject::Create("Visible", heroObject));

    stage->Show(1, ZQEnum::STAGETYPE::STAGE);
    const int count = static_cast<int>(state.range(0));
    const float spacing = 1.5f;
    std::vector<GameObject*> mobs;
    for (int i = 0; i < count; ++i) {
        mobs.push_back(Actor("Mob" + std::to_string(i), stage->GetStageDir(), "Spine/Mob_Slime", "idle"));
        mobs.back()->transform().localPosition({3 + spacing * static_cast<float>(i), 0, 0});
    }
    const float span = 3 + spacing * static_cast<float>(count) + 2;

    // a hit every third frame (10 a second): effect (2 s) and number (its
    // 1 s clip) on the mob in front; a loot drop every 3 s, on the ground
    // for 60 s: about 20 + 10 + 20 open
    int64_t frame = 0;
    auto fight = [&] {
        hero->m_fDist += 0.1f;  // 3 units a second
        if (hero->m_fDist > span) hero->m_fDist = 0;
        stage->BkRun();
        GameObject* front = mobs[static_cast<std::size_t>(frame / 3) % mobs.size()];
        if (frame % 3 == 0) {
            pool->RunParticle(front->transform().Find("HitDummy")->gameObject(), {0, 0, -0.8f}, {1, 1, 1}, "Hit_1", 2);
            pool->RunDamageText(front->transform().Find("TextDummy")->gameObject(), 1234.0 + static_cast<double>(frame),
                                static_cast<int>(frame % 3), 5, "DamageText");
        }
        if (frame % 90 == 0)
            pool->RunParticle(stage->GetStageTransform(), {front->transform().localPosition().x, 1, 0}, {1, 1, 1},
                              "effect_gold", 60);
        ++frame;
        engine::Runtime::Step(1);
    };
    for (int i = 0; i < 30 * 70; ++i) fight();  // warm: every pool at its working size
    auto clones = [&] {
        int n = 0, open = 0;
        for (const auto& [name, p] : pool->m_Pool)
            for (const auto& h : p.m_List)
                if (h.Get()) {
                    ++n;
                    open += h->IsClose() ? 0 : 1;
                }
        return std::pair{n, open};
    };
    const int warm = clones().first;
    g_enters = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        fight();
        ++frames;
    }
    state.counters["mobs"] = count;
    state.counters["effects open"] = clones().second;
    state.counters["clones made after warm-up"] = clones().first - warm;
    state.counters["shapes"] = engine::Physics2D::ShapeCount();
    state.counters["enters/frame"] = static_cast<double>(g_enters) / static_cast<double>(frames ? frames : 1);
    state.counters["skeletons"] = engine::spine::SkeletonAnimation::PlayingCount();
    engine::Runtime::Reset();
}
BENCHMARK(BM_StageFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// One damage number after another in the same image: the last one's area
// cleared, seven digits and two commas copied in, the upload counted.
void BM_PrintDamageNumber(benchmark::State& state) {
    engine::Runtime::Reset();
    auto* g = GameObject::Create("ZQNumberFntManager");
    auto* fnt = g->AddComponent<ZQNumberFntManager>();
    ZQNumberFntManager::BuildView(*g);
    fnt->CreateData();
    auto* view = engine::CreateUIObject("Number")->AddComponent<engine::RawImage>();
    auto image = std::make_shared<engine::Texture2D>(ZQNumberFntManager::WIDTH, ZQNumberFntManager::SIZE,
                                                     engine::TextureFormat::RGBA32, false);
    double v = 1234567;
    for (auto _ : state) {
        fnt->Print(image, view, v, 1);
        v += 1;
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_PrintDamageNumber)->Unit(benchmark::kMicrosecond);

// The yardstick for the print: one memcpy of the area its number covers
// (seven digits and two commas: 512 x 64 pixels).
void BM_CopyDamageNumberArea(benchmark::State& state) {
    constexpr std::size_t kBytes = std::size_t{512} * ZQNumberFntManager::SIZE * 4;
    std::vector<uint8_t> from(kBytes, 7), to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ++from[0];
    }
}
BENCHMARK(BM_CopyDamageNumberArea)->Unit(benchmark::kMicrosecond);

}  // namespace
