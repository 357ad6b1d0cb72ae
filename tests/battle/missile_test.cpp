// Skill hit boxes (by reach, once per arming, single hits, sky shots meeting
// the ground) and the mobs' missiles (straight, homing, passing their own
// side, frozen combat).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/DamageBall.h"
#include "battle/ZQMissile.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "tests/support/StageFixture.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::SKILLPOSTION;
using ZQEnum::STAGETYPE;

namespace {

class HitBoxTest : public zqtest::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        inven = ZQInvenManager::Instance();
        mobs = ZQMobManager::Instance();
        ASSERT_TRUE(inven && mobs);
        inven->AddJObject(engine::MakeArray());
        for (auto& r : inven->m_nInvenDB)
            if (r) r->SetItem(0, 0, 0);
        inven->StopCoroutine("ISave");  // no server: a failed save link would freeze combat
        ZQHeroManager::Instance()->Grade(1);
        inven->GetItem(88)->SetItem(0, 10, 1);  // damage 10
        hero->Create("skin1", 7, 0, 0);
        hero->ResetPower();
        hero->Show(true);
        hero->StopCoroutine("IRefresh");
        hero->SetMaxHP(1000);
        hero->transform().position({0, 0, 0});
        stage->Show(0, STAGETYPE::STAGE);  // the map and its ground, no line-up
        mobs->m_sdata.MobSide = 1.5f;
    }

    ZQMob* MobAt(float x, float avoid = 0, float cooltime = 0) {
        mobs->MakeMob(false, x, "Mob_Slime", "skin1", "Hit_1", "DieEffect_1", avoid, cooltime, 1000, 5, 1, 0);
        return dynamic_cast<ZQMob*>(mobs->m_kMoblist.back().Get());
    }
    static int Hits(const ZQMob* m) { return static_cast<int>(std::lround((1000 - m->m_NowHP) / 10)); }

    // A placed skill effect's hit box.
    DamageBall* Ball(const std::string& effect, Vector3 at) {
        GameObject* fx = pool->RunParticle(nullptr, at, Vector3::one(), effect, 2);
        return fx ? fx->GetComponentInChildren<DamageBall>(true) : nullptr;
    }

    ZQInvenManager* inven = nullptr;
    ZQMobManager* mobs = nullptr;
};

TEST_F(HitBoxTest, StrikesByReachOncePerArming) {
    // hit count 3 over mobs at dx 1, 2, 3, 10, 11: the first three are within
    // 1.5 x 3 x 1 and each is struck once, 0.05 s after arming
    ZQMob* line[] = {MobAt(1), MobAt(2), MobAt(3), MobAt(10), MobAt(11)};
    DamageBall* ball = Ball("Skill_blast_Fire", {2, 0, 0});
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->gameObject()->activeSelf()) << "unarmed boxes stay off";
    ball->BeginSkill(hero, nullptr, 3, "Hit_Fire", false, SKILLPOSTION::MOB);
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(Hits(line[0]), 0);
    Frames(1);
    const int expect[] = {1, 1, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Hits(line[i]), expect[i]) << i;
    // the count is spent: no further hit of this arming, and no second pass
    EXPECT_FALSE(ball->Detect(line[0], line[0]->GetHitPos()));
    Seconds(1);
    EXPECT_EQ(Hits(line[0]), 1);
    // a new arming starts with cleared counts
    ball->BeginSkill(hero, nullptr, 3, "", false, SKILLPOSTION::MOB);
    Seconds(0.1f);
    EXPECT_EQ(Hits(line[0]), 2);
    EXPECT_EQ(Hits(line[3]), 0);
    // nothing ahead within reach: a mob behind the hero is never struck
    hero->transform().position({2.5f, 0, 0});
    ball->BeginSkill(hero, nullptr, 3, "", false, SKILLPOSTION::MOB);
    Seconds(0.1f);
    EXPECT_EQ(Hits(line[0]), 2);
    EXPECT_EQ(Hits(line[2]), 3);
}

TEST_F(HitBoxTest, SingleHitBoxStrikesOnceAndClosesItsEffect) {
    ZQMob* a = MobAt(1);
    ZQMob* b = MobAt(2);
    DamageBall* ball = Ball("Skill_slash_Fire", {1, 0, 0});
    ASSERT_NE(ball, nullptr);
    auto* life = ball->GetComponentInParent<Pool_Lifetime>();
    ASSERT_NE(life, nullptr);
    ball->BeginSkill(hero, b, 2, "Hit_Fire", true, SKILLPOSTION::MOB);
    Seconds(0.1f);
    // the pass offers its first mob, which need not be the aimed one
    EXPECT_EQ(Hits(a), 1);
    EXPECT_EQ(Hits(b), 0);
    EXPECT_TRUE(ball->m_bDetected);
    EXPECT_TRUE(life->IsClose()) << "closes after its single hit";

    // the owner struck the first mob after the arming: no hit, and every
    // later attempt fails
    DamageBall* again = Ball("Skill_slash_Fire", {1, 0, 0});
    ASSERT_NE(again, nullptr);
    again->BeginSkill(hero, b, 2, "", false, SKILLPOSTION::MOB);
    hero->AddHitter(a);
    Seconds(0.1f);
    EXPECT_EQ(Hits(a), 1);
    EXPECT_TRUE(again->m_bDetected);
    EXPECT_FALSE(again->Detect(b, b->GetHitPos()));
    EXPECT_EQ(Hits(b), 0);
    // a dead target is never a counted attempt
    a->m_bDieFlag = true;
    DamageBall* third = Ball("Skill_blast_Fire", {1, 0, 0});
    third->BeginSkill(hero, nullptr, 2, "", false, SKILLPOSTION::SKY);
    EXPECT_FALSE(third->Detect(a, a->GetHitPos()));
    EXPECT_EQ(third->m_nCount, 0);
}

TEST_F(HitBoxTest, SkyShotStrikesTheMobInReachWhenItMeetsTheGround) {
    struct Case {
        const char* name;
        float mobX;
        int hits;
    };
    // Find(1): the attack point (1 short of the mob) less than 1 ahead
    const Case cases[] = {{"a mob in reach", 1.5f, 1}, {"none in reach", 2.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->Show(0, STAGETYPE::STAGE);
        mobs->m_sdata.MobSide = 1.5f;
        ZQMob* mob = MobAt(c.mobX);
        Frames(1);
        GameObject* fx =
            pool->ShootParticle(nullptr, {c.mobX, 6, 0}, mob->gameObject(), 18, "Skill_arrow_Fire", 1.0f);
        ASSERT_NE(fx, nullptr);
        auto* ball = fx->GetComponentInChildren<DamageBall>(true);
        ASSERT_NE(ball, nullptr);
        ball->BeginSkill(hero, nullptr, 3, "Hit_Fire", false, SKILLPOSTION::SKY);
        Seconds(0.2f);
        EXPECT_EQ(Hits(mob), 0) << "still in the air";
        Seconds(0.8f);
        EXPECT_EQ(Hits(mob), c.hits);
        if (c.hits) {
            EXPECT_TRUE(ball->m_bDetected);
            EXPECT_EQ(ball->m_gEnemy.Get(), mob);
        }
    }
}

// ---------------------------------------------------------------- missiles ----

class MissileTest : public HitBoxTest {
protected:
    ZQMissile* Missile(const std::string& name, float life = 1.2f) {
        GameObject* g = pool->GetMissile(name, life);
        return g ? g->GetComponent<ZQMissile>() : nullptr;
    }
};

TEST_F(MissileTest, StraightAndHomingFlights) {
    ZQMob* shooter = MobAt(20, 50);
    auto* anchor = GameObject::Create("Anchor");
    anchor->transform().position({20, 5, 0});

    // NORMAL with the target at the launch point: zero direction, no motion
    ZQMissile* still = Missile("Missile_Sand");
    ASSERT_NE(still, nullptr);
    ASSERT_EQ(still->m_mType, ZQMissile::MTYPE::NORMAL);
    still->Begin(shooter, anchor, {20, 5, 0}, "Mob");
    EXPECT_EQ(still->m_vDir, Vector3{});
    Frames(5);
    EXPECT_EQ(still->transform().position(), Vector3(20, 5, 0));

    // NORMAL: speed x frame time along the unit direction
    ZQMissile* straight = Missile("Missile_Ice");
    straight->Begin(shooter, anchor, {20, 15, 0}, "Mob");
    EXPECT_EQ(straight->gameObject()->tag(), "Mob");
    EXPECT_EQ(straight->m_vStart, Vector3(20, 5, 0));
    Frames(3);
    EXPECT_NEAR(straight->transform().position().y, 5 + 3 * 20.0f / 30, 1e-3f);

    // FOLLOW at speed 20: 1 - e^(-20/7/30) (about 9 %) of what is left, a frame
    ZQMissile* homing = Missile("Missile_Fire");
    ASSERT_EQ(homing->m_mType, ZQMissile::MTYPE::FOLLOW);
    homing->Begin(shooter, anchor, {20, 25, 0}, "Mob");
    const float f = 1 - std::exp(-20.0f / 7 / 30);
    EXPECT_NEAR(f, 0.0909f, 1e-3f);
    float left = 20;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        left *= 1 - f;
        EXPECT_NEAR(25 - homing->transform().position().y, left, 1e-3f);
    }

    // frozen combat: no launch, no flight
    ZQGlobal::g_GameStop = true;
    EXPECT_EQ(Missile("Missile_Ice"), nullptr) << "the pool refuses missiles";
    const Vector3 at = straight->transform().position();
    Frames(3);
    EXPECT_EQ(straight->transform().position(), at);
    ZQGlobal::g_GameStop = false;
}

TEST_F(MissileTest, MobMissilePassesItsSideAndHitsTheHero) {
    ZQMob* between = MobAt(3);
    ZQMob* shooter = MobAt(8, 50);  // hit value 100: its hits land
    Frames(1);
    ZQMissile* m = Missile("Missile_Sand");
    ASSERT_NE(m, nullptr);
    const Vector3 target = hero->GetHitPos();
    m->Begin(shooter, nullptr, {target.x, shooter->GetShootPos().y, 0}, "Mob");
    Seconds(1);
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000 - shooter->GetDamage());
    EXPECT_DOUBLE_EQ(between->GetHP(), 1000) << "same tag: passed";
    // the hero's killer is the last attacker that got through
    EXPECT_EQ(ZQGlobal::GetGloblaObject("MyKiller"), shooter->gameObject());
    EXPECT_EQ(ZQGlobal::FindObject("MyKiller"), shooter->gameObject());
}

TEST_F(MissileTest, BossLaunchesItsMissileAtEachNormalAttack) {
    // the boss of stage 3 (a missile of the stage row), within reach of the hero
    mobs->MakeMob(true, 3, "Boss_DesertLord", "skin1", "Hit_Boss", "DieEffect_Boss", 50, 2, 1000, 7, 1, 0);
    ZQMob* boss = dynamic_cast<ZQMob*>(mobs->m_kMoblist.back().Get());
    ASSERT_NE(boss, nullptr);
    boss->m_szMissile = "Missile_Sand";
    Seconds(2.0f + 0.1f + 1.0f / 30);  // the first check, then the start step
    auto it = pool->m_Pool.find("Missile_Sand");
    ASSERT_NE(it, pool->m_Pool.end());
    ASSERT_EQ(it->second.m_List.size(), 1u);
    auto* missile = it->second.m_List[0]->GetComponent<ZQMissile>();
    EXPECT_EQ(missile->m_gShooter.Get(), boss);
    EXPECT_EQ(missile->gameObject()->tag(), "Mob");
    Seconds(1);
    // the attack's own hit step and the missile: two hits of 7
    EXPECT_DOUBLE_EQ(hero->GetHP(), 1000 - 2 * 7);
}

}  // namespace
