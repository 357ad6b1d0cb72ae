// The tutorial quest bar on the game page: the tutorial gate, the claims and
// their gems, the chain's loop, and the finger guide on the game scene's own
// buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "screens/inven/InvenSlot.h"
#include "screens/quest/TutoQuestDlg.h"
#include "tests/support/ScreenFixture.h"
#include "tools/GameEditTool.h"

using ZQEnum::COIN;
using ZQStruct::SLOTITEM;

namespace {

// Walks the tutorial quest chain on a booted page, by moving TutoQuestDlg to a quest and then
// claiming it or following its finger. The chain is a list of 52 records, items 305 to 356, and
// m_point is the index of the current one. A record's NUsed carries its state: 1 while the quest
// runs, 2 when it can be claimed, 0 once paid. The finger cases set the GUID state, let time pass
// until the target button is lifted onto the dark layer, then click it as a player would.
class TutorialTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        coins = ZQCoinManager::Instance();
        inven = ZQInvenManager::Instance();
        tuto = TutoQuestDlg::Instance();
        ASSERT_TRUE(coins && inven && tuto);
        ASSERT_EQ(tuto->m_List.size(), 52u);
        // Level 1 on record 310 keeps the tutorial gate closed; claiming that quest raises it and
        // ends the tutorial.
        inven->GetItem(310)->NLevel(1);
    }
    // Quest `item` current and claimable.
    SLOTITEM* Claimable(int item) {
        // The index has to be set first, since m_Item() returns the record that m_point selects.
        // For item 310 it is 310 - 305 = 5.
        tuto->m_point = item - TutoQuestDlg::kFirstQuest;
        SLOTITEM* rec = tuto->m_Item();
        rec->NUsed(2);
        return rec;
    }
    void Current(int item) {
        tuto->m_point = item - TutoQuestDlg::kFirstQuest;
        tuto->m_Item()->NUsed(1);
    }
    double Gems() const { return coins->GetCoin(COIN::GEM); }

    ZQCoinManager* coins = nullptr;
    ZQInvenManager* inven = nullptr;
    TutoQuestDlg* tuto = nullptr;
};

}  // namespace

TEST_F(TutorialTest, TheBarOpensWithThePageOnceAndLogsTheStart) {
    EXPECT_TRUE(tuto->IsShow());
    EXPECT_TRUE(engine::Log::Contains("firebase Tuto_0_Gamestart"));
    EXPECT_EQ(tuto->m_Item()->NItem(), 305) << "nothing in use: the first record";
    // Opening again rebuilds the chain. If it were appended to, two more calls would leave 156
    // records instead of 52.
    tuto->Open();
    tuto->Open();
    EXPECT_EQ(tuto->m_List.size(), 52u) << "the chain is filled afresh";
}

TEST_F(TutorialTest, TheTutorialGateFollowsQuest310AndOperatorMode) {
    SLOTITEM* gate = inven->GetItem(310);
    gate->NLevel(1);
    EXPECT_TRUE(TutoQuestDlg::IsTuto());
    Claimable(310);
    tuto->OnReward();
    EXPECT_GE(gate->NLevel(), 2);
    EXPECT_FALSE(TutoQuestDlg::IsTuto());

    // The gate is closed again so that the next answer comes from operator mode alone and not from
    // the claim above.
    gate->NLevel(1);
    Current(305);
    auto* tool = GameEditTool::Instance();
    ASSERT_NE(tool, nullptr);
    tool->SuperUser = true;
    EXPECT_FALSE(TutoQuestDlg::IsTuto());
    EXPECT_TRUE(tuto->IsTutoOpen(311));
    // Switching the mode off must lock quest 311 again, since the current quest is only 305.
    tool->SuperUser = false;
    EXPECT_FALSE(tuto->IsTutoOpen(311));
}

TEST_F(TutorialTest, EachClaimPaysItsRewardAndRaisesTheNextOne) {
    // Read before the claim, because the reward is worked out from it: 50 * s + 50. The next claim
    // uses s + 2 and so pays 100 more; with s = 1 the two pay 100 and 200.
    const int s = inven->GetTutoCount();
    SLOTITEM* first = Claimable(305);
    // Any value but 0 would do; it shows that the claim resets the counter.
    tuto->ADCount = 4;
    const double before = Gems();
    tuto->OnReward();
    EXPECT_EQ(Gems() - before, 50.0 * s + 50);
    EXPECT_EQ(first->NUsed(), 0);
    EXPECT_EQ(tuto->ADCount, 0);
    ASSERT_EQ(tuto->m_Item()->NItem(), 306);
    EXPECT_EQ(tuto->m_Item()->NUsed(), 1);

    // not claimable: nothing
    const double mid = Gems();
    // Quest 306 is current but its NUsed is 1, so the call pays nothing.
    tuto->OnReward();
    EXPECT_EQ(Gems(), mid);

    tuto->m_Item()->NUsed(2);
    tuto->OnReward();
    EXPECT_EQ(Gems() - mid, 50.0 * (s + 2) + 50);
}

TEST_F(TutorialTest, ClaimingTheLastRecordMakesRecord48Current) {
    // 356 - 305 = 51 is the last index. After it the chain goes back to index 48, item 353, so the
    // last four quests repeat.
    Claimable(356);
    tuto->OnReward();
    EXPECT_EQ(tuto->m_point, 48);
    EXPECT_EQ(tuto->m_Item()->NItem(), 353);
}

TEST_F(TutorialTest, TheFingerLiftsTheGamePagesButtonAndPutsItBackAfterTheClick) {
    coins->SetCoin(COIN::GEM, 1000);
    struct Case {
        int quest;
        const char* path;  // the target as the player finds it
    };
    // the boss last: its fight locks the menu
    const Case cases[] = {
        {309, "GamePlay/View/Menu/SummonBtn"},
        {310, "GamePlay/View/Menu/InvenBtn"},
        {308, "GamePlay/View/BossBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        Current(c.quest);
        tuto->m_nGuidPoint = 0;
        // The button is looked up before the guide starts, because lifting it changes its parent
        // and with it the path. Its parent is kept to check that it returns there.
        engine::GameObject* target = engine::TestInput::FindShown(c.path);
        ASSERT_NE(target, nullptr);
        engine::GameObject* parent = target->parent();
        tuto->m_nState(TutoQuestDlg::STATE::GUID);
        Seconds(0.5f);
        ASSERT_NE(tuto->m_gBackGround.Get(), nullptr);
        EXPECT_EQ(target->parent(), tuto->m_gBackGround.Get()) << "lifted over the dark layer";
        EXPECT_TRUE(tuto->m_gFinger->activeSelf());
        EXPECT_TRUE(engine::TestInput::Click(target));
        Seconds(0.5f);
        // Quest 308 needs a single press, so the dark layer goes off. The other two move on to
        // their next press, where the layer stays and holds the next button.
        if (c.quest == 308) {
            EXPECT_EQ(target->parent(), parent) << "back in its place";
            EXPECT_FALSE(tuto->m_gBackGround->activeSelf());
        } else {
            // the guide's next press: the first target went back, the next one is up
            EXPECT_EQ(target->parent(), parent);
            EXPECT_EQ(tuto->m_nGuidPoint, 1);
            if (c.quest == 309) {
                engine::GameObject* next = tuto->m_gClickObject[5].Get();
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(next->name(), "Gacha11Btn");
                EXPECT_EQ(next->parent(), tuto->m_gBackGround.Get());
            }
        }
        // Cleans up for the next case, which looks for its button by its place on the page:
        // whatever is lifted goes back, the guide stops, and Escape closes the window the click
        // opened.
        tuto->ResetFinger();
        tuto->m_nState(TutoQuestDlg::STATE::NONE);
        engine::TestInput::Escape();
        Frames(2);
    }
}

TEST_F(TutorialTest, TheUpgradeLevelUpAndWeaponFingersPressTheItemListsRealRows) {
    coins->SetCoin(COIN::GOLD, 1e6);
    coins->SetCoin(COIN::EXP, 1e6);
    // Places the current press's finger and clicks what it lifted: the
    // object, and whether it went back under its own parent.
    auto press = [&](int point) -> engine::GameObject* {
        tuto->m_nGuidPoint = point;
        tuto->m_nState(TutoQuestDlg::STATE::GUID);
        Seconds(0.5f);
        engine::GameObject* lifted = nullptr;
        // The guide keeps several click targets; the one now under the dark layer is the one it
        // lifted. Handles may be empty, hence the first test.
        for (auto& h : tuto->m_gClickObject)
            if (h && h->parent() == tuto->m_gBackGround.Get()) lifted = h.Get();
        if (!lifted) return nullptr;
        // These are EXPECTs because a fatal ASSERT cannot be used in a function that returns a
        // value. The caller asserts on the returned pointer instead.
        EXPECT_TRUE(tuto->m_gFinger->activeSelf());
        EXPECT_TRUE(engine::TestInput::Click(lifted));
        Seconds(0.5f);
        EXPECT_NE(lifted->parent(), tuto->m_gBackGround.Get()) << lifted->name() << " back in its place";
        return lifted;
    };

    // 306: the attack upgrade's own row, on the item lists' upgrades
    Current(306);
    // The level is read first so that the click is proven to reach the real upgrade row: it must
    // rise by exactly one.
    const double attack = inven->Enforce.at(0)->NLevel();
    engine::GameObject* up = press(0);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->name(), "UpBtn");
    EXPECT_NE(up->parent()->GetComponent<InvenSlot>(), nullptr) << "a row of the list";
    EXPECT_EQ(inven->Enforce.at(0)->NLevel(), attack + 1);
    tuto->ResetFinger();

    // 307: the level-up button
    Current(307);
    const double level = coins->GetCoin(COIN::LEVEL);
    engine::GameObject* levelUp = press(0);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->name(), "LevelUpBtn");
    EXPECT_EQ(coins->GetCoin(COIN::LEVEL), level + 1);
    tuto->ResetFinger();

    // 310: the item lists, their weapons, then the first weapon's window
    Current(310);
    std::vector<std::string> pressed;
    // The presses must run in this order, as each one opens what the next one needs: the item
    // lists, then the weapon tab, then the first weapon's button.
    for (int point = 0; point < 3; ++point) {
        engine::GameObject* g = press(point);
        ASSERT_NE(g, nullptr) << "press " << point;
        pressed.push_back(g->name());
        tuto->ResetFinger();
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"InvenBtn", "WeaponTab", "UpBtn"}));
    EXPECT_TRUE(engine::TestInput::FindShown("WeaponUpDlg/View")) << "the weapon window opened";
}
