// The hero: its stats from upgrades, stats, companions and grade, the attack
// turn's swings at the attack-speed interval, and regeneration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/ZQHero.h"
#include "battle/ZQSkillManager.h"
#include "data/SLOTITEM.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Device.h"
#include "engine/Runtime.h"
#include "net/Game_App.h"
#include "tests/support/StageFixture.h"

using engine::Time;
using ZQEnum::COIN;

namespace {

class HeroTest : public zqtest::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        inven = ZQInvenManager::Instance();
        profile = ZQHeroManager::Instance();
        coins = ZQCoinManager::Instance();
        ASSERT_TRUE(inven && profile && coins);
        inven->AddJObject(engine::MakeArray());
        // nothing owned, nothing upgraded: the formulas' neutral ground
        for (auto& r : inven->m_nInvenDB)
            if (r) r->SetItem(0, 0, 0);
        profile->Grade(1);
        coins->SetCoin(COIN::LEVEL, 250);
        hero->Create("skin1", 7, 0, 0);
        hero->Show(false);  // as the login leaves it
    }
    // Owns item id at the level.
    void Own(int id, int level) { inven->GetItem(id)->SetItem(0, level, 1); }

    ZQInvenManager* inven = nullptr;
    ZQHeroManager* profile = nullptr;
    ZQCoinManager* coins = nullptr;
};

}  // namespace

TEST_F(HeroTest, StatsFromRecordsAndGrade) {
    // Powers by hand from the item sheet: upgrades 88 attack (level), 89 hp
    // (10 x level), 90 hp regeneration (level), 91 crit damage (level), 92
    // crit rate (level / 10); stats 95 STR (5 x level), 96 HP (30 x level),
    // 97 VIT (5 x level), 98 CRI (3 x level), 100 ACC (3 x level), 101 DODGE
    // (level); companion powers their sheet power + level: 139 hit 5, 140
    // attack 10, 143 crit damage 10, 144 final damage 15, 146 avoid 10.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> own;  // item, level
        int grade = 1;
        double level = 250;
        double damage = 0, maxHP = 0, hpRefresh = 0, maxMana = 100, manaRefresh = 1;
        double criRate = 0, criAttack = 100, hit = 30, avoid = 0;
    };
    const Case cases[] = {
        {.name = "nothing", .own = {}},
        {.name = "attack upgrade and STR", .own = {{88, 50}, {95, 10}}, .damage = 100},
        {.name = "grade 6 multiplies damage and HP only",
         .own = {{88, 50}, {89, 20}, {90, 30}},
         .grade = 6,
         .damage = 5000,
         .maxHP = 20000,
         .hpRefresh = 30},
        {.name = "grade 11", .own = {{88, 10}}, .grade = 11, .damage = 50000},
        {.name = "grade 12 is neutral", .own = {{88, 10}}, .grade = 12, .damage = 10},
        // (50 + 0) x (100 + 12) / 100 x ((17 + 0) / 100 + 1)
        {.name = "companion attack and final damage",
         .own = {{88, 50}, {140, 2}, {144, 2}},
         .damage = 50 * 1.12 * 1.17},
        {.name = "HP and regeneration", .own = {{89, 5}, {96, 10}, {90, 7}, {97, 4}},
         .maxHP = 350, .hpRefresh = 27},
        // crit rate 250 / 10; crit damage 100 x (3 x 90 x 1 / 100 + 1 + 40 / 100 + 12)
        {.name = "crit", .own = {{92, 250}, {98, 30}, {91, 40}, {143, 2}}, .criRate = 25,
         .criAttack = 100 * (2.7 + 1 + 0.4 + 12)},
        {.name = "level 10250 doubles the CRI term", .own = {{98, 10}}, .level = 10250,
         .criAttack = 100 * (1.8 + 1)},
        {.name = "hit and avoid", .own = {{100, 5}, {139, 1}, {101, 7}, {146, 3}}, .hit = 30 + 15 + 6,
         .avoid = 7 + 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& r : inven->m_nInvenDB)
            if (r) r->SetItem(0, 0, 0);
        for (auto [id, level] : c.own) Own(id, level);
        profile->Grade(c.grade);
        coins->SetCoin(COIN::LEVEL, c.level);
        EXPECT_NEAR(hero->GetDamage(), c.damage, 1e-9);
        EXPECT_NEAR(hero->GetMaxHP(), c.maxHP, 1e-9);
        EXPECT_NEAR(hero->GetHPRefresh(), c.hpRefresh, 1e-9);
        EXPECT_NEAR(hero->GetMaxMana(), c.maxMana, 1e-9);
        EXPECT_NEAR(hero->GetManaRefresh(), c.manaRefresh, 1e-9);
        EXPECT_NEAR(hero->GetCriRate(), c.criRate, 1e-5);
        EXPECT_NEAR(hero->GetCriAttack(), c.criAttack, 1e-9);
        EXPECT_NEAR(hero->GetHitValue(), c.hit, 1e-9);
        EXPECT_NEAR(hero->GetAvoidValue(), c.avoid, 1e-9);
    }
}

TEST_F(HeroTest, CriticalRolls) {
    engine::Device::Seed(3);
    Own(88, 10);   // damage 10
    Own(91, 50);   // crit damage 150 %
    Own(93, 20);   // second-level crit damage + 20 %
    Own(94, 500);  // second-level crit rate 50 % (the record's top level)
    Own(92, 1000);  // crit rate 100 %
    int second = 0;
    for (int i = 0; i < 200; ++i) {
        const double d = hero->GetTotalDamage();
        EXPECT_TRUE(hero->m_bCriDamage);
        if (hero->m_bCriDamage2) {
            ++second;
            EXPECT_NEAR(d, 10 * 1.5 * 1.2, 1e-9);
        } else {
            EXPECT_NEAR(d, 10 * 1.5, 1e-9);
        }
    }
    EXPECT_GT(second, 50);
    EXPECT_LT(second, 150);

    Own(92, 999);  // 99.9 %: the second level is never rolled
    for (int i = 0; i < 200; ++i) {
        const double d = hero->GetTotalDamage();
        EXPECT_FALSE(hero->m_bCriDamage2);
        EXPECT_TRUE(d == 10 || std::abs(d - 15) < 1e-9) << d;
    }
    Own(92, 0);
    EXPECT_EQ(hero->GetTotalDamage(), 10);
    EXPECT_FALSE(hero->m_bCriDamage);
}

TEST_F(HeroTest, AttackSpeedShortensTheWaitBetweenSwings) {
    auto* app = Game_App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_GT(app->Test1, 0.7f) << "more attack speed must mean shorter waits";
    EXPECT_FLOAT_EQ(hero->GetAttackTimeScale(), 0.7f);
    EXPECT_FLOAT_EQ(hero->GetAttackSpeedDelay(), 1.0f);

    hero->ResetPower();
    hero->Show(true);
    // What the stage loop does with a mob in reach: a turn once the wait is
    // over and no timed clip holds the hero. Gaps between turns, in frames.
    auto gaps = [&] {
        std::vector<int> out;
        double waitUntil = 0;
        int last = -1;
        for (int f = 0; f < 300; ++f) {
            if (Time::timeAsDouble() >= waitUntil - 1e-6 && !hero->IsPlay()) {
                const int before = hero->m_AttackCount;
                const float length = hero->AttackPlay();
                EXPECT_EQ(hero->m_AttackCount, before + 1);
                EXPECT_TRUE(std::abs(length - 0.6f) < 1e-6 || std::abs(length - 0.7f) < 1e-6) << length;
                waitUntil = Time::timeAsDouble() + length / hero->GetAttackSpeedDelay();
                if (last >= 0) out.push_back(f - last);
                last = f;
            }
            engine::Runtime::Step();
        }
        return out;
    };
    engine::Device::Seed(5);
    const std::vector<int> slow = gaps();
    // with no attack speed each swing waits its whole clip: 18 or 21 frames
    ASSERT_FALSE(slow.empty());
    for (int g : slow) EXPECT_TRUE(g == 18 || g == 21) << g;

    Own(55, 70);  // the attack-speed relic at its top level
    EXPECT_GT(hero->GetAttackTimeScale(), 0.7f);
    EXPECT_GT(hero->GetAttackSpeedDelay(), 1.0f);
    engine::Device::Seed(5);
    const std::vector<int> fast = gaps();
    double sumSlow = 0, sumFast = 0;
    for (int g : slow) sumSlow += g;
    for (int g : fast) sumFast += g;
    EXPECT_GT(fast.size(), slow.size());
    EXPECT_LT(sumFast / static_cast<double>(fast.size()), sumSlow / static_cast<double>(slow.size()));
}

TEST_F(HeroTest, RegenerationStopsAtTheMaximum) {
    Own(89, 10);  // max HP 100
    Own(90, 30);  // 30 HP a second
    hero->ResetPower();
    hero->m_NowHP = 50;
    hero->m_NowMana = 99.5;
    hero->Show(true);  // the first pass at once
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 80);
    EXPECT_DOUBLE_EQ(hero->m_NowMana, 100);
    Seconds(1.0f);
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 100) << "capped, not 110";
    Seconds(3.0f);
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 100);

    // a higher maximum is taken up by the next pass
    Own(89, 20);
    hero->m_NowHP = 190;
    Seconds(1.0f);
    EXPECT_DOUBLE_EQ(hero->m_MaxHP, 200);
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 200);

    // the dead do not regenerate
    hero->m_NowHP = 0;
    hero->SetDie();
    Seconds(2.0f);
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 0);

    // recovery skills are capped the same way
    hero->ResetPower();
    hero->m_NowHP = 150;
    hero->RefreshPower(ZQEnum::SKILLPOWER::HP, 0.5);
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 200);
    hero->RefreshPower(ZQEnum::SKILLPOWER::DAMAGE, 0.5);
    EXPECT_DOUBLE_EQ(hero->m_NowHP, 200);
}

TEST_F(HeroTest, TappedSkillsQueueOne) {
    auto rec = [&](int id) { return inven->m_nInvenDB[static_cast<std::size_t>(id - 1)]; };
    hero->ResetPower();  // 100 mana
    hero->m_NowMana = 5;
    hero->SetSkill(rec(63));  // costs 10
    EXPECT_EQ(hero->m_nNextSkill, nullptr);

    hero->m_NowMana = 50;
    rec(63)->StartSkill();  // cooling down for 6 s
    hero->SetSkill(rec(63));
    EXPECT_EQ(hero->m_nNextSkill, nullptr);

    hero->SetSkill(rec(64));
    hero->SetSkill(rec(65));
    EXPECT_EQ(hero->m_nNextSkill, rec(65)) << "the last tapped";

    hero->StopAttack(1);
    EXPECT_FLOAT_EQ(hero->AttackPlay(), 0.5f);
    EXPECT_EQ(hero->m_nNextSkill, rec(65)) << "kept while attacks are suspended";
    Seconds(1.1f);

    // cast by the next turn even in manual mode, and not a basic attack
    ASSERT_FALSE(ZQSkillManager::Instance()->m_bAuto);
    const int attacks = hero->m_AttackCount;
    hero->AttackPlay();
    EXPECT_EQ(hero->m_nNextSkill, nullptr);
    EXPECT_EQ(hero->m_AttackCount, attacks);
    EXPECT_FALSE(hero->IsPlay());
}

TEST_F(HeroTest, AutomaticCastingPicksTheFirstUsableSkill) {
    auto rec = [&](int id) { return inven->m_nInvenDB[static_cast<std::size_t>(id - 1)]; };
    hero->ResetPower();
    // 63/64 cost 10 and cool 6 s; 67 costs 15 and waits 6 attacks; 221 is a buff
    struct Case {
        const char* name;
        std::vector<int> loadout;
        std::vector<int> started;
        double mana;
        int pick;  // 0: none
    };
    const Case cases[] = {
        {"first in slot order", {63, 64}, {}, 50, 63},
        {"skips an empty slot and a buff", {0, 221, 64}, {}, 50, 64},
        {"skips a cooling skill", {63, 64}, {63}, 50, 64},
        {"skips one short of attacks", {67, 64}, {67}, 50, 64},
        {"skips one that costs too much", {67, 64}, {}, 12, 64},
        {"none usable", {63}, {}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : {63, 64, 67, 221}) rec(id)->Reset();
        inven->ActiveSkill.clear();
        for (int id : c.loadout) inven->ActiveSkill.push_back(id == 0 ? nullptr : rec(id));
        for (int id : c.started) rec(id)->StartSkill();
        hero->m_NowMana = c.mana;
        const auto pick = hero->NextSkill();
        EXPECT_EQ(pick ? pick->NItem() : 0, c.pick);
    }

    // with nothing usable the automatic turn is a basic attack
    ZQSkillManager::Instance()->m_bAuto = true;
    const int attacks = hero->m_AttackCount;
    EXPECT_GT(hero->AttackPlay(), 0.0f);
    EXPECT_EQ(hero->m_AttackCount, attacks + 1);
}

TEST_F(HeroTest, InvincibilityRefusesHitsUntilItsFirstClear) {
    hero->ResetPower();
    hero->Show(true);
    auto* mob = engine::GameObject::Create("Mob")->AddComponent<ZQObject>();
    mob->NTeam = 2;
    hero->SetMusuk(1.0f);
    Seconds(0.5f);
    hero->SetMusuk(1.0f);  // does not extend the first
    const double hp = hero->m_NowHP;
    EXPECT_FALSE(hero->Hit(mob));
    EXPECT_EQ(hero->m_NowHP, hp);
    Seconds(0.6f);
    EXPECT_FALSE(hero->m_Musuk);
}
