// The mob line-up of a stage row, the targeting queries, the four attack
// kinds and the payout of a kill, on the virtual clock with fixed seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSkillManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Renderer.h"
#include "engine/SkeletonAnimation.h"
#include "tests/support/StageFixture.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::COIN;
using ZQEnum::STAGETYPE;
using MOBSKILLTYPE = ZQMob::MOBSKILLTYPE;

namespace {

// An attacker whose values the test sets.
struct Striker : ZQObject {
    ENGINE_COMPONENT(Striker, ZQObject)
    double damage = 15;
    double GetTotalDamage() override { return damage; }
    double GetHitValue() override { return 100; }
};
ENGINE_NO_METHODS(Striker)

class MobTest : public zqtest::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        mobs = ZQMobManager::Instance();
        coins = ZQCoinManager::Instance();
        page = GamePlay::Instance();
        profile = ZQHeroManager::Instance();
        inven = ZQInvenManager::Instance();
        ASSERT_TRUE(mobs && coins && page && profile && inven);
        inven->AddJObject(engine::MakeArray());  // a fresh inventory: every record at zero
        ASSERT_FALSE(inven->m_nInvenDB.empty());
        hero->Show(true);
        hero->NTeam = hero->m_nID + 1000;  // the team the login's Create gives the hero
        hero->StopCoroutine("IRefresh");  // keeps the test's HP: refresh would reset it to the gear's maximum
        hero->SetMaxHP(1000);
        hero->transform().position({0, 0, 0});
        striker = GameObject::Create("Striker")->AddComponent<Striker>();
        striker->NTeam = 7;
        striker->SetMaxHP(100);
    }

    ZQMob* Mob(size_t i) const { return dynamic_cast<ZQMob*>(mobs->m_kMoblist.at(i).Get()); }

    // A lone mob of the slime look at world x, on an empty line-up.
    ZQMob* LoneMob(float x, float cooltime, MOBSKILLTYPE kind) {
        stage->Show(0, STAGETYPE::STAGE);  // a blank row: no line-up
        mobs->MakeMob(false, x, "Mob_Slime", "skin1", "Hit_1", "DieEffect_1", 50, cooltime, 30, 3, 1, 0);
        EXPECT_EQ(mobs->m_kMoblist.size(), 1u);
        ZQMob* mob = Mob(0);
        mob->m_aType = kind;
        return mob;
    }

    // The engine's uniform draws [0, 1] of a seed, as IsRate sees them.
    static std::vector<float> Draws(uint32_t seed, int n) {
        engine::Device::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < n; ++i) v.push_back(engine::Device::RandomValue());
        engine::Device::Seed(seed);
        return v;
    }

    ZQMobManager* mobs = nullptr;
    ZQCoinManager* coins = nullptr;
    GamePlay* page = nullptr;
    ZQHeroManager* profile = nullptr;
    ZQInvenManager* inven = nullptr;
    Striker* striker = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- line-up ----

TEST_F(MobTest, LineUpFromStageRows) {
    // stage 1: three groups of three, gap 8 before each group, 1.5 between mobs,
    // slime / mushroom / goblin at sizes 1 / 1.1 / 1.2 drawn 40/30/30 %
    const uint32_t seed = 11;
    engine::Device::Seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < 9; ++i) draws.push_back(engine::Device::RandomRange(0, 10));
    engine::Device::Seed(seed);
    stage->Show(1, STAGETYPE::STAGE);

    ASSERT_EQ(mobs->m_kMoblist.size(), 9u);
    const float xs[] = {8, 9.5f, 11, 20.5f, 22, 23.5f, 33, 34.5f, 36};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        ZQMob* mob = Mob(i);
        ASSERT_NE(mob, nullptr);
        const Vector3 p = mob->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, xs[i]);
        EXPECT_NEAR(p.z, static_cast<float>(i % 3) * 0.1f, 1e-6f);
        EXPECT_FLOAT_EQ(mob->GetPosition().x, xs[i]);  // the ground stands at the world origin
        EXPECT_EQ(mob->gameObject()->name(), engine::Format("{0}", xs[i]));
        const int r = draws[i];
        EXPECT_FLOAT_EQ(mob->m_fSize, r <= 3 ? 1.0f : r <= 6 ? 1.1f : 1.2f);
        EXPECT_EQ(mob->m_nID, static_cast<int>(i) + 1);
        EXPECT_EQ(mob->NTeam, 1);
        EXPECT_FALSE(mob->m_bBoss);
        EXPECT_DOUBLE_EQ(mob->GetMaxHP(), 30);
        EXPECT_DOUBLE_EQ(mob->GetDamage(), 3);
        EXPECT_FLOAT_EQ(mob->Cooltime, 2);
        EXPECT_EQ(mob->gameObject()->tag(), "Mob");
        EXPECT_EQ(mob->m_szDie, "DieEffect_1");
        // the body grows with the size, the HP bar does not; the reach by min(size, 1 + 0.4 size)
        EXPECT_FLOAT_EQ(mob->gameObject()->transform().Find("Body")->localScale().x, mob->m_fSize);
        EXPECT_FLOAT_EQ(mob->gameObject()->transform().Find("HPbar")->localScale().x, 1);
        EXPECT_NEAR(mob->m_AttackDist->transform().localPosition().x, -mob->m_fSize, 1e-6f);
    }
    EXPECT_FLOAT_EQ(mobs->m_MapDist, 37.5f);
    EXPECT_EQ(mobs->FindBoss(), nullptr);
    EXPECT_EQ(mobs->m_nCount, 10);

    // boss stage 1: no group, the king slime one gap past the start
    stage->Show(1, STAGETYPE::BOSS);
    ASSERT_EQ(mobs->m_kMoblist.size(), 1u);
    ZQMob* boss = Mob(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->m_bBoss);
    EXPECT_EQ(ZQMob::g_Boss.Get(), boss);
    EXPECT_EQ(mobs->FindBoss(), boss->gameObject());
    EXPECT_FLOAT_EQ(mobs->m_MapDist, 0);
    EXPECT_FLOAT_EQ(boss->transform().localPosition().x, 8);
    EXPECT_FLOAT_EQ(boss->transform().localPosition().z, 0.1f);
    EXPECT_FLOAT_EQ(boss->m_fSize, 1.6f);
    EXPECT_NEAR(boss->m_AttackDist->transform().localPosition().x, -1.6f, 1e-5f);
    EXPECT_DOUBLE_EQ(boss->GetMaxHP(), 300);
    EXPECT_DOUBLE_EQ(boss->GetDamage(), 9);
    EXPECT_FLOAT_EQ(boss->Cooltime, 2.5f);
    EXPECT_EQ(boss->m_szAttackEffect, mobs->m_sdata.BossAttackEffect);
    EXPECT_EQ(boss->m_szMissile, mobs->m_sdata.Missile);
    // past size 1/0.6 the reach grows by 1 + 0.4 size only
    mobs->MakeMob(false, 50, "Mob_Slime", "skin1", "", "", 0, 0, 1, 1, 2, 0);
    ASSERT_EQ(mobs->m_kMoblist.size(), 2u);
    EXPECT_NEAR(Mob(1)->m_AttackDist->transform().localPosition().x, -1.8f, 1e-5f);
    // a look without a template makes nothing and uses no id
    mobs->MakeMob(false, 60, "Mob_Nowhere", "skin1", "", "", 0, 0, 1, 1, 1, 0);
    EXPECT_EQ(mobs->m_kMoblist.size(), 2u);

    // the old line-up is gone; a stage past the list lines up nothing
    stage->Show(100000, STAGETYPE::STAGE);
    EXPECT_TRUE(mobs->m_kMoblist.empty());
    Frames(1);
    EXPECT_EQ(ZQMob::g_Boss.Get(), nullptr);
}

TEST_F(MobTest, QueriesMeasureAlongXFromTheHero) {
    engine::Device::Seed(3);
    stage->Show(1, STAGETYPE::STAGE);
    ASSERT_EQ(mobs->m_kMoblist.size(), 9u);
    // same size everywhere, so the reach bounds read plainly
    for (size_t i = 0; i < 9; ++i) Mob(i)->m_fSize = 1;
    Mob(0)->m_AttackDist->transform().localPosition({-1, 0, 0});  // the attack point at 7

    hero->transform().position({5, 0, 0});
    EXPECT_EQ(mobs->Find(2), nullptr);  // exactly at the bound: not in reach
    hero->transform().position({5.5f, 0, 0});
    EXPECT_EQ(mobs->Find(2), Mob(0));
    EXPECT_EQ(mobs->Find(0), nullptr);

    // the first listed with HP, not the nearest by distance; dead-flag is not read
    Mob(0)->m_NowHP = 0;
    hero->transform().position({40, 0, 0});
    EXPECT_EQ(mobs->Find(0), Mob(1));  // behind the hero counts

    // ahead only: 0 < dx <= range
    hero->transform().position({8, 0, 0});
    EXPECT_EQ(mobs->GetRangeMobCount(0.5f), 1);  // none
    EXPECT_EQ(mobs->GetRangeMobCount(1.5f), 1);  // one: 9.5
    EXPECT_EQ(mobs->GetRangeMobCount(3), 2);     // 9.5 and 11; the dead one at 8 is out
    const auto near = mobs->FindRange(0.1f);     // within 1.5
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], Mob(1));

    // of the first three living (9.5, 11, 20.5) those within 1.5 x 3 x size
    Mob(2)->m_fSize = 0.5f;  // 11 - 8 = 3 > 2.25
    const auto order = mobs->FindRangeOrder(3);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], Mob(1));
    EXPECT_TRUE(mobs->FindRangeOrder(0).empty());

    // counts: the score boss aside, the dead count once flagged
    for (size_t i = 0; i < 4; ++i) Mob(i)->m_bDieFlag = true;
    EXPECT_EQ(mobs->MobCountString(), "5/9");
    EXPECT_EQ(mobs->MobCountString2(), "4/9");
    EXPECT_EQ(mobs->GetMobCount(), 5);
}

// ---------------------------------------------------------------- attacks ----

TEST_F(MobTest, MobsAttackInTheirFourKinds) {
    for (MOBSKILLTYPE kind : {MOBSKILLTYPE::NORMAL, MOBSKILLTYPE::STUN, MOBSKILLTYPE::AVOID, MOBSKILLTYPE::HPREFRESH}) {
        SCOPED_TRACE(static_cast<int>(kind));
        hero->SetMaxHP(1000);
        if (auto* ani = hero->m_Ani.Get()) ani->Stop();
        ZQMob* mob = LoneMob(3, 2, kind);
        GameObject* flash = GameObject::Create("AttackFlash", mob->gameObject());
        flash->SetActive(false);
        mob->m_gAttacEffect = flash;
        ASSERT_LT(Vector3::Distance(hero->GetHitPos(), mob->GetAttackPos()), 4.0f);
        mob->m_NowHP = 10;
        striker->damage = 1;

        Seconds(2.0f - 1.0f / 30);
        EXPECT_FALSE(mob->m_bAttacked);  // the first check comes one cooldown after creation
        Frames(1);
        EXPECT_TRUE(mob->m_bAttacked);
        EXPECT_FALSE(mob->Hit(striker));  // unhittable from the attack's start to its hit step
        Seconds(0.1f);                    // the start step
        switch (kind) {
            case MOBSKILLTYPE::NORMAL: EXPECT_TRUE(flash->activeSelf()); break;
            case MOBSKILLTYPE::STUN:
                ASSERT_NE(hero->m_Ani.Get(), nullptr);
                EXPECT_TRUE(hero->m_Ani->IsPlaying("Stun"));
                break;
            case MOBSKILLTYPE::AVOID: EXPECT_TRUE(mob->m_bHitAvoid); break;
            case MOBSKILLTYPE::HPREFRESH: EXPECT_DOUBLE_EQ(mob->GetHP(), 30); break;
        }
        if (kind != MOBSKILLTYPE::NORMAL) {
            EXPECT_FALSE(flash->activeSelf());
        }
        EXPECT_DOUBLE_EQ(hero->GetHP(), 1000);
        Seconds(0.3f);  // the hit step: every kind strikes the hero
        EXPECT_DOUBLE_EQ(hero->GetHP(), 997);
        EXPECT_FALSE(mob->m_bAttacked);
        // the AVOID window lasts 1.2 s from the start step
        EXPECT_EQ(mob->Hit(striker), kind != MOBSKILLTYPE::AVOID);
        if (kind == MOBSKILLTYPE::AVOID) {
            Seconds(0.8f);
            EXPECT_FALSE(mob->Hit(striker));
            Seconds(0.2f);
            EXPECT_TRUE(mob->Hit(striker));
        }
    }
}

TEST_F(MobTest, AttackWaitsOutSkillsReachAndCooldown) {
    auto* skills = ZQSkillManager::Instance();
    ASSERT_NE(skills, nullptr);

    ZQMob* idle = LoneMob(3, 0, MOBSKILLTYPE::NORMAL);  // no cooldown: never attacks
    Seconds(5);
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000);
    EXPECT_TRUE(idle->Hit(striker));

    ZQMob* far = LoneMob(9, 2, MOBSKILLTYPE::NORMAL);  // out of reach
    Seconds(5);
    EXPECT_FALSE(far->m_bAttacked);
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000);

    // a running attack skill holds the mob: it looks again a frame plus a cooldown later
    ZQMob* mob = LoneMob(3, 2, MOBSKILLTYPE::NORMAL);
    skills->m_AttackSkill = std::make_shared<ZQStruct::SLOTITEM>();
    Seconds(2);
    EXPECT_FALSE(mob->m_bAttacked);
    skills->ClearNowSkill();
    Seconds(2);
    EXPECT_FALSE(mob->m_bAttacked);
    Frames(1);
    EXPECT_TRUE(mob->m_bAttacked);
}

TEST_F(MobTest, RefusedOrCutAttackLeavesTheMobHittable) {
    // another timed clip still plays: the attack is refused and nothing marks the mob
    ZQMob* mob = LoneMob(3, 2, MOBSKILLTYPE::NORMAL);
    mob->m_bPlayed = true;
    Seconds(2);
    EXPECT_FALSE(mob->m_bAttacked);
    EXPECT_TRUE(mob->Hit(striker));
    Seconds(1);
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000);

    // an attack cut before its hit step clears the mark with it
    mob = LoneMob(3, 2, MOBSKILLTYPE::NORMAL);
    Seconds(2);
    ASSERT_TRUE(mob->m_bAttacked);
    mob->StopCoroutine("IAnimation");
    EXPECT_FALSE(mob->m_bAttacked);
    EXPECT_TRUE(mob->Hit(striker));
    Seconds(1);
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000);
    // and the next attack runs as usual
    Seconds(1);
    EXPECT_TRUE(mob->m_bAttacked);
}

// ----------------------------------------------------------------- payout ----

TEST_F(MobTest, KilledMobPaysWithTheDrawsInOrder) {
    struct Case {
        const char* name;
        STAGETYPE kind;
        bool boss;
    };
    const Case cases[] = {{"hunting mob", STAGETYPE::STAGE, false}, {"boss", STAGETYPE::BOSS, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->StageType = static_cast<int>(c.kind);
        page->NowStage[0] = 1;
        const ZQStruct::STAGEDATA rec = table->GetStageData(1, c.kind);
        ASSERT_DOUBLE_EQ(profile->GetGold(70), 70);  // every factor at 1
        ASSERT_DOUBLE_EQ(profile->GetExp(35), 35);
        const int dropItem = table->FindItem(rec.DropGrade, rec.DropGroup, rec.DropType);
        ASSERT_GT(dropItem, 0);
        bool sawCube = false, sawNoCube = false, sawDrop = false;
        // seeds until each outcome came up
        for (uint32_t seed = 1; seed <= 1000 && !(seed > 20 && sawCube && sawNoCube && sawDrop); ++seed) {
            stage->Show(1, c.kind);
            ZQMob* mob = Mob(0);
            ASSERT_NE(mob, nullptr);
            ASSERT_EQ(mob->m_bBoss, c.boss);
            // the cube chance draws first, then the equipment chance
            const std::vector<float> v = Draws(seed, 2);
            const bool cube = v[0] <= 0.1f;
            const bool drop = v[1] <= rec.DropRate / 100.0f;
            sawCube |= cube, sawNoCube |= !cube, sawDrop |= drop;

            const double gold = coins->GetCoin(COIN::GOLD), exp = coins->GetCoin(COIN::EXP);
            const double cubes = coins->GetCoin(COIN::CUBE), dice = coins->GetCoin(COIN::DICE);
            const int kills = coins->m_MobCount, drops = coins->m_nEquipItemCount;
            const double owned = inven->GetItem(dropItem)->NCount();
            const double quest = inven->LoofQuest.at(2)->NCount();
            mob->SetDie();

            EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::GOLD) - gold, c.boss ? rec.bossgold : rec.Gold);
            EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::EXP) - exp, c.boss ? rec.bossexp : rec.Exp);
            EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::CUBE) - cubes, cube ? (c.boss ? rec.bossqube : rec.Cube) : 0);
            EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::DICE) - dice, cube && !c.boss ? 1 : 0);
            EXPECT_EQ(coins->m_nEquipItemCount - drops, drop ? 1 : 0);
            EXPECT_DOUBLE_EQ(inven->GetItem(dropItem)->NCount() - owned, drop ? 1 : 0);
            EXPECT_EQ(coins->m_MobCount - kills, 1);
            EXPECT_DOUBLE_EQ(inven->LoofQuest.at(2)->NCount() - quest, 1);  // the repeating kill quest
            EXPECT_TRUE(mob->m_bDieFlag);
            EXPECT_FALSE(mob->gameObject()->transform().Find("HPbar")->gameObject()->activeSelf());
            // exactly two draws: the next one is the third of the seed
            const float next = engine::Device::RandomValue();
            EXPECT_FLOAT_EQ(next, Draws(seed, 3)[2]);
        }
        EXPECT_TRUE(sawCube && sawNoCube && sawDrop);
    }
}

TEST_F(MobTest, AdventureKillPaysNothingButCounts) {
    page->StageType = static_cast<int>(STAGETYPE::ADVENTURE);
    page->NowStage[2] = 1;
    stage->Show(1, STAGETYPE::STAGE);
    const double gold = coins->GetCoin(COIN::GOLD);
    const int kills = coins->m_MobCount;
    const uint32_t seed = 5;
    const float first = Draws(seed, 1)[0];
    Mob(0)->SetDie();
    EXPECT_DOUBLE_EQ(coins->GetCoin(COIN::GOLD), gold);
    EXPECT_EQ(coins->m_MobCount, kills + 1);
    const float next = engine::Device::RandomValue();
    EXPECT_FLOAT_EQ(next, first);  // no draw at all
}

TEST_F(MobTest, DeadMobFadesOutOverTwoSeconds) {
    page->StageType = static_cast<int>(STAGETYPE::STAGE);
    ZQMob* mob = LoneMob(3, 2, MOBSKILLTYPE::NORMAL);
    engine::Handle<ZQMob> kept(mob);
    auto* renderer = mob->m_kskeletonAnimation->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    striker->damage = 100;
    EXPECT_FALSE(mob->Hit(striker));  // the kill
    ASSERT_TRUE(mob->m_bDieFlag);
    auto block = [&] {
        engine::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b;
    };
    auto alpha = [&] { return block().GetColor("_Color").a; };
    EXPECT_EQ(block().GetColor("_Black"), engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(alpha(), 1);
    Seconds(1);
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
    Seconds(1);
    EXPECT_TRUE(kept.Get());
    EXPECT_NEAR(alpha(), 0, 1e-4f);
    Frames(1);
    EXPECT_FALSE(kept.Get());  // the first frame past 2 s
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000);  // a dead mob attacks no more
    EXPECT_EQ(mobs->GetMobCount(), 0);
}

// --------------------------------------------------------- scripted fight ----

// A fight without the stage loop: the hero walks until a mob is in reach and
// strikes it every 0.2 s; the log holds every strike and the payouts.

class MobFightTest : public MobTest {
public:
    std::string Fight(uint32_t seed) {
        engine::Device::Seed(seed);
        page->StageType = 0;
        page->NowStage[0] = 1;
        hero->SetMaxHP(1000);
        hero->m_bDieFlag = false;
        hero->transform().position({0, 0, 0});
        stage->Show(1, STAGETYPE::STAGE);
        const double gold0 = coins->GetCoin(COIN::GOLD), cube0 = coins->GetCoin(COIN::CUBE);
        std::ostringstream log;
        // short: without a server the link's reconnect prompt freezes combat after a while
        for (int frame = 0; frame < 30 * 15 && mobs->GetMobCount() > 0; ++frame) {
            ZQObject* target = mobs->Find(2);
            if (!target) {
                hero->transform().position(hero->GetPosition() + Vector3{0.4f, 0, 0});
            } else if (frame % 6 == 0) {
                const bool landed = target->Hit(striker);
                log << frame << " mob " << target->m_nID << (landed ? " hit " : " no ") << target->GetHP()
                    << " hero " << hero->GetHP() << " gold " << coins->GetCoin(COIN::GOLD) - gold0 << " cube "
                    << coins->GetCoin(COIN::CUBE) - cube0 << "\n";
            }
            Frames(1);
        }
        EXPECT_FALSE(ZQGlobal::g_GameStop);
        log << "left " << mobs->MobCountString();
        return log.str();
    }
};

TEST_F(MobFightTest, SameSeedSameLog) {
    const std::string a = Fight(42);
    const std::string b = Fight(42);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("left 0/9"), std::string::npos) << a;
    EXPECT_NE(Fight(43), a);  // the kinds and the cubes are drawn anew
}
