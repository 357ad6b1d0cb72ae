// Choosing what to fight besides the hunt: the stage map's pages and its
// progress gate, and the adventure's areas, entries, rewards and repetition.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQInvenManager.h"
#include "data/ZQGlobal.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ui/TestInput.h"
#include "screens/adventure/AdventureListDlg.h"
#include "screens/adventure/AdventureSubDlg.h"
#include "screens/adventure/DungionRewardDlg.h"
#include "screens/map/MapListDlg.h"
#include "screens/map/StageInfoDlg.h"
#include "screens/reward/RewardPopDlg.h"
#include "tests/support/ScreenFixture.h"
#include "tools/GameEditTool.h"
#include "ui/NotiManager.h"
#include "ui/WindowRegistry.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// Shared base of the map and adventure tests. It boots to the page and adds helpers for balances,
// inventory records, notices and waiting on game time.
class StageChoiceTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        coins = ZQCoinManager::Instance();
        inven = ZQInvenManager::Instance();
        ASSERT_TRUE(coins && inven);
    }

    // Steps frames until pred holds, for at most that much game time.
    static bool Until(const std::function<bool()>& pred, float seconds) {
        // Counts 30 frames to a second, so 70 s allows 2100 frames. The condition is tested before
        // each frame and once more at the end, so it must be free of side effects; if it already
        // holds, no time passes.
        for (int f = 0; f < static_cast<int>(seconds * 30) && !pred(); ++f) Frames(1);
        return pred();
    }
    // Gives a reference into the inventory's record, so setters called on it change the game's
    // state. The id must exist, since the pointer is not checked.
    ZQStruct::SLOTITEM& Rec(int id) { return *inven->GetItem(id); }
    double Balance(COIN c) const { return coins->GetCoin(c); }
    static bool Toasted(const std::string& text) {
        // Looks through the notices still on screen for an exact match of the text. One that has
        // expired is inactive or destroyed and no longer counts, so ask soon after the action.
        // Without a notice manager the answer is false.
        if (auto* spawner = NotiManager::Instance())
            for (auto& c : spawner->gameObject()->children())
                if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed() &&
                    c->GetComponentInChildren<engine::Text>()->text() == text)
                    return true;
        return false;
    }

    ZQCoinManager* coins = nullptr;
    ZQInvenManager* inven = nullptr;
};

// ------------------------------------------------------------ the map ----

class MapListTest : public StageChoiceTest {
protected:
    // The stage rows shown now, by their "stage" cells.
    static std::vector<int> Listed(MapListDlg& map) {
        std::vector<int> out;
        const ScrollListUI* list = map.m_gScrollList.Get();
        for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetInt(i, "stage"));
        return out;
    }
    // Keeps the first n hunting stages of the sheet.
    void KeepStages(std::size_t n) {
        auto& stages = table->m_kSTAGEDATA.at(static_cast<std::size_t>(STAGETYPE::STAGE));
        // resize would pad a shorter sheet with blank stages, so it may only cut. The cut is made
        // in the loaded table itself, which is why a later call cannot ask for more stages than an
        // earlier one kept.
        ASSERT_GE(stages.size(), n);
        stages.resize(n);
    }
    // The row counts from 0 within the page shown, so on the first page row 3 is stage 4. A failed
    // assertion leaves only this helper; the test that called it goes on.
    static void PressRow(MapListDlg& map, int row, const char* button) {
        SlotItemUI* slot = map.m_gScrollList->GetSlot(row);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(engine::TestInput::Click(slot->transform().Find(button)->gameObject()));
    }
};

TEST_F(MapListTest, StagesArePagedByTwentyWithTheLastPagePartialAndEveryStageReachable) {
    struct Case {
        std::size_t stages;
        std::vector<std::size_t> pages;  // rows on each page
    };
    // cut shorter case by case
    for (const Case& c : {Case{45, {20, 20, 5}}, Case{40, {20, 20}}, Case{7, {7}}}) {
        SCOPED_TRACE(c.stages);
        KeepStages(c.stages);
        ASSERT_TRUE(Press("GamePlay/View/MapBtn"));
        MapListDlg* map = MapListDlg::Instance();
        ASSERT_TRUE(map && map->IsShow());
        // The map remembers its page, and the case before ended on its last one. Writing m_Page
        // does not redraw by itself, so UpdateData follows.
        map->m_Page = 0;
        map->UpdateData();
        std::vector<int> seen;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            const auto rows = Listed(*map);
            EXPECT_EQ(rows.size(), c.pages[p]) << "page " << p;
            seen.insert(seen.end(), rows.begin(), rows.end());
            EXPECT_EQ(map->m_gPrev->activeSelf(), p > 0);
            EXPECT_EQ(map->m_gNext->activeSelf(), p + 1 < c.pages.size());
            // Also called on the last page, where it must change nothing; the check after the loop
            // relies on that extra call.
            map->OnNext();
        }
        const int last = static_cast<int>(c.pages.size()) - 1;
        EXPECT_EQ(map->m_Page, last) << "no page past the last";
        // The pages joined together must equal 1 to n, which rules out a gap, a repeat and a wrong
        // order at a page break.
        std::vector<int> all;
        for (std::size_t s = 1; s <= c.stages; ++s) all.push_back(static_cast<int>(s));
        EXPECT_EQ(seen, all);
        // the page is kept between openings
        map->Close();
        map->Open();
        EXPECT_EQ(map->m_Page, last);
        // With 45 stages the last page is 2 and starts at 20 x 2 + 1 = 41; with 7 it is page 0 and
        // starts at 1.
        EXPECT_EQ(Listed(*map).front(), 20 * last + 1);
        map->Close();
    }
}

TEST_F(MapListTest, AStageAboveTheProgressIsRefusedOutsideOperatorMode) {
    // Progress 3 opens stages 1 to 3. Row 2 is stage 3, the last one allowed, and row 3 is stage
    // 4, the first one refused.
    coins->SetCoin(COIN::STAGE, 3);
    ASSERT_TRUE(Press("GamePlay/View/MapBtn"));
    MapListDlg* map = MapListDlg::Instance();
    ASSERT_TRUE(map->IsShow());
    map->m_Page = 0;
    map->UpdateData();
    const ScrollListUI* list = map->m_gScrollList.Get();
    EXPECT_EQ(list->GetString(2, "Use"), "1");
    EXPECT_EQ(list->GetString(3, "Use"), "0");

    PressRow(*map, 3, "PlayBtn");
    EXPECT_TRUE(Toasted("들어갈 수 없습니다!"));
    // A refusal leaves the map open and the hunt's stage unchanged, while an accepted row closes
    // the map and moves the page to that stage.
    EXPECT_TRUE(map->IsShow());
    EXPECT_NE(page->NowStage[0], 4);

    PressRow(*map, 2, "PlayBtn");
    EXPECT_FALSE(map->IsShow());
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::STAGE));
    EXPECT_EQ(page->NowStage[0], 3);

    // Set before the map opens again, so its rows are listed under operator mode. The page is
    // still 0, so row 9 is stage 10, far above the progress of 3.
    GameEditTool::Instance()->SuperUser = true;
    map->Open();
    EXPECT_EQ(map->m_gScrollList->GetString(9, "Use"), "1");
    PressRow(*map, 9, "PlayBtn");
    EXPECT_EQ(page->NowStage[0], 10);
    EXPECT_FALSE(map->IsShow());
}

TEST_F(MapListTest, TheInfoButtonShowsTheStagesIncomeAndDrop) {
    ASSERT_TRUE(Press("GamePlay/View/MapBtn"));
    MapListDlg* map = MapListDlg::Instance();
    map->m_Page = 0;
    map->UpdateData();
    PressRow(*map, 4, "InfoBtn");
    StageInfoDlg* info = StageInfoDlg::Instance();
    ASSERT_TRUE(info && info->IsShow());
    // The expected texts are worked out from the same table row the window shows, so new numbers
    // in the sheet do not break the test. Row 4 is stage 5.
    const auto row = table->GetStageData(5, STAGETYPE::STAGE);
    EXPECT_EQ(info->StageData.Stage, 5);
    EXPECT_EQ(TextAt("StageInfoDlg/View/DropGold"), std::to_string(row.Gold));
    EXPECT_EQ(TextAt("StageInfoDlg/View/MintoGold"), std::to_string(row.MintoGold));
    EXPECT_EQ(TextAt("StageInfoDlg/View/Rate"), engine::Format("{0:F2}", row.DropRate));
    EXPECT_EQ(map->m_gScrollList->GetString(4, "item"),
              std::to_string(table->FindItem(row.DropGrade, row.DropGroup, row.DropType)));
}

// ------------------------------------------------------------ the adventure ----

class AdventureTest : public StageChoiceTest {
protected:
    // The windows are fetched after the base has booted the page. Each test starts with the
    // companions owned and the fights frozen; those that need otherwise undo it themselves.
    void SetUp() override {
        StageChoiceTest::SetUp();
        sub = AdventureSubDlg::Instance();
        popup = DungionRewardDlg::Instance();
        ASSERT_TRUE(sub && popup);
        // the companions the adventure awards are owned: wins pay at once
        for (int id = 107; id <= 110; ++id) Rec(id).NUsed(1);
        // the fights stand still: each win is reported by hand
        ZQGlobal::g_GameStop = true;
    }
    void TearDown() override {
        // Both flags are globals that outlive the fixture, so they are put back before the next
        // test. The base is torn down last.
        ZQGlobal::g_GameStop = false;
        ZQGlobal::g_bGameStart = false;
        StageChoiceTest::TearDown();
    }
    // The stage window on area id, as the dungeon menu shows it.
    void ShowArea(int id) {
        // The menu must be open first: the window has to be active in the hierarchy for its
        // buttons to be pressed.
        page->OnMenu(4);
        sub->Show(inven->m_nInvenDB[static_cast<std::size_t>(id - 1)]);
        ASSERT_TRUE(sub->gameObject()->activeInHierarchy());
    }
    // Opens area id at stage `next` (1 to 11).
    void OpenArea(int id, int next) {
        // NUsed 1 marks the area as open, and NCount is the stage to play next. Stages run from 1
        // to 10, so 11 means the area is complete.
        Rec(id).NUsed(1);
        Rec(id).NCount(next);
    }
    // The mark each stage row of the stage window shows.
    std::vector<int> Marks() const {
        std::vector<int> out;
        for (SlotItemUI* s : sub->m_gScrollList->GetSlotList()) {
            auto* row = dynamic_cast<AdvSlot*>(s);
            if (!row || !row->gameObject()->activeSelf()) continue;
            // Each row switches between mark objects, and the index of the active one is reported:
            // 0 for a cleared stage, 1 for the current one, 2 for a locked one. -1 would mean that
            // no mark is on. Hidden rows are left out.
            int shown = -1;
            for (std::size_t i = 0; i < row->m_gObject.size(); ++i)
                if (row->m_gObject[i]->activeSelf()) shown = static_cast<int>(i);
            out.push_back(shown);
        }
        return out;
    }

    AdventureSubDlg* sub = nullptr;
    DungionRewardDlg* popup = nullptr;
};

TEST_F(AdventureTest, TheBrowserOpensOnTheHighestOpenAreaAndMarksItsStages) {
    ZQGlobal::g_bGameStart = true;  // panels open as their menu group shows
    // Area 151 is complete and 152 stands at stage 3, so the browser must pick 152. The selection
    // counts from 0, which makes stage 3 index 2.
    OpenArea(151, 11);
    OpenArea(152, 3);
    page->OnMenu(4);
    auto* browser = page->gameObject()->GetComponentInChildren<AdventureListDlg>(true);
    ASSERT_TRUE(browser && browser->IsShow());
    EXPECT_EQ(browser->m_Point, 152);
    ASSERT_TRUE(sub->IsShow());
    EXPECT_EQ(sub->m_kSelectItem->NItem(), 152);
    EXPECT_EQ(sub->m_nSelect(), 2) << "the current stage is selected";
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 1, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(TextAt("AdventureSubDlg/View/Gem"), "28");  // 20 + 4 x 2
    // A fifth of the 28 gems is 5.6, and the fraction is dropped.
    EXPECT_EQ(TextAt("AdventureSubDlg/View/Emerald"), "5");
    EXPECT_TRUE(browser->m_Dungion->m_bDisable);
    EXPECT_EQ(browser->m_Dungion->m_szDisableMessage, "업데이트 예정입니다");

    // Index 5 is stage 6, beyond the current stage 3, so selecting it brings the notice and the
    // locked mark.
    sub->m_gScrollList->SetSelect(5);
    EXPECT_TRUE(Toasted("이전 스테이지 클리어시 입장가능합니다."));
    EXPECT_TRUE(sub->m_gObject[2]->activeSelf());

    browser->OnNext();  // locked: shown behind the blind
    EXPECT_EQ(sub->m_kSelectItem->NItem(), 153);
    EXPECT_TRUE(sub->m_gBlind->activeSelf());
    EXPECT_EQ(Marks(), std::vector<int>(10, 2));
    // Three steps back from 153: to 152, to 151, and one more that has nowhere to go and must stay
    // at 151.
    browser->OnPrev();
    browser->OnPrev();
    browser->OnPrev();
    EXPECT_EQ(browser->m_Point, 151);
    EXPECT_FALSE(browser->m_gPrev->activeSelf());
    EXPECT_EQ(Marks(), std::vector<int>(10, 0));

    // a row of the adventure item list shows its area
    ASSERT_TRUE(windows::Open("AdventureSubDlg", 152));
    EXPECT_EQ(sub->m_kSelectItem->NItem(), 152);
}

TEST_F(AdventureTest, AWinPaysTheStagesGemsAndAFifthInEmeraldsOnce) {
    // area 151: Price 10, Value 2, Value2 30
    struct Case {
        int k, gems, emeralds;
    };
    // k is the stage counted from 0. The first half pays 10 + 2k gems, so k = 4 gives 18. From k =
    // 5 the amounts fit 30 + 2(k - 5), so k = 9 gives 38. Emeralds are a fifth rounded down: 18 /
    // 5 gives 3 and 38 / 5 gives 7.
    for (const Case& c : {Case{0, 10, 2}, Case{2, 14, 2}, Case{4, 18, 3}, Case{5, 30, 6}, Case{9, 38, 7}}) {
        SCOPED_TRACE(c.k);
        OpenArea(151, c.k + 1);
        coins->SetCoin(COIN::TICKET, 1);
        ShowArea(151);
        ASSERT_TRUE(Press("AdventureSubDlg/View/EnterBtn"));
        EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 0);
        EXPECT_FALSE(sub->IsShow());
        EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::ADVENTURE));
        EXPECT_EQ(page->NowStage[2], c.k + 1);
        // Taken after entering, so the differences below hold only what the win pays.
        const double gem = Balance(COIN::GEM), emerald = Balance(COIN::EMERALD), adv = Balance(COIN::ADVENTURE);
        page->Success();
        EXPECT_DOUBLE_EQ(Balance(COIN::GEM) - gem, c.gems);
        EXPECT_DOUBLE_EQ(Balance(COIN::EMERALD) - emerald, c.emeralds);
        EXPECT_DOUBLE_EQ(Balance(COIN::ADVENTURE) - adv, 1);
        EXPECT_EQ(Rec(151).NCount(), c.k + 2);
        sub->OnSuccess();  // a second report of the same win
        EXPECT_DOUBLE_EQ(Balance(COIN::GEM) - gem, c.gems);
        // Leaves the adventure, so that the next case enters from outside again.
        page->OnDugionExit();
    }
}

TEST_F(AdventureTest, EnteringNeedsATicketAnOpenAreaAndAStageLeft) {
    OpenArea(151, 2);
    ShowArea(151);
    coins->SetCoin(COIN::TICKET, 0);
    ASSERT_TRUE(Press("AdventureSubDlg/View/EnterBtn"));
    EXPECT_EQ(page->StageType, 0);
    EXPECT_TRUE(sub->IsShow());

    // Tickets are at hand now, so only the state of the area can refuse the entry.
    coins->SetCoin(COIN::TICKET, 2);
    // locked, and complete
    for (auto [used, next] : {std::pair{0, 0}, std::pair{1, 11}}) {
        Rec(152).NCount(next);
        Rec(152).NUsed(used);
        ShowArea(152);
        // Both ways in are tried, a single entry and a repetition. A refused repetition must not
        // leave its flag set, or a later win would act on it.
        sub->OnClick();
        sub->OnAutoPlay();
        EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 2);
        EXPECT_EQ(page->StageType, 0);
        EXPECT_FALSE(page->m_bAdAuto);
    }
}

TEST_F(AdventureTest, WinningTheTenthStageOpensTheNextAreaWithoutTheRepeatOffer) {
    // the last stage of the area awards its companion: paid as its popup closes
    ZQGlobal::g_GameStop = false;
    // Companion 107 belongs to area 151. Not owning it makes the tenth win show the reward popup,
    // which holds the pay back until it closes.
    Rec(107).NUsed(0);
    OpenArea(151, 10);
    coins->SetCoin(COIN::TICKET, 1);
    // The fight is really played here, unlike in the other adventure tests. The high attack level
    // lets the hero win within the 70 s allowed below.
    inven->Enforce[static_cast<std::size_t>(ZQEnum::ENFORCE::attack)]->NLevel(300);
    ShowArea(151);
    sub->OnClick();
    ASSERT_EQ(page->NowStage[2], 10);
    const double gem = Balance(COIN::GEM);
    ASSERT_TRUE(Until([&] { return RewardPopDlg::Instance()->IsShow(); }, 70)) << "the stage was not won";
    EXPECT_DOUBLE_EQ(Balance(COIN::GEM), gem) << "nothing before the companion's popup closes";
    RewardPopDlg::Instance()->Close();
    EXPECT_DOUBLE_EQ(Balance(COIN::GEM) - gem, 38);
    EXPECT_EQ(Rec(151).NCount(), 11);
    EXPECT_EQ(Rec(152).NUsed(), 1);
    EXPECT_EQ(Rec(152).NCount(), 1);
    EXPECT_EQ(AdventureListDlg::GetSelectStage(), 152);
    // The result popup comes with a delay, so the test lets a little over two seconds pass before
    // looking for it.
    Seconds(2.1f);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_EQ(TextAt("DungionRewardDlg/View/Title"), "고요한 평원-10");
    EXPECT_EQ(TextAt("DungionRewardDlg/View/Gem"), "38");
    EXPECT_EQ(TextAt("DungionRewardDlg/View/Emerald"), "7");
    EXPECT_FALSE(popup->m_kAuto->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_kTexttimer->gameObject()->activeSelf());
    ASSERT_TRUE(Press("DungionRewardDlg/View/OKBtn"));
    EXPECT_FALSE(popup->IsShow());
    // a complete area has nothing left to enter
    ShowArea(151);
    // A ticket is given so that the refusal can only come from the area being complete.
    coins->SetCoin(COIN::TICKET, 1);
    sub->OnClick();
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 1);
}

TEST_F(AdventureTest, AWinWaitingBehindTheCompanionsPopupStaysWithItsArea) {
    Rec(107).NUsed(0);
    OpenArea(151, 10);
    OpenArea(152, 4);
    coins->SetCoin(COIN::TICKET, 2);
    ShowArea(151);
    sub->OnClick();
    // Confirms that the stage entered has a companion to award; otherwise the win would pay at
    // once and nothing would be left waiting.
    ASSERT_NE(page->m_kFriendItem, nullptr);
    const double gem = Balance(COIN::GEM);
    page->Success();
    // another area entered before the companion's popup is closed
    ShowArea(152);
    sub->OnClick();
    // Stage numbers run on through the areas, ten to each: stage 4 of area 152 is 10 + 4 = 14.
    ASSERT_EQ(page->NowStage[2], 14);
    Seconds(0.6f);
    ASSERT_TRUE(RewardPopDlg::Instance()->IsShow());
    RewardPopDlg::Instance()->Close();
    // The waiting win pays area 151's 38 gems although 152 is now running, and moves on only 151's
    // progress.
    EXPECT_DOUBLE_EQ(Balance(COIN::GEM) - gem, 38);
    EXPECT_EQ(Rec(151).NCount(), 11);
    EXPECT_EQ(Rec(152).NCount(), 4) << "an open area keeps its progress when the one before completes";
    page->Success();
    // Stage 4 of area 152 pays 20 + 4 x 3 = 32 gems on top of the 38.
    EXPECT_DOUBLE_EQ(Balance(COIN::GEM) - gem, 38 + 32);
    EXPECT_EQ(Rec(152).NCount(), 5);
}

TEST_F(AdventureTest, RepetitionPlaysTheNextStagesUntilThePlayerLeaves) {
    OpenArea(151, 1);
    // The tickets tell the whole story: 3, then 2 on entry, 1 after the first win, 0 after the
    // second, and back to 1 when the player leaves.
    coins->SetCoin(COIN::TICKET, 3);
    ShowArea(151);
    ASSERT_TRUE(Press("AdventureSubDlg/View/AutoBtn"));
    EXPECT_TRUE(page->m_bAdAuto);
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 2);
    const double gem = Balance(COIN::GEM);
    page->Success();
    EXPECT_EQ(page->NowStage[2], 2) << "the next stage starts at once";
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::ADVENTURE));
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 1);
    EXPECT_DOUBLE_EQ(Balance(COIN::GEM) - gem, 10) << "one win, paid once";
    EXPECT_TRUE(page->m_bAdAuto);
    // The result popup appears while the next stage already runs, so its button means leaving
    // instead of confirming, and it closes by countdown without ending the repetition.
    Seconds(2.1f);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_EQ(TextAt("DungionRewardDlg/View/OKBtn/Label"), "나가기");
    EXPECT_EQ(TextAt("DungionRewardDlg/View/Timer"), "2s");
    EXPECT_FALSE(popup->m_kAuto->gameObject()->activeSelf());
    Seconds(3);
    EXPECT_FALSE(popup->IsShow()) << "the countdown closes it";
    EXPECT_TRUE(page->m_bAdAuto);

    // the next win's popup: leaving gives the running stage's ticket back
    page->Success();
    EXPECT_EQ(page->NowStage[2], 3);
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 0);
    Seconds(2.1f);
    ASSERT_TRUE(Press("DungionRewardDlg/View/OKBtn"));
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 1);
    EXPECT_FALSE(page->m_bAdAuto);
    EXPECT_EQ(page->StageType, 0);
    // Two stages were won. The third was abandoned, so it remains the next one to play.
    EXPECT_EQ(Rec(151).NCount(), 3);
}

TEST_F(AdventureTest, RepetitionStopsWithoutATicketAndTheToggleStartsItAgain) {
    OpenArea(151, 1);
    // The only ticket pays for the first stage. The win finds none left, so the repetition ends
    // with a notice and no new stage.
    coins->SetCoin(COIN::TICKET, 1);
    ShowArea(151);
    sub->OnAutoPlay();
    page->Success();
    EXPECT_FALSE(page->m_bAdAuto);
    EXPECT_TRUE(Toasted("[황금 나뭇잎] 부족합니다!"));
    EXPECT_EQ(page->NowStage[2], 1) << "no next stage";
    Seconds(2.1f);
    ASSERT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->m_kAuto->gameObject()->activeSelf()) << "the repeat is offered again";
    EXPECT_EQ(TextAt("DungionRewardDlg/View/OKBtn/Label"), "확인");

    // The ticket must be there before OK is pressed: with the toggle on, that press enters stage 2
    // at once and spends it.
    coins->SetCoin(COIN::TICKET, 1);
    popup->m_kAuto->ClickPlay();
    ASSERT_TRUE(popup->m_kAuto->m_bShow());
    ASSERT_TRUE(Press("DungionRewardDlg/View/OKBtn"));
    EXPECT_TRUE(page->m_bAdAuto);
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::ADVENTURE));
    EXPECT_EQ(page->NowStage[2], 2);
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 0);
}

TEST_F(AdventureTest, TheTenthStageOfARepetitionRunsWithTheRepeatCleared) {
    OpenArea(151, 9);
    // Stage 9 takes one ticket and stage 10 another, leaving 3. Winning stage 10 opens area 152 at
    // its first stage but does not enter it, so the 3 remain.
    coins->SetCoin(COIN::TICKET, 5);
    ShowArea(151);
    sub->OnAutoPlay();
    page->Success();
    // the tenth stage runs, and the callback it left behind ended the repetition
    EXPECT_EQ(page->NowStage[2], 10);
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::ADVENTURE));
    EXPECT_FALSE(page->m_bAdAuto);
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 3);
    page->Success();
    EXPECT_EQ(Rec(151).NCount(), 11);
    EXPECT_EQ(Rec(152).NCount(), 1);
    EXPECT_DOUBLE_EQ(Balance(COIN::TICKET), 3) << "nothing more is entered";
}

TEST_F(AdventureTest, ADeadHeroGetsNoResultPopup) {
    hero->m_bDieFlag = true;
    popup->Show("x", 1, 0, false);
    // Longer than the 2.1 s after which the other tests find the popup open, so by now it would
    // have appeared for a living hero.
    Seconds(2.5f);
    EXPECT_FALSE(popup->IsShow());
    hero->m_bDieFlag = false;
}

}  // namespace
