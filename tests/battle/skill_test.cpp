// Skill casts from the loadout: refusals, payment, the trigger patterns that
// place effects on the mobs, stacking buffs, the sums for the hero's stats,
// and scripted fights with automatic casting on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/CameraShake.h"
#include "battle/DamageBall.h"
#include "battle/GamePlay.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSkillManager.h"
#include "data/SKILLDATA.h"
#include "data/SLOTITEM.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Device.h"
#include "tests/support/StageFixture.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::COIN;
using ZQEnum::PROPERTYPE;
using ZQEnum::SKILLPOWER;
using ZQEnum::STAGETYPE;
using ZQStruct::SKILLDATA;
using Record = ZQSkillManager::Record;

namespace zqtest {

class SkillTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        inven = ZQInvenManager::Instance();
        profile = ZQHeroManager::Instance();
        coins = ZQCoinManager::Instance();
        mobs = ZQMobManager::Instance();
        skills = ZQSkillManager::Instance();
        page = GamePlay::Instance();
        ASSERT_TRUE(inven && profile && coins && mobs && skills && page);
        inven->AddJObject(engine::MakeArray());
        for (auto& r : inven->m_nInvenDB)
            if (r) r->SetItem(0, 0, 0);
        // no server: the save timer's failed link would freeze combat
        inven->StopCoroutine("ISave");
        profile->Grade(1);
        coins->SetCoin(COIN::LEVEL, 250);
        inven->GetItem(88)->SetItem(0, 10, 1);  // damage 10
        inven->GetItem(89)->SetItem(0, 10, 1);  // max HP 100
        hero->Create("skin1", 7, 0, 0);
        hero->ResetPower();
        hero->Show(true);
        hero->StopCoroutine("IRefresh");  // mana and HP stay what the test sets
        hero->transform().position({0, 0, 0});
        stage->Show(0, STAGETYPE::STAGE);  // a blank row: the test lines up its own mobs
        mobs->m_sdata.MobSide = 1.5f;
        page->m_kStageData = {};
        inven->ActiveSkill.clear();
    }

    // A slime at dx from the hero that never attacks and always takes the hit.
    ZQMob* MobAt(float x, double hp = 1000) {
        mobs->MakeMob(false, x, "Mob_Slime", "skin1", "Hit_1", "DieEffect_1", 0, 0, hp, 1, 1, 0);
        return dynamic_cast<ZQMob*>(mobs->m_kMoblist.back().Get());
    }
    // Hits of 10 a mob has taken.
    static int Hits(ZQMob* m, double hp = 1000) { return static_cast<int>(std::lround((hp - m->GetHP()) / 10)); }

    Record Learn(int id, int level = 1) {
        Record rec = inven->m_nInvenDB.at(static_cast<size_t>(id - 1));
        rec->SetItem(0, level, 2);
        rec->Reset();
        return rec;
    }
    // The sample row, tuned for a case; the tables are rebuilt for every test.
    SKILLDATA& Row(int id) { return const_cast<SKILLDATA&>(*table->GetItemData(id)->SkillData); }
    // A skill that adds nothing to the hero's damage and does not rush, so
    // that every hit of its boxes is one of 10.
    SKILLDATA& Plain(int id) {
        const_cast<ZQStruct::GITEMDATA*>(table->GetItemData(id))->EquipPower = 0;
        Row(id).Rush = 0;
        return Row(id);
    }

    ZQInvenManager* inven = nullptr;
    ZQHeroManager* profile = nullptr;
    ZQCoinManager* coins = nullptr;
    ZQMobManager* mobs = nullptr;
    ZQSkillManager* skills = nullptr;
    GamePlay* page = nullptr;
};

namespace {

// ------------------------------------------------------------------ cast ----

TEST_F(SkillTest, ElementBanFollowsTheRunningStage) {
    Learn(63);  // fire
    Learn(64);  // water
    struct Case {
        const char* name;
        int id;
        PROPERTYPE ban;
        bool allowed63, allowed64;
    };
    const Case cases[] = {
        {"no ban", 5, PROPERTYPE::NONE, true, true},
        {"blank stage row", 0, PROPERTYPE::FIRE, true, true},
        {"fire banned", 5, PROPERTYPE::FIRE, false, true},
        {"water banned", 5, PROPERTYPE::WATER, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->m_kStageData.ID = c.id;
        page->m_kStageData.DontProperty = c.ban;
        EXPECT_EQ(skills->IsAllowSkill(63), c.allowed63);
        EXPECT_EQ(skills->IsAllowSkill(64), c.allowed64);
        EXPECT_TRUE(skills->IsAllowSkill(1));  // an item without a skill row is never banned
    }
    // a banned cast is refused before anything is paid
    page->m_kStageData.ID = 5;
    page->m_kStageData.DontProperty = PROPERTYPE::FIRE;
    MobAt(2);
    hero->m_NowMana = 50;
    EXPECT_EQ(skills->Play(inven->m_nInvenDB[62]), 0);
    EXPECT_DOUBLE_EQ(hero->m_NowMana, 50);
    EXPECT_FALSE(inven->m_nInvenDB[62]->IsCooltime());
}

TEST_F(SkillTest, AttackCastPaysStartsItsCooldownAndHitsOnItsStep) {
    Record slash = Learn(63);  // mana 10, cooldown 6 s, one wave 0.2 s into the skill clip
    Row(63).Rush = 0;
    hero->m_NowMana = 50;
    // no mob within 5: refused, nothing paid
    ZQMob* far = MobAt(7);
    EXPECT_EQ(skills->Play(slash), 0);
    EXPECT_DOUBLE_EQ(hero->m_NowMana, 50);
    EXPECT_FALSE(slash->IsCooltime());
    EXPECT_FALSE(skills->IsSkill());
    // the boxes look at the line-up in order: the far one would stand first
    engine::Destroy(far->gameObject());
    Frames(1);

    ZQMob* near = MobAt(1);
    const int attacks = hero->m_AttackCount;
    EXPECT_FLOAT_EQ(skills->Play(slash), Row(63).EndTime);
    EXPECT_DOUBLE_EQ(hero->m_NowMana, 40);
    EXPECT_TRUE(slash->IsCooltime());
    EXPECT_EQ(skills->m_AttackSkill, slash);
    EXPECT_EQ(hero->m_AttackCount, attacks) << "a skill is no basic attack";
    // while it runs its power adds to the hero's damage
    EXPECT_DOUBLE_EQ(skills->GetRunSkill(SKILLPOWER::DAMAGE), slash->EquipPower());
    EXPECT_GT(hero->GetDamage(), 10);

    EXPECT_FALSE(skills->m_gNowEffect.Get());
    Seconds(0.25f);  // the step: the effect and its box on the front mob
    EXPECT_TRUE(skills->m_gNowEffect.Get());
    Seconds(0.1f);  // the box looks 0.05 s after arming
    EXPECT_GT(near->GetHP(), 0);
    EXPECT_LT(near->GetHP(), 1000);

    // the next basic swing ends the bonus
    Seconds(1);
    hero->SetAttack();
    EXPECT_FALSE(skills->IsSkill());
    EXPECT_DOUBLE_EQ(skills->GetRunSkill(SKILLPOWER::DAMAGE), 0);
}

TEST_F(SkillTest, ASkillWithAShakeShakesTheCameraUntilTheRunResets) {
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    GameObject* shown = shake->m_visible.Get();
    ASSERT_NE(shown, nullptr);
    ZQGlobal::g_bShakeFlag = true;
    Record slash = Learn(63);
    Row(63).Rush = 0;
    Row(63).camerashake = 3;
    hero->m_NowMana = 50;
    MobAt(1);
    ASSERT_GT(skills->Play(slash), 0);
    EXPECT_FALSE(shown->activeSelf()) << "the shake comes with the effect, not the cast";
    Seconds(0.25f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(shake->m_bClose);
    skills->InitData();  // a new run ends it
    EXPECT_TRUE(shake->m_bClose);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(SkillTest, RefusedSkillClipPaysButPlacesNothing) {
    Record slash = Learn(63);
    Plain(63);
    ZQMob* mob = MobAt(1);
    hero->m_NowMana = 50;
    hero->SetAttack();  // a swing holds the clip
    ASSERT_TRUE(hero->IsPlay());
    skills->Play(slash);
    EXPECT_DOUBLE_EQ(hero->m_NowMana, 40);
    EXPECT_TRUE(slash->IsCooltime());
    Seconds(0.5f);  // past the swing's own hit
    EXPECT_EQ(Hits(mob), 1);
    const double afterSwing = mob->GetHP();
    Seconds(1);
    EXPECT_DOUBLE_EQ(mob->GetHP(), afterSwing);
    EXPECT_FALSE(skills->m_gNowEffect.Get());
}

TEST_F(SkillTest, RushStrikesTheMobsInReachAndComesBack) {
    ZQMob* a = MobAt(1);
    ZQMob* b = MobAt(2.4f);
    ZQMob* c = MobAt(2.5f);  // past the base reach + 1
    hero->RushRun();
    Seconds(0.1f);
    EXPECT_GT(hero->GetPosition().x, 0.5f);
    EXPECT_EQ(Hits(a), 0);
    Seconds(0.1f);
    EXPECT_EQ(Hits(a), 1);
    EXPECT_EQ(Hits(b), 1);
    EXPECT_EQ(Hits(c), 0);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(hero->GetPosition().x, 0);
    // with nobody in reach the hero stays
    engine::Destroy(a->gameObject());
    engine::Destroy(b->gameObject());
    Frames(1);
    hero->transform().position({-5, 0, 0});
    hero->RushRun();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(hero->GetPosition().x, -5);
}

// -------------------------------------------------------------- patterns ----

TEST_F(SkillTest, PatternTwoStrikesTheFrontMobsInTurn) {
    // each mob in reach in turn, one single-hit box each, WaitTime apart
    Record rec = Learn(63);
    SKILLDATA& row = Plain(63);
    row.TriggerType = 2;
    row.Count = 1;
    row.Range = 3;
    row.WaitTime = 0.5f;
    row.bDetectClose = false;  // each effect keeps its own clone, so the two can be told apart
    ZQMob* a = MobAt(1);
    ZQMob* b = MobAt(2);
    ZQMob* c = MobAt(3);
    ZQMob* d = MobAt(3.5f);  // within FindRange(4) but past the reach count
    ASSERT_EQ(mobs->GetRangeMobCount(3), 3);
    row.Range = 2;  // reach count 2: the two front mobs only
    hero->m_NowMana = 100;
    skills->Play(rec);
    std::vector<std::pair<int, float>> placed;  // frame, x
    engine::Handle<GameObject> last;
    for (int f = 0; f < 30 * 3; ++f) {
        if (skills->m_gNowEffect.Get() != last.Get()) {
            last = skills->m_gNowEffect;
            placed.emplace_back(f, last->transform().position().x);
        }
        Frames(1);
    }
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].second, 1);
    EXPECT_FLOAT_EQ(placed[1].second, 2);
    EXPECT_EQ(placed[1].first - placed[0].first, 15);
    // each single-hit box strikes the first mob of its pass once
    EXPECT_EQ(Hits(a), 2);
    EXPECT_EQ(Hits(b), 0);
    EXPECT_EQ(Hits(c), 0);
    EXPECT_EQ(Hits(d), 0);
}

TEST_F(SkillTest, PatternOneMakesOneWavePerMobInReach) {
    Record rec = Learn(63);
    SKILLDATA& row = Plain(63);
    row.Count = 5;
    row.lifetime = 3;  // waves 3 / 5 = 0.6 s apart
    row.Range = 1;     // each wave's box may hit one mob
    ZQMob* a = MobAt(1);
    ZQMob* b = MobAt(2);
    hero->m_NowMana = 100;
    skills->Play(rec);
    std::vector<int> placed;
    engine::Handle<GameObject> last;
    for (int f = 0; f < 30 * 5; ++f) {
        if (skills->m_gNowEffect.Get() != last.Get()) {
            last = skills->m_gNowEffect;
            placed.push_back(f);
        }
        Frames(1);
    }
    // two mobs in reach: two waves, 0.6 s apart; each hits the front mob
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[1] - placed[0], 18, 1);
    EXPECT_EQ(Hits(a), 2);
    EXPECT_EQ(Hits(b), 0);
}

TEST_F(SkillTest, PatternThreeStrikesEachMobInReachOnceInRandomOrder) {
    Record blast = Learn(75);  // pattern 3, three waves, reach 5, 0.15 s between targets
    SKILLDATA& row = Plain(75);
    row.Count = 1;
    row.bDetectClose = false;
    std::vector<ZQMob*> line = {MobAt(1, 1e6), MobAt(2, 1e6), MobAt(3, 1e6)};
    hero->m_NowMana = 100;
    engine::Device::Seed(9);
    skills->Play(blast);
    Seconds(row.StartEffectTime + 3 * row.WaitTime + 0.5f);
    // three boxes, each allowed three hits in reach order: every box strikes
    // each of the three mobs once
    for (ZQMob* m : line) EXPECT_EQ(Hits(m, 1e6), 3);
}

// ------------------------------------------------------- buffs and sums ----

TEST_F(SkillTest, StackingBuffRestartsEveryTickOffCooldown) {
    Record guard = Learn(225);  // stack 3, lifetime 3, cooldown 4
    ASSERT_EQ(Row(225).Stack, 3);
    Row(225).cooltime = 5;
    Row(225).lifetime = 0.5f;
    inven->ActiveSkill = {guard};
    skills->InitData();
    EXPECT_EQ(guard->Runcount, 0);
    const double base = guard->EquipPowerFunc();  // run count 0: power x 1
    Seconds(0.1f);
    EXPECT_EQ(guard->Runcount, 1);
    EXPECT_DOUBLE_EQ(guard->EquipPowerFunc(), 2 * base);
    Seconds(5.0f - 1.0f / 30);
    EXPECT_EQ(guard->Runcount, 1) << "cooling";
    Seconds(0.1f + 1.0f / 30);
    EXPECT_EQ(guard->Runcount, 2);
    Seconds(5.1f);
    Seconds(5.1f);
    EXPECT_EQ(guard->Runcount, 4);
    EXPECT_DOUBLE_EQ(guard->EquipPowerFunc(), 4 * base) << "the power stops growing at the stack";

    // a new stage run clears the timing and the count
    skills->InitData();
    EXPECT_EQ(guard->Runcount, 0);
    EXPECT_EQ(guard->StartTime(), 0);
}

TEST_F(SkillTest, SumsForTheHeroStats) {
    Record haste = Learn(221);  // passive attack speed
    Record heal = Learn(71);    // HP recovery, lives 5 s after a cast
    Record slash = Learn(63);
    inven->ActiveSkill = {haste, heal, slash};
    EXPECT_NEAR(skills->GetAttackSpeed(), haste->EquipPower() / 100, 1e-6);
    EXPECT_GT(skills->GetAttackSpeed(), 0);
    EXPECT_DOUBLE_EQ(skills->GetRunSkill(SKILLPOWER::HP), 0) << "not live";
    heal->StartSkill();
    EXPECT_DOUBLE_EQ(skills->GetRunSkill(SKILLPOWER::HP), heal->EquipPower());
    // DAMAGE counts only the running attack skill, live or not
    slash->StartSkill();
    EXPECT_DOUBLE_EQ(skills->GetRunSkill(SKILLPOWER::DAMAGE), 0);
    // the booster scales every sum
    inven->GetItem(358)->SetItem(0, 1, 1);
    const double booster = inven->GetItem(358)->EquipPower();
    ASSERT_GT(booster, 0);
    EXPECT_NEAR(skills->GetRunSkill(SKILLPOWER::HP), heal->EquipPower() * (1 + booster / 100), 1e-9);
    Seconds(5.1f);
    EXPECT_DOUBLE_EQ(skills->GetRunSkill(SKILLPOWER::HP), 0);

    // speed: level over top level in floating point, 1 without a top level
    Row(63).SkillType = SKILLPOWER::SPEED;
    slash->NLevel(3);
    const int top = slash->ItemData()->MaxLevel;
    slash->StartSkill();
    ASSERT_TRUE(slash->IsLife());
    EXPECT_FLOAT_EQ(skills->GetSpeedRate(), top == 0 ? 1.0f : 3.0f / static_cast<float>(top));
    const_cast<ZQStruct::GITEMDATA*>(slash->ItemData())->MaxLevel = 0;
    EXPECT_FLOAT_EQ(skills->GetSpeedRate(), 1.0f);
    const_cast<ZQStruct::GITEMDATA*>(slash->ItemData())->MaxLevel = 4;
    EXPECT_FLOAT_EQ(skills->GetSpeedRate(), 0.75f);
    EXPECT_FLOAT_EQ(hero->GetSpeed(), 0.75f * ZQGlobal::HERO_MAXSPEED + static_cast<float>(ZQGlobal::HERO_SPEED));
}

TEST_F(SkillTest, AutoFlagAndRecoveryCast) {
    skills->AutoToggle();
    EXPECT_TRUE(skills->m_bAuto);
    skills->StopAutoPlay();
    EXPECT_FALSE(skills->m_bAuto);
    skills->AutoPlay();
    EXPECT_TRUE(skills->m_bAuto);

    Record heal = Learn(71);  // no mob needed for a recovery
    const double factor = heal->EquipPower();
    hero->m_NowHP = 1;
    hero->m_NowMana = 50;
    EXPECT_FLOAT_EQ(skills->Play(heal), Row(71).EndTime);
    EXPECT_NEAR(hero->m_NowHP, std::min(1 + factor, hero->GetMaxHP()), 1e-9);
    EXPECT_DOUBLE_EQ(hero->m_NowMana, 50 - Row(71).mana);
    EXPECT_FALSE(skills->IsSkill());
}

// --------------------------------------------------------- scripted fight ----

// What the stage loop does, without it: with a mob in reach the hero takes a
// turn once its wait and the skill wait are over, else it runs on.
class SkillFightTest : public SkillTest {
public:
    std::string Fight(uint32_t seed) {
        engine::Device::Seed(seed);
        page->StageType = 0;
        page->NowStage[0] = 1;
        hero->m_bDieFlag = false;
        hero->ResetPower();
        hero->SetMaxHP(5000);
        hero->transform().position({0, 0, 0});
        stage->Show(1, STAGETYPE::STAGE);
        page->m_kStageData = table->GetStageData(1, STAGETYPE::STAGE);
        inven->ActiveSkill.clear();
        for (int id : {63, 67, 75, 221, 225}) inven->ActiveSkill.push_back(Learn(id));
        skills->InitData();
        skills->AutoPlay();
        std::ostringstream log;
        const double gold0 = coins->GetCoin(COIN::GOLD);
        double waitUntil = 0;
        bool waitingSkill = false;
        for (int frame = 0; frame < 30 * 40 && mobs->GetMobCount() > 0 && !hero->m_bDieFlag; ++frame) {
            const double now = engine::Time::timeAsDouble();
            if (waitingSkill && skills->IsRun()) waitingSkill = false;
            if (mobs->Find(0)) {
                if (!waitingSkill && now >= waitUntil - 1e-6 && !hero->IsPlay()) {
                    const int casts = hero->m_AttackCount;
                    const float t = hero->AttackPlay();
                    waitUntil = now + t / hero->GetAttackSpeedDelay();
                    waitingSkill = true;
                    log << frame << (hero->m_AttackCount == casts ? " cast " : " swing ")
                        << (skills->m_AttackSkill ? skills->m_AttackSkill->NItem() : 0) << " mana "
                        << hero->m_NowMana << "\n";
                }
            } else {
                hero->Run();
                hero->transform().position(hero->GetPosition() + Vector3{hero->GetSpeed() / 30.0f, 0, 0});
            }
            Frames(1);
            for (const auto& h : mobs->m_kMoblist)
                if (ZQObject* m = h.Get(); m && m->m_bDieFlag && m->GetHP() <= 0 && m->m_nRest == 0) {
                    m->m_nRest = 1;
                    log << frame << " down " << m->m_nID << " gold " << coins->GetCoin(COIN::GOLD) - gold0 << "\n";
                }
        }
        EXPECT_FALSE(ZQGlobal::g_GameStop);
        log << "left " << mobs->MobCountString() << " hero " << hero->GetHP();
        return log.str();
    }
};

TEST_F(SkillFightTest, SameSeedSameLog) {
    const std::string a = Fight(42);
    // a fresh scene: the physics steps keep their phase to the clock
    TearDown();
    SetUp();
    const std::string b = Fight(42);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("left 0/9"), std::string::npos) << a;
    EXPECT_NE(a.find(" cast 63"), std::string::npos) << a;
    EXPECT_NE(a.find(" cast 75"), std::string::npos) << a;
}

}  // namespace
}  // namespace zqtest
