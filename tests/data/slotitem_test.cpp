// The owned-item record over the sample item sheet: the setters' side
// effects, the use-state digit, the formulas and the skill timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "battle/ZQHero.h"
#include "battle/ZQStageManager.h"
#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQWhole.h"
#include "tests/support/GameFixture.h"

namespace {

using ZQStruct::SLOTITEM;

// Puts single item records into known states and checks what each setter, price, power and timer
// then gives. The fixture boots the game, builds the tables from the packed sheets and makes the
// inventory records after that, so Item(id) is a live record and Row(id) the sheet row behind it.
// Expected values are fixed numbers or are worked out from the row and the table queries. A write
// to one record can change others in the same inventory, such as quests and unlocks, so the order
// of writes inside a test matters.
class SlotItemTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();  // "Create": the pack loads
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
        tables = ZQArrayManager::Instance();
        inven = ZQInvenManager::Instance();
        // Records take their row from the tables, so these have to be built before the inventory
        // is filled. A failed ASSERT in SetUp also keeps the test body from running on null
        // managers.
        ASSERT_TRUE(tables->IsInit());
        inven->AddJObject(engine::MakeArray());  // every record in its first state
        // The tests address records by fixed ids as high as 358, so an inventory too short for
        // them stops here and not in some misleading later check.
        ASSERT_GT(inven->m_nInvenDB.size(), 380u);
    }
    SLOTITEM& Item(int id) { return *inven->GetItem(id); }
    const ZQStruct::GITEMDATA& Row(int id) { return *tables->GetItemData(id); }

    ZQArrayManager* tables = nullptr;
    ZQInvenManager* inven = nullptr;
};

// A slot view that counts its refreshes.
class CountingView : public engine::Component, public ZQStruct::ISlotItemView {
    ENGINE_COMPONENT(CountingView, engine::Component)
public:
    // Goes up once per UpdateSlot call, so a view bound twice to one record would show double
    // counts.
    int refreshes = 0;
    void UpdateSlot() override { ++refreshes; }
};
ENGINE_NO_METHODS(CountingView)

TEST_F(SlotItemTest, UseStateIsTheUnitsDigitAndTheCopyCarriesOnlyIt) {
    SLOTITEM& w = Item(1);
    w.SetItem(4, 7, 23);
    // Only the last digit of the raw value is replaced: 23 becomes 21, and the 2 in the tens place
    // survives.
    w.NUsed(1);
    EXPECT_EQ(w.RawUsed(), 21);
    EXPECT_EQ(w.NUsed(), 1);
    EXPECT_TRUE(w.m_bUpdated());

    SLOTITEM copy;
    // Of the raw 21 the copy takes just the 1. Id, amount, level and sheet row come along, while
    // the tens digit and the update mark stay behind.
    copy.Copy(w);
    EXPECT_EQ(copy.RawUsed(), 1);
    EXPECT_EQ(copy.NItem(), 1);
    EXPECT_EQ(copy.NCount(), 4);
    EXPECT_EQ(copy.NLevel(), 7);
    EXPECT_EQ(copy.m_nSlot, 0);
    EXPECT_EQ(copy.ItemData(), w.ItemData());
    EXPECT_FALSE(copy.m_bUpdated());

    // This adds to the raw value, 21 + 10 = 31. A step of ten leaves the last digit alone, so the
    // use state is still 1.
    w.UpdateUsedValue(10);  // a card taken from the acquisition list
    EXPECT_EQ(w.RawUsed(), 31);
    EXPECT_EQ(w.NUsed(), 1);
}

TEST_F(SlotItemTest, InitLoadsRawAndCompanionOptionsStartEmpty) {
    SLOTITEM r;
    // Loading bypasses the marking done by the setters: the amount and sheet row are in place, yet
    // the record does not count as changed.
    r.Init(1, 3, 50, 51);
    EXPECT_EQ(r.NCount(), 1);
    EXPECT_EQ(r.ItemData(), tables->GetItemData(51));
    EXPECT_FALSE(r.m_bUpdated());
    // These two ids are handed the same leading 1 as record 51 above, but come out with amount 0
    // and use state 1.
    for (int id : {197, 217}) {
        SLOTITEM o;
        o.Init(1, 0, id - 1, id);
        EXPECT_EQ(o.NCount(), 0) << id;
        EXPECT_EQ(o.NUsed(), 1) << id;
    }
}

TEST_F(SlotItemTest, WeaponAmountOwnsCountsQuestsAndMarksOnlyOnChange) {
    SLOTITEM& w = Item(2);
    ASSERT_EQ(w.NUsed(), 0);
    // References to the live quest records, so later reads show what the weapon writes left in
    // them. The first checks expect 1, which relies on both starting at 0.
    SLOTITEM& day4 = *inven->DayQuest[4];
    SLOTITEM& loof5 = *inven->LoofQuest[5];
    w.NCount(5);
    EXPECT_EQ(w.NUsed(), 1);
    EXPECT_TRUE(w.m_bUpdated());
    EXPECT_EQ(day4.NCount(), 1);
    EXPECT_EQ(loof5.NCount(), 1);

    // The mark from the first write has to be cleared, or the next check could not tell an old
    // mark from a new one.
    w.m_bUpdated(false);
    w.NCount(5);
    EXPECT_FALSE(w.m_bUpdated()) << "same amount: no mark";
    EXPECT_EQ(day4.NCount(), 2) << "the counters run on every write";
    EXPECT_EQ(loof5.NCount(), 2);

    Item(26).NCount(1);  // accessory: daily 4 only
    EXPECT_EQ(day4.NCount(), 3);
    EXPECT_EQ(loof5.NCount(), 2);
}

TEST_F(SlotItemTest, OwnershipByAmountSkipsQuestsGoodsAndSkills) {
    struct Case {
        int id;
        int used;
    };
    // daily, achievement, repeating quest, goods, skill stay; relic, currency become owned
    for (Case c : {Case{237, 0}, Case{253, 0}, Case{243, 0}, Case{271, 0}, Case{63, 0}, Case{51, 1}, Case{284, 1}}) {
        SLOTITEM& r = Item(c.id);
        ASSERT_EQ(r.NUsed(), 0) << c.id;
        // Adding to the present amount makes the write a real change even for a record that starts
        // with stock, so a use state still at 0 is due to the item's kind.
        r.NCount(r.NCount() + 3);
        EXPECT_EQ(r.NUsed(), c.used) << c.id << " " << Row(c.id).type;
    }
}

TEST_F(SlotItemTest, SkillEnchantCounterRollsOverIntoALevel) {
    SLOTITEM& c = Item(358);
    const int goal = c.MaxCount();
    // With a goal of 1 the write of goal - 1 would be a write of 0 and would not show that the
    // level holds just below the goal.
    ASSERT_GT(goal, 1);
    c.NCount(goal - 1);
    EXPECT_EQ(c.NLevel(), 0);
    // Reaching the goal turns the amount into a level: the counter goes back to 0 and level 0
    // becomes 1.
    c.NCount(goal);
    EXPECT_EQ(c.NCount(), 0);
    EXPECT_EQ(c.NLevel(), 1);
}

TEST_F(SlotItemTest, SummonLevelRisesOneLevelPerWrite) {
    SLOTITEM& rate = Item(259);
    rate.SetItem(0, 1, 0);
    rate.NCount(600);  // passes the thresholds of levels 1 (100) and 2 (500)
    EXPECT_EQ(rate.NLevel(), 2);
    EXPECT_EQ(rate.NCount(), 600) << "the amount is kept";
    // Writing the same 600 again still runs the level test. At level 2 the threshold is 500, so
    // the record moves on to level 3.
    rate.NCount(600);
    EXPECT_EQ(rate.NLevel(), 3);
    EXPECT_EQ(rate.MaxCount(), ZQGlobal::GetRateLevelCount(3));
}

TEST_F(SlotItemTest, LevelIsCappedAtMaxLevelAndMarkedByTheAskedValue) {
    SLOTITEM& w = Item(1);
    const int maxLevel = Row(1).MaxLevel;
    ASSERT_GT(maxLevel, 0);
    w.SetItem(0, maxLevel, 1);
    // The stored level cannot move, but the mark compares the asked value, maxLevel + 50, with the
    // current level before the cap is applied.
    w.NLevel(maxLevel + 50);
    EXPECT_EQ(w.NLevel(), maxLevel);
    EXPECT_TRUE(w.m_bUpdated()) << "asked for a different level";

    SLOTITEM& q = Item(237);
    ASSERT_EQ(Row(237).MaxLevel, 0);
    q.NLevel(5000);
    EXPECT_EQ(q.NLevel(), 5000) << "no cap without MaxLevel";

    w.m_bUpdated(false);
    w.NLevel(maxLevel);
    EXPECT_FALSE(w.m_bUpdated());
}

TEST_F(SlotItemTest, CriticalUpgradeUnlocksTheSecondPairOnlyOnceAlreadyMaxed) {
    SLOTITEM& crit = Item(92);
    const int maxLevel = Row(92).MaxLevel;
    ASSERT_GT(maxLevel, 1);
    crit.SetItem(0, maxLevel - 1, 1);
    // This write moves the level from maxLevel - 1 to maxLevel. Arriving at the top is not enough
    // to unlock 93 and 94; the record has to be there already when the write comes.
    crit.NLevel(maxLevel);
    EXPECT_EQ(Item(93).NUsed(), 0);
    EXPECT_EQ(Item(94).NUsed(), 0);

    // the item list's preview: a copy of the maxed record written at MaxLevel
    SLOTITEM preview;
    // The preview is no member of the inventory, yet it carries id and level, so its setter still
    // reaches the inventory's own records 93 and 94.
    preview.Copy(crit);
    preview.NLevel(maxLevel);
    EXPECT_EQ(Item(93).NUsed(), 1);
    EXPECT_EQ(Item(94).NUsed(), 1);
}

TEST_F(SlotItemTest, CompanionJobGradeUnlocksItsPowerAndOptionRecords) {
    SLOTITEM& c = Item(107);  // companion 1: powers of group 1, options of group 4
    const int group = Row(107).Group;
    // Both helpers look the record up again on every call, so they read its present state. Option
    // records sit three groups above the power records: group 1 has its options in group 4.
    auto power = [&](int grade) { return inven->FindItem(ZQStruct::ItemKind::FriendPower, group, grade)->NUsed(); };
    auto option = [&](int grade) { return inven->FindItem(ZQStruct::ItemKind::GradePower, group + 3, grade)->NUsed(); };

    // State 2 opens the option of grade 2 and no power. State 3 then opens option 3 together with
    // power 2, so the power lies one grade below the state.
    c.NUsed(2);
    EXPECT_EQ(option(2), 1);
    EXPECT_EQ(option(1), 0);
    EXPECT_EQ(option(3), 0);
    EXPECT_EQ(power(1), 0);
    EXPECT_EQ(power(2), 0);

    c.NUsed(3);
    EXPECT_EQ(power(2), 1);
    EXPECT_EQ(option(3), 1);

    // Still unowned after states 2 and 3, which proves that the write of 1 below is what brings
    // record 111.
    EXPECT_EQ(Item(111).NUsed(), 0);
    c.NUsed(1);
    EXPECT_EQ(power(1), 1);
    EXPECT_EQ(Item(111).NUsed(), 1) << "the wind damage record comes with companion 1";

    c.NLevel(7);
    EXPECT_EQ(Item(111).NLevel(), 7) << "its level is mirrored";
}

TEST_F(SlotItemTest, MaxCountByKindAndItem) {
    struct Case {
        int id;
        int level;
        int expected;
    };
    const int c253 = Row(253).Count, c254 = Row(254).Count, c258 = Row(258).Count;
    // The two sides of group 2 have different goals: at level 4 record 79 expects 5 and record 63
    // expects 8. A sheet edit that moved either across would make those numbers wrong.
    ASSERT_GT(Row(79).Group, 2);
    ASSERT_LE(Row(63).Group, 2);
    // Most goals grow with the level, as 354 does: 4 * 2 * 500 + 1000 = 5000 at level 4. Record
    // 237 keeps its row's Count even at level 9.
    for (Case c : {Case{79, 4, 5}, Case{63, 4, 8}, Case{254, 3, c254 + 40}, Case{258, 3, c258 + 2},
                   Case{253, 2, c253 + 5}, Case{354, 4, 4 * 2 * 500 + 1000}, Case{356, 2, 2 * 1 * 500 + 1000},
                   Case{259, 2, 500}, Case{237, 9, Row(237).Count}}) {
        Item(c.id).SetItem(0, c.level, 0);
        EXPECT_EQ(Item(c.id).MaxCount(), c.expected) << c.id;
    }
}

TEST_F(SlotItemTest, PriceByItemAndKind) {
    struct Case {
        int id;
        int level;
        double count;
        int used;
        double expected;
    };
    const double loofPrice = Row(243).Price;
    const double loofGoal = Row(243).Count;
    ASSERT_GT(loofGoal, 0);
    // A repeating quest pays for whole goals and for at least one: 2.0 goals plus 0.9 gives twice
    // the price, and one short of a single goal still gives it once. Item 93 at level 2 costs 98 *
    // 8 + 0.016 = 784.016.
    for (Case c : {
             Case{91, 0, 0, 0, 0},
             Case{91, 1, 0, 0, 1.000005},
             Case{93, 0, 0, 0, 1},
             Case{93, 2, 0, 0, 98 * 8 + 32 / 2000.0},
             Case{88, 0, 0, 0, SLOTITEM::MathFunc(1)},
             Case{90, 99, 0, 0, 1 + 100 + 5000 - 50},
             Case{243, 0, 2 * loofGoal + 0.9, 0, 2 * loofPrice},
             Case{243, 0, loofGoal - 1, 0, loofPrice},
             Case{107, 0, 0, 2, Row(107).Price * 2},
             Case{139, 3, 0, 0, Row(139).Price * 24},
             Case{237, 0, 0, 0, Row(237).Price},
             Case{283, 0, 0, 0, 1},  // a price of 0 gives 1
             Case{305, 1, 0, 0, 50},
         }) {
        // The case fields run level, amount, use state, while SetItem takes the amount first.
        // Swapping the first two would still compile.
        Item(c.id).SetItem(c.count, c.level, c.used);
        EXPECT_NEAR(Item(c.id).NPrice(), c.expected, 1e-9) << c.id << " level " << c.level;
    }
    EXPECT_NEAR(SLOTITEM::MathFunc(1), 0.00010001, 1e-12);
    // Level 1 cost 50 in the list above and level 3 costs 150, so each level adds 50.
    Item(305).SetItem(0, 3, 0);  // two tutorial steps past the first
    EXPECT_EQ(Item(305).NPrice(), 150);
    Item(1).SetItem(0, 4, 1);
    EXPECT_EQ(Item(1).NPrice(), tables->GetEnforceStone(1, 4));
    Item(26).SetItem(0, 4, 1);
    EXPECT_EQ(Item(26).NPrice(), tables->GetEnforceStone(1, 4)) << "accessories start at grade 1 too";
    Item(92).SetItem(0, 5, 1);
    EXPECT_EQ(Item(92).NPrice(), tables->GetCriRate(5));
}

TEST_F(SlotItemTest, PowerOfUpgradesByLevelBands) {
    struct Case {
        int id;
        int level;
        double expected;
    };
    // Levels are picked on both sides of the steps in the factor. Item 88 gives 1 per level at 99,
    // 2 at 150 and 4 at 200; item 95 gives 5 per level up to 250 and 10 at 300.
    for (Case c : {Case{95, 199, 995}, Case{95, 250, 1250}, Case{95, 300, 3000}, Case{96, 300, 18000},
                   Case{99, 10, 5}, Case{88, 99, 99}, Case{88, 150, 300}, Case{88, 200, 800}, Case{89, 250, 10000},
                   Case{92, 15, 1.5}, Case{101, 7, 7}, Case{358, 3, 15}, Case{139, 2, Row(139).EquipPower + 2},
                   Case{102, 0, Row(102).EquipPower}}) {
        Item(c.id).SetItem(0, c.level, 1);
        EXPECT_NEAR(Item(c.id).EquipPowerFunc(), c.expected, 1e-9) << c.id << " level " << c.level;
    }
}

TEST_F(SlotItemTest, EquipmentPowersAndTheirOwnershipTests) {
    SLOTITEM& w = Item(1);
    const auto& d = Row(1);
    w.SetItem(0, 5, 0);
    // A weapon at level 5 reads the factor of level 6, one above its own. EquipPowerFunc gives
    // this without asking for ownership, whereas EquipPower gives 0 until the record is owned.
    const double equip = d.EquipPower * tables->GetEnforceData(6);
    EXPECT_NEAR(w.EquipPowerFunc(), equip, 1e-9);
    EXPECT_EQ(w.EquipPower(), 0) << "not owned";
    EXPECT_EQ(w.Hold1Power(), 0);
    EXPECT_EQ(w.Hold2Power(), 0);
    EXPECT_NEAR(w.Hold3Power(), (d.HoldPower3 * 5 + 5) / 100, 1e-12) << "no ownership test";

    w.SetItem(0, 5, 1);
    EXPECT_NEAR(w.Hold1Power(), 0.3 * equip, 1e-9);
    EXPECT_NEAR(w.Hold2Power(), d.HoldPower2 * 15, 1e-12);
    // At level 0 the third hold power is nothing, so the 5 added in the formula above is no flat
    // bonus.
    w.SetItem(0, 0, 1);
    EXPECT_EQ(w.Hold3Power(), 0);
    EXPECT_EQ(Item(63).Hold2PowerFunc(), 0) << "skills hold nothing";
}

TEST_F(SlotItemTest, StackedSkillCapsItsRunsWhenItsPowerIsRead) {
    int stacked = 0;
    for (const auto& r : inven->Skill)
        if (r->ItemData()->SkillData && r->ItemData()->SkillData->Stack == 3) stacked = r->NItem();
    ASSERT_NE(stacked, 0);
    SLOTITEM& s = Item(stacked);
    s.SetItem(0, 1, 2);
    // Seven runs exceed the stack of 3. The call below is made for its side effect alone: reading
    // the power writes the capped count back into the record.
    s.Runcount = 7;
    s.EquipPowerFunc();
    EXPECT_EQ(s.Runcount, 3);
}

TEST_F(SlotItemTest, TimeBasedCooldownClearsItsStartOncePassed) {
    int timed = 0;
    for (const auto& r : inven->Skill) {
        const auto* k = r->ItemData()->SkillData.get();
        if (k && k->needattack <= 0 && k->cooltime > 0) {
            timed = r->NItem();
            break;
        }
    }
    ASSERT_NE(timed, 0);
    SLOTITEM& s = Item(timed);
    // The wait is the longer of cooldown and lifetime, so a skill that lasts longer than its
    // cooldown is not ready again while it still runs.
    const float cool = std::max(s.ItemData()->SkillData->cooltime, s.ItemData()->SkillData->lifetime);
    EXPECT_EQ(s.Cooltime(), 0) << "never started";
    EXPECT_EQ(s.CooltimeText(), "");

    engine::Runtime::Step();  // the clock is past 0
    s.StartSkill();
    EXPECT_EQ(s.Runcount, 1);
    EXPECT_TRUE(s.IsCooltime());
    EXPECT_GT(s.Cooltime(), 0);
    engine::Runtime::Step(3);
    EXPECT_EQ(s.CooltimeText().back(), 's');
    // Taken after StartSkill, so waiting longer than the cooldown from here is sure to outlast the
    // skill's own start.
    const float start = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() - start > cool; }));
    EXPECT_EQ(s.Cooltime(), 0);
    EXPECT_EQ(s.CooltimeText(), "") << "the start was cleared";
    EXPECT_FALSE(s.IsCooltime());

    s.Reset();
    EXPECT_EQ(s.Runcount, 0);
    // Attack counts start at 0, so -1 cannot be mistaken for a start made before the first attack.
    EXPECT_EQ(s.Attackcount, -1);
}

TEST_F(SlotItemTest, BlankRecordReadsNeutral) {
    SLOTITEM& blank = SLOTITEM::Empty();
    EXPECT_EQ(blank.NItem(), 0);
    blank.StartSkill();
    EXPECT_EQ(blank.Runcount, 0);
    EXPECT_EQ(blank.Cooltime(), 0);
    EXPECT_EQ(blank.EquipPowerFunc(), 0);
    EXPECT_EQ(blank.MaxCount(), 0);
    EXPECT_TRUE(blank.IsMana(0));
    // The plain logarithm of 0 is minus infinity; this helper gives 0 so that formulas stay
    // finite.
    EXPECT_EQ(SLOTITEM::Log10(0), 0);
    EXPECT_FLOAT_EQ(SLOTITEM::Log10(1000), 3);
}

TEST_F(SlotItemTest, MarkRefreshesEachBoundViewOnceAndSkipsGoneViews) {
    auto* obj = engine::GameObject::Create("Row");
    auto* a = obj->AddComponent<CountingView>();
    auto* b = engine::GameObject::Create("Row2")->AddComponent<CountingView>();
    SLOTITEM& w = Item(2);
    ASSERT_EQ(w.NUsed(), 0);
    w.AddSlotUI(a);
    w.AddSlotUI(a);  // already bound
    w.AddSlotUI(b);
    // The first amount of an unowned weapon also makes it owned, which gives two marks. Had the
    // double binding of view a counted, it would show 4 refreshes here.
    w.NCount(2);
    EXPECT_EQ(a->refreshes, 2) << "ownership write and amount change each mark";
    EXPECT_EQ(b->refreshes, 2);

    w.m_bUpdated(false);
    EXPECT_EQ(a->refreshes, 2) << "clearing does not refresh";
    w.UpdateUI();
    EXPECT_EQ(a->refreshes, 3);
    EXPECT_FALSE(w.m_bUpdated());

    engine::Destroy(obj);
    w.m_bUpdated(true);
    // Two from the amount write, one from UpdateUI and one from this mark make 4. View a went with
    // its object, so it is not read again.
    EXPECT_EQ(b->refreshes, 4);
}


TEST_F(SlotItemTest, AttackBasedCooldownFollowsTheHerosAttacks) {
    int counted = 0;
    for (const auto& r : inven->Skill)
        if (const auto* k = r->ItemData()->SkillData.get(); k && k->needattack > 0) {
            counted = r->NItem();
            break;
        }
    if (counted == 0) GTEST_SKIP() << "no attack-based skill in the sample sheet";
    ZQHero* hero = ZQHero::Instance();
    ASSERT_NE(hero, nullptr);
    SLOTITEM& s = Item(counted);
    const int need = s.ItemData()->SkillData->needattack;
    EXPECT_TRUE(s.IsNeedAttackCount()) << "never started";
    // The hero's running attack total is the clock for these skills. Starting at 10 makes the
    // record remember 10 and count from there.
    hero->m_AttackCount = 10;
    s.StartSkill();
    EXPECT_EQ(s.Attackcount, 10);
    EXPECT_TRUE(s.IsCooltime());
    EXPECT_EQ(s.CooltimeText(), "0/" + std::to_string(need));
    hero->m_AttackCount = 10 + need;
    EXPECT_FALSE(s.IsCooltime());
    EXPECT_FLOAT_EQ(s.Cooltime(), 0);
    // The cooldown is the share of attacks still to come: (need - 2 * need) / need = -1 after
    // twice the needed number.
    hero->m_AttackCount = 10 + 2 * need;
    EXPECT_FLOAT_EQ(s.Cooltime(), -1) << "not clamped";
}


TEST_F(SlotItemTest, SkillPowerTakesItsElementsDamageRecordAndRelicWhenOwned) {
    SLOTITEM& fire = Item(63);
    ASSERT_EQ(fire.ItemData()->SkillData->Property, ZQEnum::PROPERTYPE::FIRE);
    fire.SetItem(0, 2, 2);
    // A skill at level 2 reads the factor of level 2 itself, unlike a weapon, which reads one
    // level higher.
    const double base = Row(63).EquipPower * tables->GetEnforceData(2) *
                        ZQStageManager::GetAttackRate(ZQEnum::PROPERTYPE::FIRE);
    EXPECT_NEAR(fire.EquipPowerFunc(), base, 1e-6) << "nothing owned: factor 1";

    Item(113).SetItem(0, 3, 0);  // fire damage and fire relic, levelled but not owned
    Item(59).SetItem(0, 4, 0);
    Item(112).SetItem(0, 5, 1);  // another element's record does not count
    EXPECT_NEAR(fire.EquipPowerFunc(), base, 1e-6);

    Item(113).SetUse(1);
    Item(59).SetUse(1);
    const double e = 1 + tables->GetDamagePwr(3) + Item(59).EquipPowerFunc();
    // If the bonus were 0 the boosted and plain powers would be equal and the last check would
    // prove nothing.
    ASSERT_GT(e, 1);
    EXPECT_NEAR(fire.EquipPowerFunc(), e * base, 1e-6 * e * base);
}

}  // namespace

TEST_F(SlotItemTest, FormulasAtTheLastWholeLevelNeverOverflow) {
    constexpr int kTop = std::numeric_limits<int>::max();
    SLOTITEM* records[] = {inven->Weapon.at(0).get(), inven->Accessory.at(0).get(), inven->Skill.at(0).get(),
                           &Item(354), &Item(88), &Item(90)};
    for (SLOTITEM* r : records) {
        SCOPED_TRACE(r->NItem());
        // NLevel would hold the value at the row's MaxLevel, so SetLevel is what gets a record to
        // the top of int.
        r->SetLevel(kTop);
        r->SetUse(1);
        EXPECT_TRUE(std::isfinite(r->EquipPowerFunc()));
        // An int product that wrapped round would often turn up negative, which is what these two
        // checks look for.
        EXPECT_GE(r->Hold2PowerFunc(), 0);
        EXPECT_GE(r->MaxCount(), 0);
        EXPECT_TRUE(std::isfinite(r->NPrice()));
    }
    for (const auto& w : inven->Weapon)
        if (w->ItemData()->HoldPower2 > 0) {
            w->SetLevel(kTop);
            EXPECT_GT(w->Hold2PowerFunc(), 0) << "a weapon's hold power grows with its level";
            break;
        }
    // the hero's level from a balance past the whole numbers is held at their end, with a warning
    ZQWhole::ForgetWarnings();
    // Old lines and remembered warnings are dropped first, so the line found below comes from
    // reading this balance.
    engine::Log::Clear();
    Item(ZQEnum::CoinItem(ZQEnum::COIN::LEVEL)).SetItem(1e20, 0, 1);
    ASSERT_NE(ZQHero::Instance(), nullptr);
    EXPECT_EQ(ZQHero::Instance()->NLevel(), kTop);
    EXPECT_TRUE(engine::Log::Contains("ZQHero.cpp"));
    // a level-up at the top stays there
    SLOTITEM& total = Item(ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill));
    total.SetLevel(kTop);
    // The huge amount asks for one more level, but the level is already the largest int and cannot
    // be raised without overflow.
    total.NCount(1e300);
    EXPECT_EQ(total.NLevel(), kTop);
}
