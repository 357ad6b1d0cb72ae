// The inventory over the sample item sheet: the login build, the quest
// counters, the skill loadouts, the card merge, the daily reset and the timers.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"

namespace {

using engine::Json;
using engine::MakeArray;
using engine::MakeObject;
using ZQStruct::SLOTITEM;

// Each test starts with loaded tables and an inventory in its first state, and can count change
// notifications through Listen.
class InventoryTest : public zqtest::GameFixture {
protected:
    // The inventory build reads the item tables, so they are loaded and checked first. The empty
    // array at the end gives every record its first state, as for a login without saved items.
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();  // "Create": the pack loads, the timers start
        ZQTableManager::Instance()->ReceiveCSV(MakeObject());
        tables = ZQArrayManager::Instance();
        inven = ZQInvenManager::Instance();
        ASSERT_TRUE(tables->IsInit());
        inven->AddJObject(MakeArray());
    }
    // The pointer is dereferenced unchecked, so the id must lie between 1 and the number of
    // records; use GetItem itself to test for a missing one.
    SLOTITEM& Item(int id) { return *inven->GetItem(id); }
    // Builds one saved record with the keys the login build reads. NUsed is the raw integer, which
    // can carry a card count in front of the state digit.
    static Json Element(int slot, double count, int level, int used) {
        Json e = MakeObject();
        e->Add("Slot", slot);
        e->Add("NCount", count);
        e->Add("NLevel", level);
        e->Add("NUsed", used);
        return e;
    }
    // A daily quest's use state set raw (no counters, no analytics).
    void DayState(int pos, int used) { inven->DayQuest[static_cast<std::size_t>(pos)]->SetUse(used); }
    int Notified() const { return notified; }
    // Only notifications after this call are counted, and the listener holds this fixture, so
    // tests compare running totals.
    void Listen() {
        inven->AddEvent(ZQListener::Of([this] { ++notified; }));
    }

    ZQArrayManager* tables = nullptr;
    ZQInvenManager* inven = nullptr;
    int notified = 0;
};

// A saved element is taken only if its Slot equals its position in the array; otherwise the record
// at that position keeps its first state.
TEST_F(InventoryTest, LoginBuildTakesElementsOnlyAtTheirOwnSlot) {
    int events = 0;
    inven->CBUpdateEvent = [&] { ++events; };
    const int firstLevel = tables->GetItemData(6)->FirstLevel;
    Json inv = MakeArray();
    inv->Push(Element(0, 3, 4, 12));  // raw use integer: card count 1, state 2
    inv->Push(MakeObject());          // no values: first state
    inv->Push(Element(2, 9, 9, 1));
    Json slotOnly = MakeObject();
    slotOnly->Add("Slot", 3);
    inv->Push(slotOnly);  // a slot but no values: first state too (below)
    inv->Push(Element(4, 1, 1, 1));
    // Neither side of the mismatch is touched: item 6, at this position, and item 7, which owns
    // slot 6, both stay at a count of 0.
    inv->Push(Element(6, 7, 7, 1));  // at position 5: ignored
    inven->AddJObject(inv);

    // The callback fires once for the whole build, not once per record.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Item(1).NCount(), 3);
    EXPECT_EQ(Item(1).NLevel(), 4);
    // The raw value survives as 12 while NUsed gives only its last digit, 2.
    EXPECT_EQ(Item(1).RawUsed(), 12);
    EXPECT_EQ(Item(1).NUsed(), 2);
    EXPECT_EQ(Item(3).NCount(), 9);
    EXPECT_EQ(Item(6).NCount(), 0);
    EXPECT_EQ(Item(6).NLevel(), firstLevel);
    EXPECT_EQ(Item(7).NCount(), 0);
    // Loading must not mark records as changed, or the timed save would send back what was just
    // received. Slot and item id must also stay one apart.
    for (const auto& r : inven->m_nInvenDB) {
        ASSERT_FALSE(r->m_bUpdated()) << r->NItem();
        ASSERT_EQ(r->m_nSlot, r->NItem() - 1);
    }

    // the attack upgrade starts owned at its first level: a slot-only element keeps it
    const auto* upgrade = tables->GetItemData(88);
    // The check below means something only if the first level is above zero; otherwise a level
    // wiped to zero would look the same as one that was kept.
    ASSERT_GT(upgrade->FirstLevel, 0);
    Json gaps = MakeArray();
    // Slots 0 to 87 are filled so that the last element lands on item 88, whose slot is 87.
    for (int i = 0; i < 88; ++i) {
        Json e = MakeObject();
        e->Add("Slot", i);
        gaps->Push(e);
    }
    inven->AddJObject(gaps);
    EXPECT_EQ(Item(88).NLevel(), upgrade->FirstLevel);
    EXPECT_EQ(Item(88).NUsed(), upgrade->FirstUse);
    EXPECT_EQ(Item(4).NLevel(), tables->GetItemData(4)->FirstLevel);

    // a rebuild starts over; elements beyond the sheet are dropped
    Json big = MakeArray();
    // Three elements more than there are records, with valid slot numbers, to show that the save
    // cannot make the inventory grow.
    for (std::size_t i = 0; i < inven->m_nInvenDB.size() + 3; ++i) big->Push(Element(static_cast<int>(i), 0, 0, 0));
    inven->AddJObject(big);
    EXPECT_EQ(Item(1).NCount(), 0);
    // The item table may hold null or zero-id entries, so the expected size counts only the real
    // rows.
    std::size_t rows = 0;
    for (const auto& d : tables->m_kGItemdata) rows += d && d->ID != 0;
    EXPECT_EQ(inven->m_nInvenDB.size(), rows);
}

// The views are indexed by position or by enum value, so a changed order would hand callers the
// wrong item even if the sizes still matched.
TEST_F(InventoryTest, TypedViewsFollowTheSheetOrder) {
    EXPECT_EQ(inven->Weapon.size(), 25u);
    EXPECT_EQ(inven->Accessory.size(), 25u);
    EXPECT_EQ(inven->Skill.size(), 44u);
    ASSERT_EQ(inven->Relics.size(), 12u);
    EXPECT_EQ(inven->Relics.front()->NItem(), 51);
    ASSERT_EQ(inven->Enforce.size(), 7u);
    EXPECT_EQ(inven->Enforce[static_cast<int>(ZQEnum::ENFORCE::critrate)]->NItem(), 92);
    ASSERT_EQ(inven->Stats.size(), 7u);
    EXPECT_EQ(inven->Stats.back()->NItem(), 101);
    EXPECT_EQ(inven->Friend.size(), 4u);
    EXPECT_EQ(inven->FriendJob.size(), 24u);
    EXPECT_EQ(inven->GradeAddPower.size(), 49u);
    EXPECT_EQ(inven->DayQuest.size(), 6u);
    EXPECT_EQ(inven->LoofQuest.size(), 10u);
    EXPECT_EQ(inven->Quest.size(), 6u);
    EXPECT_EQ(inven->TutoQuest.size(), 52u);
    // The size is asserted first because the next line indexes the view with the TICKET value.
    ASSERT_GT(inven->CoinItem.size(), static_cast<std::size_t>(ZQEnum::COIN::TICKET));
    EXPECT_EQ(inven->CoinItem[static_cast<int>(ZQEnum::COIN::TICKET)]->NItem(), 288);
    // the views share the records
    EXPECT_EQ(inven->Weapon.front().get(), inven->GetItem(1));
}

// Item ids are 1-based: 0 and n + 1 give null while n is still valid.
TEST_F(InventoryTest, LookupsAtTheirBounds) {
    const int n = static_cast<int>(inven->m_nInvenDB.size());
    EXPECT_EQ(inven->GetItem(0), nullptr);
    EXPECT_EQ(inven->GetItem(n + 1), nullptr);
    EXPECT_NE(inven->GetItem(n), nullptr);
    // Neighbours stop at the border between types: item 2 follows item 1, but weapon 25 has no
    // next although item 26 exists, and accessory 26 has no previous.
    EXPECT_EQ(inven->GetNextLeveItem(1), inven->GetItem(2));
    EXPECT_EQ(inven->GetNextLeveItem(25), nullptr) << "the last weapon";
    EXPECT_EQ(inven->GetPrevLeveItem(26), nullptr) << "the first accessory";
    EXPECT_EQ(inven->GetPrevLeveItem(1), nullptr);
    EXPECT_EQ(inven->GetNextLeveItem(n), nullptr);
    // The lookup by type name returns a record or null, while the one by number returns an item
    // id, with 0 for no match.
    EXPECT_EQ(inven->FindItem("동료파워", 9, 9), nullptr);
    EXPECT_EQ(inven->FindItem(1, 0, 0), 1) << "the first common weapon of grade 1";
    EXPECT_EQ(inven->FindItem(1, 0, 1), 26);
    EXPECT_EQ(inven->FindItem(99, 0, 0), 0);
    // Adding to id 0 is ignored. Adding to a real item raises its count and also moves it from
    // state 0 to 1.
    inven->AddItem(0, 5);
    inven->AddItem(2, 5);
    EXPECT_EQ(Item(2).NCount(), 5);
    EXPECT_EQ(Item(2).NUsed(), 1);
    EXPECT_FALSE(inven->IsADUser());
    Item(377).NCount(1);
    EXPECT_TRUE(inven->IsADUser());
    EXPECT_EQ(inven->GetFriendName(1, 2), tables->GetItemData(115)->m_szTitle);
    EXPECT_EQ(inven->GetFriendName(1, 99), "");
}

// Follows one quest's states, 0 open, 1 done and 2 claimed, and how quest 0 reacts once quests 1
// to 5 are no longer open.
TEST_F(InventoryTest, DailyQuestCounterAndTheAllDoneQuest) {
    Listen();
    // a claimed entry changes nothing and notifies nobody
    DayState(3, 2);
    inven->DayQuest_Add(3);
    EXPECT_EQ(inven->DayQuest[3]->NCount(), 0);
    EXPECT_EQ(Notified(), 0);
    // an open entry counts and the listeners hear of it, with others still open
    inven->DayQuest_Add(5);
    EXPECT_EQ(inven->DayQuest[5]->NCount(), 1);
    EXPECT_EQ(inven->DayQuest[0]->NUsed(), 0);
    EXPECT_EQ(Notified(), 1);
    inven->DayQuest_Add(5);
    EXPECT_EQ(Notified(), 2);

    // entries 1-5 done or claimed, 3 done but unclaimed, the all-done quest claimed
    for (int i = 1; i <= 5; ++i) DayState(i, i == 3 ? 1 : 2);
    DayState(0, 2);
    // A done but unclaimed entry does not count further, yet its listeners are told, unlike the
    // claimed entry at the start. Quest 0 must stay claimed and not fall back to claimable.
    inven->DayQuest_Add(3);
    EXPECT_EQ(inven->DayQuest[0]->NUsed(), 2);
    EXPECT_EQ(inven->DayQuest[3]->NCount(), 0) << "a done entry does not count";
    EXPECT_EQ(Notified(), 3);

    // the last open entry reaching its goal makes the all-done quest claimable
    DayState(0, 0);
    DayState(4, 0);
    SLOTITEM& q4 = *inven->DayQuest[4];
    // One below the goal, so a single add completes the last open entry and with it quest 0, in
    // one notification.
    q4.SetItem(q4.MaxCount() - 1, q4.NLevel(), 0);
    inven->DayQuest_Add(4);
    EXPECT_EQ(q4.NUsed(), 1);
    EXPECT_EQ(inven->DayQuest[0]->NUsed(), 1);
    EXPECT_EQ(Notified(), 4);
    inven->DayQuest_Add(99);  // no such entry
    EXPECT_EQ(Notified(), 4);
}

// Unlike a daily quest, these go on counting once done: the second add takes the count to the goal
// plus one while the state stays at 1.
TEST_F(InventoryTest, RepeatingAndAchievementCountersKeepCountingPastTheGoal) {
    Listen();
    SLOTITEM& a = *inven->Quest[0];
    a.SetItem(a.MaxCount() - 1, a.NLevel(), 0);
    inven->Quest_Add(0);
    EXPECT_EQ(a.NUsed(), 1);
    inven->Quest_Add(0);
    EXPECT_EQ(a.NCount(), a.MaxCount() + 1);
    EXPECT_EQ(a.NUsed(), 1);
    EXPECT_EQ(Notified(), 2);

    SLOTITEM& kills = *inven->LoofQuest[2];
    kills.SetUse(2);  // claimed: a met goal makes it claimable again
    // The whole goal is added in one call, which turns the claimed state 2 back into 1.
    inven->LoofQuest_MobCount(kills.MaxCount());
    EXPECT_EQ(kills.NCount(), kills.MaxCount());
    EXPECT_EQ(kills.NUsed(), 1);
}

// A loadout is a list of records in which item id 0 marks a blank place, and a skill may stand in
// only one place of it.
TEST_F(InventoryTest, SkillOnASlotFillsBlanksAndLeavesItsOldSlot) {
    inven->InitActiveSkill();
    // The selection is zero-based, so 1 means ActiveSkill2, the list the updates below write to.
    ZQHeroManager::Instance()->SelectSkill = 1;
    auto skill = inven->m_nInvenDB[62];  // item 63
    // Placing at position 3 of an empty list has to create positions 0 to 2 first, giving four
    // entries.
    inven->UpdateActiveSkill(3, skill);
    ASSERT_EQ(inven->ActiveSkill2.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(inven->ActiveSkill2[static_cast<std::size_t>(i)]->NItem(), 0);
    EXPECT_EQ(inven->ActiveSkill2[3], skill);
    // Moving the skill to position 1 leaves a blank at 3, so the length and the other positions do
    // not shift.
    inven->UpdateActiveSkill(1, skill);
    EXPECT_EQ(inven->ActiveSkill2[1], skill);
    EXPECT_EQ(inven->ActiveSkill2[3]->NItem(), 0);
    EXPECT_EQ(inven->ActiveSkill, inven->ActiveSkill2) << "the selected loadout is reselected";
    EXPECT_TRUE(inven->ActiveSkill1.empty());
    // A negative position is ignored and leaves the list at four entries.
    inven->UpdateActiveSkill(-1, skill);
    EXPECT_EQ(inven->ActiveSkill2.size(), 4u);

    inven->ResetSkill();
    EXPECT_TRUE(inven->ActiveSkill2.empty());
    EXPECT_TRUE(inven->ActiveSkill.empty());
}

// Ids arrive as text. Zero, negative, non-numeric and unknown ones are skipped without leaving a
// blank, so 63 and 64 end up next to each other.
TEST_F(InventoryTest, LoginLoadoutTakesPositiveIdsOfRecords) {
    inven->InitActiveSkill();
    Json ids = MakeArray();
    for (const char* t : {"63", "0", "abc", "-4", "99999", "64"}) ids->Push(t);
    inven->AddActiveSkill(4, ids);
    ASSERT_EQ(inven->ActiveSkill5.size(), 2u);
    EXPECT_EQ(inven->ActiveSkill5[0]->NItem(), 63);
    EXPECT_EQ(inven->ActiveSkill5[1]->NItem(), 64);
    // There are five loadouts, 0 to 4, so index 5 is ignored; a null id list likewise leaves its
    // loadout empty.
    inven->AddActiveSkill(5, ids);  // no such loadout
    inven->AddActiveSkill(0, Json{});
    EXPECT_TRUE(inven->ActiveSkill1.empty());
    inven->SelectSkill(4);
    EXPECT_EQ(inven->ActiveSkill, inven->ActiveSkill5);
    EXPECT_EQ(ZQHeroManager::Instance()->SelectSkill, 4);
    // Selecting a loadout that does not exist empties the active list instead of keeping the
    // previous one.
    inven->SelectSkill(7);
    EXPECT_TRUE(inven->ActiveSkill.empty());
}

// A draw picks different cards of one group and raises each by one. Three draws bring the group's
// total to 3, and drawing every card then adds the group's size.
TEST_F(InventoryTest, CardMergeRaisesDistinctCardsOnce) {
    const auto group = inven->GetSkillItem(1);
    ASSERT_GE(group.size(), 4u);
    auto drawn = inven->RandomSkillItemAddCount(1, 3);
    ASSERT_EQ(drawn.size(), 3u);
    std::set<int> ids;
    for (const auto& r : drawn) {
        ids.insert(r->NItem());
        EXPECT_EQ(r->NCount(), 1);
        EXPECT_EQ(r->ItemData()->Group, 1);
    }
    // The set drops repeats, so three ids from three draws mean that no card was picked twice.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(inven->GetCountSkillItem(1), 3);

    auto all = inven->RandomSkillItemAddCount(1, 0);  // 0: every card
    EXPECT_EQ(all.size(), group.size());
    EXPECT_EQ(inven->GetCountSkillItem(1), static_cast<long long>(3 + group.size()));
    EXPECT_TRUE(inven->RandomSkillItemAddCount(99, 3).empty());
}

// The job's state depends on how the companion's grade, kept in its use value, compares with the
// job's own grade.
TEST_F(InventoryTest, CompanionJobStatesFromTheJobGrade) {
    SLOTITEM& companion = Item(107);
    struct Case {
        int jobGrade;
        int expected;
    };
    SLOTITEM* job4 = inven->FindItem("전직", 1, 4);
    ASSERT_NE(job4, nullptr);
    // For a job of grade 4, companion grade 3 is one step short and gives 1, grade 2 gives 3, and
    // grades 4 and 6 have reached it and give 2. Grade 0 gives 0.
    for (Case c : {Case{0, 0}, Case{3, 1}, Case{2, 3}, Case{4, 2}, Case{6, 2}}) {
        companion.SetUse(c.jobGrade);
        inven->_MakeFriendJob(*job4);
        EXPECT_EQ(job4->NUsed(), c.expected) << "companion grade " << c.jobGrade;
    }
}

class DailyResetTest : public InventoryTest {
protected:
    // Sets the device's local clock to nine in the morning of the given date and runs the daily
    // reset directly, so no test has to wait for midnight.
    void ResetOn(int y, unsigned m, unsigned d) {
        using namespace std::chrono;
        engine::Device::SetLocalBase(sys_days(year{y} / month{m} / day{d}) + hours(9));
        inven->TodayFunction();
    }
    // Puts an item in the bought state and then clears its change flag, so a flag seen later can
    // only come from the reset.
    void Bought(int id, double count) {
        Item(id).SetItem(count, Item(id).NLevel(), 1);
        Item(id).m_bUpdated(false);
    }
    // Works only for items with shop data, since the pointer is followed unchecked.
    ZQEnum::BUYLIMIT Limit(int id) { return tables->GetItemData(id)->ShopData->BuyLimit; }
};

TEST_F(DailyResetTest, WeekdayResetsDailyThingsOnly) {
    // The sheet's limits are checked first, so a changed sheet fails here and not as a puzzling
    // reset result below.
    ASSERT_EQ(Limit(270), ZQEnum::BUYLIMIT::DAY_1);
    ASSERT_EQ(Limit(275), ZQEnum::BUYLIMIT::DAY7_2);
    ASSERT_EQ(Limit(276), ZQEnum::BUYLIMIT::MONTH_1);
    ASSERT_EQ(Limit(267), ZQEnum::BUYLIMIT::BUY_1);
    for (int id : {270, 275, 276, 267}) Bought(id, 2);
    inven->DayQuest[2]->SetItem(3, 1, 2);
    Item(162).SetItem(2, 1, 1);
    const double tickets = Item(288).NCount();

    ResetOn(2026, 2, 3);  // a Tuesday
    EXPECT_EQ(Item(270).NUsed(), 0);
    EXPECT_EQ(Item(270).NCount(), 0);
    EXPECT_TRUE(Item(270).m_bUpdated());
    // Weekly, monthly and per-account items must be left alone entirely, even their change flags.
    for (int id : {275, 276, 267}) {
        EXPECT_EQ(Item(id).NUsed(), 1) << id;
        EXPECT_FALSE(Item(id).m_bUpdated()) << id;
    }
    EXPECT_EQ(inven->DayQuest[2]->NUsed(), 0);
    EXPECT_EQ(inven->DayQuest[2]->NCount(), 0);
    EXPECT_EQ(Item(162).NCount(), 0);
    // Tickets are added to what the player already holds instead of being set to the daily amount,
    // and the maximum is twice that amount.
    EXPECT_EQ(Item(288).NCount(), tickets + ZQGlobal::TODAY_TICKET);
    EXPECT_EQ(Item(288).MaxValue, 2.0 * ZQGlobal::TODAY_TICKET);
}

// This date meets the weekly and the monthly condition at once. Daily items lose state and count,
// while the longer limits only have their state reopened.
TEST_F(DailyResetTest, SundayOnTheFirstReopensWeeklyAndMonthlyKeepingTheirCounts) {
    for (int id : {270, 275, 276, 274, 267}) Bought(id, 2);
    ResetOn(2026, 2, 1);  // a Sunday and the first of the month
    EXPECT_EQ(Item(270).NCount(), 0);
    for (int id : {275, 276, 274}) {
        EXPECT_EQ(Item(id).NUsed(), 0) << id;
        EXPECT_EQ(Item(id).NCount(), 2) << id << ": its purchase count stays";
    }
    EXPECT_EQ(Item(267).NUsed(), 1) << "per account: never reset";
}

TEST_F(DailyResetTest, BoostersEndTogetherOnTheExperienceBoostersDay) {
    ZQGlobal::DAYCOUNT = 40;
    // A booster's level holds the day on which it ends, compared with DAYCOUNT: 41 is still ahead
    // at 40 and is reached at 41.
    Item(378).SetItem(1, 41, 1);
    // Its own day, 39, has already passed, yet it must keep running until 378 ends and then stop
    // with it.
    Item(379).SetItem(1, 39, 1);  // only 378's day counts
    ResetOn(2026, 2, 3);
    EXPECT_EQ(Item(378).NUsed(), 1);
    EXPECT_EQ(Item(379).NUsed(), 1);
    ZQGlobal::DAYCOUNT = 41;
    ResetOn(2026, 2, 4);
    for (int id : {378, 379}) {
        EXPECT_EQ(Item(id).NUsed(), 0) << id;
        EXPECT_EQ(Item(id).NCount(), 0) << id;
    }
}

TEST_F(InventoryTest, PlayTimeCountsTheDailyAndRepeatingTimeQuestsEverySecond) {
    SLOTITEM& day = *inven->DayQuest[1];
    SLOTITEM& loof = *inven->LoofQuest[1];
    const double d0 = day.NCount(), l0 = loof.NCount();
    const float start = engine::Time::time();
    // Waiting 3.5 seconds spans three or four one-second ticks, depending on where in the second
    // the wait began, hence the two bounds below.
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() - start >= 3.5f; }));
    EXPECT_GE(day.NCount() - d0, 3);
    EXPECT_LE(day.NCount() - d0, 4);
    // Both quests are fed by the same tick, so their gains must match exactly, whichever number it
    // was.
    EXPECT_EQ(loof.NCount() - l0, day.NCount() - d0);
}

// ---------------------------------------------- the timed save on the wire ----

class InventorySaveTest : public zqtest::NetFixture {};

TEST_F(InventorySaveTest, ChangedRecordsLeaveWithinOneSavePeriodAndNothingWhenUnchanged) {
    Boot();
    Connect();
    LoginAs("saver");
    GiveItems(5);
    auto* inven = ZQInvenManager::Instance();
    // Login and setup may already have sent saves, so the later checks compare with this count and
    // not with zero.
    const std::size_t before = server->RequestCount("UpdateGameData");
    // a full period with nothing changed sends nothing
    float start = engine::Time::time();
    // Waiting a second longer than the save period makes sure that one save point has passed with
    // nothing to send.
    ASSERT_TRUE(Pump([&] { return engine::Time::time() - start > ZQGlobal::g_SaveTime + 1.0f; }, 2000));
    EXPECT_EQ(server->RequestCount("UpdateGameData"), before);

    // Setting the count marks the record as changed, which is what the next timed save looks for.
    inven->GetItem(3)->NCount(7);
    start = engine::Time::time();
    ASSERT_TRUE(Pump([&] { return server->RequestCount("UpdateGameData") > before; }, 2000));
    // The change can fall anywhere within the running period, so one full period plus half a
    // second of slack is the longest allowed wait.
    EXPECT_LE(engine::Time::time() - start, ZQGlobal::g_SaveTime + 0.5f);
    // Sending clears the change flag, so the same record does not go out again in the next period.
    EXPECT_FALSE(inven->GetItem(3)->m_bUpdated());
}

}  // namespace
