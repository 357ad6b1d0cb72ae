// A 60-second fight of game time in the booted game scene: the hero against
// the full line-up of hunting stage 100 (three groups of five), casting its
// loadout automatically (slash, sky arrows, blast, storm, the passive haste
// and the stacking guard), swinging in between, with the mobs attacking back.
// The stage loop is stood in for as the tests do: with a mob in reach the
// hero takes a turn once its wait and the skill wait are over, else it runs
// on; a cleared line-up or a dead hero starts the run anew. Every engine
// system steps each frame (physics with the sky shots' ground contacts,
// routines, clips, skeletons, the pools). Reported: frames of the virtual
// clock (1/30 s each) simulated per second of wall time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/GameSceneBench.h"
#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQNumberFntManager.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQSkillManager.h"
#include "battle/ZQStageManager.h"
#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "net/ZQSocketManager.h"
#include "ui/MainUI.h"

namespace {

using engine::GameObject;
using ZQEnum::STAGETYPE;

constexpr int kStage = 100;
constexpr int kFightFrames = 60 * 30;

struct Fight {
    ZQHero* hero = nullptr;
    ZQMobManager* mobs = nullptr;
    ZQSkillManager* skills = nullptr;
    ZQStageManager* stage = nullptr;
    ZQPoolManager* pool = nullptr;
    GamePlay* page = nullptr;
    double waitUntil = 0;
    bool waitingSkill = false;
    int64_t runs = 0, turns = 0, casts = 0, frozen = 0;

    bool Boot() {
        engine::Runtime::Step();  // the root's "Create": the managers start, the pack loads
        auto* tables = ZQTableManager::Instance();
        if (!tables) return false;
        tables->ReceiveCSV(engine::MakeObject());
        ZQGlobal::g_bDamageFlag = true;
        auto* fnt = ZQNumberFntManager::Instance();
        stage = ZQStageManager::Instance();
        pool = ZQPoolManager::Instance();
        hero = ZQHero::Instance();
        mobs = ZQMobManager::Instance();
        skills = ZQSkillManager::Instance();
        page = GamePlay::Instance();
        auto* inven = ZQInvenManager::Instance();
        auto* profile = ZQHeroManager::Instance();
        auto* coins = ZQCoinManager::Instance();
        auto* ui = MainUI::Instance();
        if (!fnt || !stage || !pool || !hero || !mobs || !skills || !page || !inven || !profile || !coins || !ui)
            return false;
        ZQNumberFntManager::BuildView(*fnt->gameObject());
        fnt->CreateData();
        ZQStageManager::BuildView(*stage->gameObject());
        auto* cam = GameObject::Create("Main Camera");
        cam->tag("MainCamera");
        cam->transform().position({0, ZQGlobal::CameraHeight, -10});
        cam->AddComponent<engine::Camera>()->orthographic(true);
        auto* temp = engine::CreateUIObject("TempUI", ui->gameObject());
        engine::RectTransform::Of(temp)->FillParent();
        ui->m_gTempUI = engine::Handle<GameObject>(temp);

        // a player who can clear the stage: grade 11, attack, HP and
        // regeneration upgrades, the loadout learned
        inven->AddJObject(engine::MakeArray());
        // no server: the link's reconnect prompt would freeze combat
        inven->StopCoroutine("ISave");
        if (auto* requests = ZQSocketManager::Instance()) requests->gameObject()->SetActive(false);
        profile->Grade(11);
        coins->SetCoin(ZQEnum::COIN::LEVEL, 250);
        for (int id : {88, 89, 90}) inven->GetItem(id)->SetItem(0, 100, 1);
        inven->ActiveSkill.clear();
        for (int id : {63, 67, 75, 87, 221, 225}) {
            auto rec = inven->m_nInvenDB.at(static_cast<size_t>(id - 1));
            rec->SetItem(0, 1, 2);
            inven->ActiveSkill.push_back(rec);
        }
        hero->Create("skin1", 7, 0, 0);
        skills->AutoPlay();
        page->StageType = 0;
        page->NowStage[0] = kStage;
        engine::Device::Seed(42);
        NewRun();
        return true;
    }

    void NewRun() {
        ++runs;
        hero->transform().position({0, 0, 0});
        hero->m_fDist = 0;
        stage->Show(kStage, STAGETYPE::STAGE);
        page->m_kStageData = ZQArrayManager::Instance()->GetStageData(kStage, STAGETYPE::STAGE);
        skills->InitData();
        hero->ResetPower();
        waitUntil = 0;
        waitingSkill = false;
    }

    void Frame() {
        if (mobs->GetMobCount() == 0 || hero->m_bDieFlag) NewRun();
        const double now = engine::Time::timeAsDouble();
        if (waitingSkill && skills->IsRun()) waitingSkill = false;
        if (mobs->Find(0)) {
            if (!waitingSkill && now >= waitUntil - 1e-6 && !hero->IsPlay()) {
                const int attacks = hero->m_AttackCount;
                waitUntil = now + hero->AttackPlay() / hero->GetAttackSpeedDelay();
                waitingSkill = true;
                ++turns;
                casts += hero->m_AttackCount == attacks ? 1 : 0;
            }
        } else {
            hero->Run();
            hero->transform().position(hero->GetPosition() + engine::Vector3{hero->GetSpeed() / 30.0f, 0, 0});
        }
        engine::Runtime::Step(1);
        frozen += ZQGlobal::g_GameStop ? 1 : 0;
    }
};

void BM_Fight60s(benchmark::State& state) {
    const std::filesystem::path data = bench::BootGameScene("fight");
    Fight fight;
    if (!fight.Boot()) {
        state.SkipWithError("the game scene lacks a manager");
        bench::EndGameScene(data);
        return;
    }
    ZQCoinManager* coins = ZQCoinManager::Instance();
    const int kills0 = coins->m_MobCount;
    int64_t frames = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFightFrames; ++f) fight.Frame();
        frames += kFightFrames;
    }
    state.counters["game frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game s/s"] = benchmark::Counter(static_cast<double>(frames) / 30.0, benchmark::Counter::kIsRate);
    const double fights = static_cast<double>(frames) / kFightFrames;
    state.counters["kills/fight"] = (coins->m_MobCount - kills0) / fights;
    state.counters["runs/fight"] = static_cast<double>(fight.runs) / fights;
    state.counters["casts/fight"] = static_cast<double>(fight.casts) / fights;
    state.counters["turns/fight"] = static_cast<double>(fight.turns) / fights;
    state.counters["frozen frames"] = static_cast<double>(fight.frozen);
    int clones = 0;
    for (const auto& [name, p] : fight.pool->m_Pool)
        for (const auto& h : p.m_List) clones += h.Get() ? 1 : 0;
    state.counters["pooled clones"] = clones;
    bench::EndGameScene(data);
}
BENCHMARK(BM_Fight60s)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
