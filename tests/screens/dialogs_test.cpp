// Small dialog rules the rest of the game relies on: the offline reward's
// thresholds, the tutorial gate and the reward popup's close.
#include <gtest/gtest.h>

#include <string>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/SLOTITEM.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "screens/idle/OffLineRewardDlg.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/reward/RewardPopDlg.h"
#include "tests/support/GameFixture.h"
#include "tools/GameEditTool.h"
#include "ui/ViewTree.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// Adds nothing to the fixture; each test builds by hand just the objects its rule reads, which is
// why page, hero and window are created separately in the tests below.
class DialogsTest : public zqtest::GameFixture {};

// The hero's level is the LEVEL currency; these scenes hold no inventory.
struct LeveledHero : ZQHero {
    ENGINE_COMPONENT(LeveledHero, ZQHero)
public:
    int level = 1;
    // Overriding the getter lets a test pick the level through a plain field.
    int NLevel() const override { return level; }
};
ENGINE_NO_METHODS(LeveledHero)

}  // namespace

TEST_F(DialogsTest, OfflineRewardNeedsLevelTenAndTenMinutes) {
    struct Case {
        int offSec, level, minutes;
        bool opens;
    };
    // Minutes are whole minutes of offSec, capped at 600: 599 / 60 gives 9, 36059 / 60 gives 600,
    // and 36060 / 60 would be 601 but stays 600. Negative time is not clamped, so -1200 gives -20.
    // Opening needs both limits, each inclusive: level 10 with 10 minutes opens, level 9 or 9
    // minutes does not.
    const Case cases[] = {
        {599, 50, 9, false},    {600, 50, 10, true},  {600, 9, 10, false}, {600, 10, 10, true},
        {36059, 10, 600, true}, {36060, 10, 600, true}, {999999, 10, 600, true},
        {-1200, 50, -20, false}, {0, 50, 0, false},
    };
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    // The page has to show first, otherwise bShow would stay false even in the cases that open.
    page->m_bShow(true);
    for (const auto& c : cases) {
        auto* hero = GameObject::Create("Hero")->AddComponent<LeveledHero>();
        hero->level = c.level;
        auto* dlg = ViewTree::Create("OffLineRewardDlg", nullptr)->GetComponent<OffLineRewardDlg>();
        dlg->Show(c.offSec);
        Runtime::Step(3);
        // Minites is worked out even when the window stays shut, as in the level 9 case, which
        // still expects 10.
        EXPECT_EQ(dlg->Minites, c.minutes) << c.offSec;
        EXPECT_EQ(dlg->m_Open, c.opens) << c.offSec << " at level " << c.level;
        EXPECT_EQ(dlg->bShow, c.opens) << c.offSec << " at level " << c.level;
        // Hero and window are made anew for each case, so both go, with a step after them, before
        // the next pair is created.
        engine::Destroy(dlg->gameObject());
        engine::Destroy(hero->gameObject());
        Runtime::Step();
    }
}

TEST_F(DialogsTest, OfflineRewardOpensOnlyOnceTheGamePageShows) {
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    GameObject::Create("Hero")->AddComponent<LeveledHero>()->level = 20;
    auto* dlg = ViewTree::Create("OffLineRewardDlg", nullptr)->GetComponent<OffLineRewardDlg>();
    dlg->Show(3600);
    Runtime::Step(30);
    // The reward is due (60 minutes at level 20), so m_Open is set, while bShow waits for the page
    // however many frames pass.
    EXPECT_TRUE(dlg->m_Open);
    EXPECT_FALSE(dlg->bShow);
    page->m_bShow(true);
    Runtime::Step(2);
    EXPECT_TRUE(dlg->bShow);
}

TEST_F(DialogsTest, OfflineRewardWithoutAHeroSchedulesNothing) {
    auto* page = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    page->m_bShow(true);
    auto* dlg = ViewTree::Create("OffLineRewardDlg", nullptr)->GetComponent<OffLineRewardDlg>();
    dlg->Show(3600);
    Runtime::Step(3);
    // Unlike the wait for a hidden page, where m_Open is already true, a missing hero leaves even
    // m_Open false.
    EXPECT_FALSE(dlg->m_Open);
    EXPECT_FALSE(dlg->bShow);
}

TEST_F(DialogsTest, TutorialGateFollowsTheCurrentQuest) {
    auto* tool = GameObject::Create("GameEditTool")->AddComponent<GameEditTool>();
    auto* dlg = GameObject::Create("TutoQuestDlg")->AddComponent<TutoQuestDlg>();
    EXPECT_EQ(dlg->m_Item(), nullptr);
    EXPECT_FALSE(dlg->IsTutoOpen(305));  // empty chain

    for (int id : {305, 306, 307}) {
        auto rec = std::make_shared<ZQStruct::SLOTITEM>();
        rec->Init(0, 1, id, id);
        dlg->m_List.push_back(rec);
    }
    // m_point is a zero-based index into m_List, so 1 selects 306. Items up to and including the
    // current quest's are open, later ones are not.
    dlg->m_point = 1;
    ASSERT_NE(dlg->m_Item(), nullptr);
    EXPECT_EQ(dlg->m_Item()->NItem(), 306);
    struct Case {
        int item;
        bool open;
    };
    for (const Case& c : {Case{305, true}, Case{306, true}, Case{307, false}, Case{311, false}})
        EXPECT_EQ(dlg->IsTutoOpen(c.item), c.open) << c.item;

    // The list holds three records at indexes 0 to 2, so 3 is the first index past its end.
    dlg->m_point = 3;  // off the chain: no current quest
    EXPECT_EQ(dlg->m_Item(), nullptr);
    EXPECT_FALSE(dlg->IsTutoOpen(305));

    // operator mode opens every gate, whatever the chain holds
    tool->SuperUser = true;
    EXPECT_TRUE(dlg->IsTutoOpen(311));
    dlg->m_List.clear();
    EXPECT_TRUE(dlg->IsTutoOpen(311));
}

TEST_F(DialogsTest, RewardPopupOpensLaterAndItsCloseRunsOnce) {
    auto* dlg = ViewTree::Create("RewardPopDlg", nullptr)->GetComponent<RewardPopDlg>();
    int closed = 0;
    dlg->Show(5, "광고몬스터 등장", "", "", 0, 0, 1234.5, [&] { ++closed; });
    Runtime::Step(10);  // 0.33 s
    EXPECT_FALSE(dlg->bShow);
    // This early close must not cancel the pending opening either: the popup still appears within
    // the next ten steps.
    dlg->Close();  // nothing shown yet: the callback is not due
    EXPECT_EQ(closed, 0);

    Runtime::Step(10);
    ASSERT_TRUE(dlg->bShow);
    EXPECT_EQ(dlg->m_kShown.num, 5);
    EXPECT_EQ(dlg->m_kShown.sztitle, "광고몬스터 등장");
    EXPECT_DOUBLE_EQ(dlg->m_kShown.Gold, 1234.5);
    dlg->Close();
    // The second close finds the popup already shut, so the callback count stays at 1.
    dlg->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dlg->bShow);
}
