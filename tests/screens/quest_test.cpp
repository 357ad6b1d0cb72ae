// The quest window over the sample item sheet: one claim rule for the row and
// the claim-all button, claim-all keeping to the open tab, repeating quests
// paying every whole goal, achievements paying level by level up to their
// cap, and claims that pay nothing twice; a claim reaches the server with the
// next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Analytics.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQLib.h"
#include "screens/quest/QuestDlg.h"
#include "screens/quest/QuestReward.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"
#include "ui/SlotItemUI.h"

using engine::Runtime;
using ZQStruct::SLOTITEM;

namespace {

// Daily: 237 all done (300 gems), 238 (50 gems); repeating 243 (goal 5,
// 100 gems); achievement 253 (goal 5 + 5 per level above 1, 100 gems).
constexpr int kAllDone = 237, kDaily = 238, kDaily2 = 239, kRepeat = 243, kAchieve = 253;

// The record is looked up on each call and dereferenced without a check, so the id must have an
// inventory record. Call it again after PatchRow instead of keeping the reference, because that
// helper has the inventory built anew.
SLOTITEM& Rec(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
double Gems() { return ZQCoinManager::Instance()->GetCoin(ZQEnum::COIN::GEM); }

// Sets count, level and claim state together, so nothing is left over from an earlier case. The
// claim state in used is 0 for still open, 1 for claimable and, on daily quests, 2 for claimed.
void Quest(int id, double count, int level, int used) { Rec(id).SetItem(count, level, used); }

// A changed sheet row for one item; the inventory is built again on it.
void PatchRow(int id, void (*patch)(ZQStruct::GITEMDATA&)) {
    // The sheet array is indexed by the id itself, with no offset. The row is copied and the copy
    // takes its place, so anyone still holding the old shared pointer keeps the old values.
    auto& rows = ZQArrayManager::Instance()->m_kGItemdata;
    auto row = std::make_shared<ZQStruct::GITEMDATA>(*rows[static_cast<std::size_t>(id)]);
    patch(*row);
    rows[static_cast<std::size_t>(id)] = row;
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
}

// Counts the events logged under exactly this name since the last Analytics::Reset, so a test that
// checks a total has to reset first.
int Events(const std::string& name) {
    const auto all = engine::Analytics::Events();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& e) { return e.name == name; }));
}

class QuestTest : public zqtest::GameFixture {
protected:
    // The window comes from the booted game, so the boot must precede Instance(). A failed ASSERT
    // here makes gtest skip the test body, which is why the tests use dlg unchecked.
    void SetUp() override {
        GameFixture::SetUp();
        BootNewPlayer();
        dlg = QuestDlg::Instance();
        ASSERT_NE(dlg, nullptr);
    }
    // Claim-all on a tab, as the player presses it.
    void ClaimAll(int tab) {
        // OnBtn picks the tab that the button then works on, so it has to come between Open and
        // the click. A failed ASSERT returns from this helper alone; the calling test runs on with
        // the failure recorded.
        dlg->Open();
        dlg->OnBtn(tab);
        ASSERT_TRUE(engine::TestInput::Click("QuestDlg/View/AllRewardBtn"));
    }

    QuestDlg* dlg = nullptr;
};

}  // namespace

TEST_F(QuestTest, OneClaimPaysOnlyAClaimableRecordAndLeavesItsNextState) {
    struct Case {
        const char* name;
        int id;
        double count;
        int level, used;
        bool pays;
        double gems;  // paid
        // What stays of the progress. A repeating quest gives up the whole goals it was paid for:
        // 12 at goal 5 holds two goals, pays 2 x 100 and keeps 2; 7.5 pays one and keeps 2.5.
        // Daily quests and achievements keep their count.
        double countAfter;
        // A repeating quest gains one level per claim, even when two goals are paid. An
        // achievement moves up one level and is measured again: 7 misses the level 2 goal of 10
        // and reads 0, while 10 meets it and stays at 1.
        int levelAfter, usedAfter;
    } cases[] = {
        {"daily quest", kDaily, 600, 0, 1, true, 50, 600, 0, 2},
        {"daily quest already claimed", kDaily, 600, 0, 2, false, 0, 600, 0, 2},
        {"daily quest still open", kDaily, 10, 0, 0, false, 0, 10, 0, 0},
        {"repeating quest at twice its goal", kRepeat, 12, 0, 1, true, 200, 2, 1, 0},
        {"repeating quest with a fraction over", kRepeat, 7.5, 3, 1, true, 100, 2.5, 4, 0},
        {"achievement with one goal reached", kAchieve, 7, 1, 1, true, 100, 7, 2, 0},
        {"achievement reaching the next goal too", kAchieve, 10, 1, 1, true, 100, 10, 2, 1},
        {"achievement not reached", kAchieve, 3, 1, 0, false, 0, 3, 1, 0},
        {"a weapon is no quest", 1, 3, 1, 1, false, 0, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quest(c.id, c.count, c.level, c.used);
        // Gems carry over from case to case, so the payment is checked as a difference.
        const double before = Gems();
        EXPECT_EQ(QuestReward::Claim(Rec(c.id)), c.pays);
        EXPECT_DOUBLE_EQ(Gems() - before, c.gems);
        EXPECT_DOUBLE_EQ(Rec(c.id).NCount(), c.countAfter);
        EXPECT_EQ(Rec(c.id).NLevel(), c.levelAfter);
        EXPECT_EQ(Rec(c.id).NUsed(), c.usedAfter);
    }
}

TEST_F(QuestTest, ADailyClaimCountsTowardsTheAllDoneQuestButThatOneDoesNot) {
    Quest(kAllDone, 0, 0, 0);
    Quest(kDaily, 600, 0, 1);
    ASSERT_TRUE(QuestReward::Claim(Rec(kDaily)));
    EXPECT_FALSE(QuestReward::Claim(Rec(kDaily))) << "a second press pays nothing";
    // Still 1 after two presses: the refused claim must not count towards the all-done quest
    // either.
    EXPECT_EQ(Rec(kAllDone).NCount(), 1);

    Quest(kAllDone, 5, 0, 1);
    const double before = Gems();
    ASSERT_TRUE(QuestReward::Claim(Rec(kAllDone)));
    EXPECT_DOUBLE_EQ(Gems() - before, 300);
    // The all-done quest would read 6 here if its own claim counted towards itself.
    EXPECT_EQ(Rec(kAllDone).NCount(), 5);
    EXPECT_EQ(Rec(kAllDone).NUsed(), 2);
}

TEST_F(QuestTest, ClaimAllPaysTheOpenTabOnlyAndEveryGoalAnAchievementCovers) {
    Quest(kAllDone, 0, 0, 0);
    Quest(kDaily, 600, 0, 1);
    Quest(kDaily2, 3, 0, 1);
    Quest(kRepeat, 12, 0, 1);
    Quest(kAchieve, 17, 1, 1);  // goals 5, 10 and 15 reached; 20 is next
    engine::Analytics::Reset();

    double before = Gems();
    ClaimAll(0);
    // The second daily quest pays 100. The all-done quest sits on this tab too, but with state 0
    // it adds nothing.
    EXPECT_DOUBLE_EQ(Gems() - before, 50 + 100);
    EXPECT_EQ(Rec(kDaily).NUsed(), 2);
    EXPECT_EQ(Rec(kDaily2).NUsed(), 2);
    EXPECT_EQ(Rec(kAllDone).NCount(), 2) << "one per claimed quest other than the all-done one";
    EXPECT_EQ(Rec(kRepeat).NUsed(), 1) << "other tabs stay claimable";
    EXPECT_EQ(Rec(kAchieve).NUsed(), 1);

    before = Gems();
    ClaimAll(1);
    EXPECT_DOUBLE_EQ(Gems() - before, 200);
    EXPECT_DOUBLE_EQ(Rec(kRepeat).NCount(), 2);
    EXPECT_EQ(Rec(kRepeat).NLevel(), 1);
    EXPECT_EQ(Rec(kRepeat).NUsed(), 0);
    // One event for 200 gems: both goals were paid in a single claim.
    EXPECT_EQ(Events("Play_Repetition_Quest"), 1);

    // each payment at the amount of the level then current
    double due = 0;
    // The expected sum is read at levels 1, 2 and 3, the levels being paid for. It works on a
    // copy, since SetLevel on the record itself would change what claim-all finds.
    for (int level = 1; level <= 3; ++level) {
        SLOTITEM at;
        at.Copy(Rec(kAchieve));
        at.SetLevel(level);
        due += at.NPrice();
    }
    before = Gems();
    ClaimAll(2);
    EXPECT_DOUBLE_EQ(Gems() - before, due);
    EXPECT_EQ(Rec(kAchieve).NLevel(), 4);
    EXPECT_EQ(Rec(kAchieve).NUsed(), 0);
    EXPECT_EQ(Rec(kAchieve).NCount(), 17);
    // One event per level, unlike the repeating quest: 17 covers the goals 5, 10 and 15, so
    // claim-all makes three claims and stops at level 4, whose goal is 20.
    EXPECT_EQ(Events("Play_Achievement_Quest"), 3);

    // nothing claimable left: nothing changes
    before = Gems();
    for (int tab = 0; tab < 3; ++tab) ClaimAll(tab);
    EXPECT_DOUBLE_EQ(Gems(), before);
    EXPECT_EQ(Rec(kAchieve).NLevel(), 4);
    EXPECT_EQ(Rec(kRepeat).NLevel(), 1);
}

TEST_F(QuestTest, AnAchievementAtItsLevelCapEndsClaimAllAndIsNotClaimable) {
    PatchRow(kAchieve, [](ZQStruct::GITEMDATA& r) { r.MaxLevel = 3; });
    // 1000 is far beyond the goals of the levels in play, so the cap of 3 is what has to stop
    // claim-all after the step from 2 to 3.
    Quest(kAchieve, 1000, 2, 1);
    double before = Gems();
    ClaimAll(2);
    EXPECT_DOUBLE_EQ(Gems() - before, 100) << "one level was left below the cap";
    EXPECT_EQ(Rec(kAchieve).NLevel(), 3);
    EXPECT_EQ(Rec(kAchieve).NUsed(), 0);

    // progress marks it claimable again; the claim refuses
    ZQInvenManager::Instance()->Quest_Add(0);
    ASSERT_EQ(Rec(kAchieve).NUsed(), 1);
    EXPECT_FALSE(QuestReward::IsClaimable(Rec(kAchieve)));
    before = Gems();
    ClaimAll(2);
    EXPECT_FALSE(QuestReward::Claim(Rec(kAchieve)));
    EXPECT_DOUBLE_EQ(Gems(), before);
    EXPECT_EQ(Rec(kAchieve).NLevel(), 3);
}

TEST_F(QuestTest, ARepeatingQuestWithoutAGoalIsRefusedNotDividedByZero) {
    PatchRow(kRepeat, [](ZQStruct::GITEMDATA& r) { r.Count = 0; });
    // With a goal of 0, even zero progress marks the quest claimable, which brings the claim to
    // the point where it would divide the count by the goal.
    ZQInvenManager::Instance()->LoofQuest_Add(0);
    ASSERT_EQ(Rec(kRepeat).NUsed(), 1);
    const double before = Gems();
    engine::Log::Clear();
    ClaimAll(1);
    EXPECT_DOUBLE_EQ(Gems(), before);
    // 0 / 0 would leave NaN as the count, and every later addition would keep it NaN.
    EXPECT_TRUE(std::isfinite(Rec(kRepeat).NCount()));
    EXPECT_EQ(Rec(kRepeat).NLevel(), 0);
    EXPECT_TRUE(engine::Log::Contains("without a goal is not claimable"));
}

TEST_F(QuestTest, TheTabsListTheirQuestsAndTheRewardFliesFromTheQuestsRow) {
    dlg->Open();
    struct Tab {
        int tab;
        std::size_t rows;
        // The daily tab comes last on purpose: the row lookups after the loop need it open.
        int first;
    } tabs[] = {{1, 10, kRepeat}, {2, 6, kAchieve}, {0, 6, kAllDone}};
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.tab);
        ASSERT_TRUE(engine::TestInput::Click("QuestDlg/View/TabBtn" + std::to_string(t.tab)));
        Runtime::Step(5);
        QuestInvenUI* list = dlg->m_kInvenUI.Get();
        EXPECT_EQ(list->m_nSelectNumber, t.tab);
        ASSERT_EQ(list->m_kList.size(), t.rows);
        EXPECT_EQ(list->m_kList.front()->NItem(), t.first);
        EXPECT_EQ(list->m_gScrollList->NCursor(), 0);
    }
    engine::GameObject* from = dlg->GetCoinObject(kDaily);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->name(), "CoinType");
    EXPECT_EQ(from->parent()->GetComponent<SlotItemUI>()->m_nItemID, kDaily);
    // Without a matching row the window's own object is returned, so the caller still has a place
    // for the reward to start from.
    EXPECT_EQ(dlg->GetCoinObject(kRepeat), dlg->gameObject()) << "no row of the open tab shows it";

    dlg->OnBtn(3);
    EXPECT_EQ(dlg->m_kInvenUI->m_nSelectNumber, 0) << "no such tab: nothing changes";
}

namespace {
class QuestSaveTest : public zqtest::NetFixture {};
}  // namespace

TEST_F(QuestSaveTest, AClaimReachesTheServerWithTheNextSave) {
    Boot();
    // The sheets must be in place before AddJObject builds the inventory on them.
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    const int64_t idx = LoginAs("quester");
    ASSERT_GT(idx, 0);
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
    Quest(kRepeat, 12, 0, 1);
    ASSERT_TRUE(QuestReward::Claim(Rec(kRepeat)));
    bool saved = false;
    Requests()->SaveGameData([&](const engine::Json&) { saved = true; });
    ASSERT_TRUE(Pump([&] { return saved; }));
    const engine::Json inventory = server->Inventory(idx);
    // Finds a record in the server's copy. Slots there count from 0 while ids count from 1, so id
    // 243 is stored under slot 242. A missing record gives null, which the ASSERTs below catch.
    auto stored = [&](int id) -> engine::Json {
        for (const auto& e : inventory->Items())
            if (e->Get("Slot")->AsInt() == id - 1) return e;
        return nullptr;
    };
    engine::Json quest = stored(kRepeat);
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->Get("NCount")->AsReal(), 2.0);
    EXPECT_EQ(quest->Get("NLevel")->AsInt(), 1);
    engine::Json gems = stored(ZQEnum::CoinItem(ZQEnum::COIN::GEM));
    ASSERT_TRUE(gems);
    // The payment must be in the same save as the spent progress; otherwise a reload could show
    // one without the other.
    EXPECT_EQ(gems->Get("NCount")->AsReal(), Gems());
}
