// The three dungeons and the dungeon ranking: the cave's pages follow the
// hunting progress, daily caps, the records that only grow, entries that
// cost no ticket, and the player's rank against the loopback server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "net/ZQSocketManager.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/Text.h"
#include "screens/dungeon/DieDlg.h"
#include "screens/dungeon/Dungion1Dlg.h"
#include "screens/dungeon/Dungion2Dlg.h"
#include "screens/dungeon/Dungion3Dlg.h"
#include "screens/dungeon/DungionRankingDlg.h"
#include "tests/loopback/Requests.h"
#include "tests/support/RawClient.h"
#include "tests/support/ScreenFixture.h"
#include "tools/GameEditTool.h"
#include "ui/NotiManager.h"
#include "ui/ScreenHooks.h"
#include "ui/ScrollListUI.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// Shared helpers for the dungeon tests. They read the outcome of an entry from outside the window
// under test: the item record, the coin balance, the toast on screen and the stage the page is
// running.
class DungeonTest : public zqtest::ScreenFixture {
protected:
    void TearDown() override {
        // Operator mode lifts the daily caps, so it is switched off before the base teardown. The
        // tool is looked up with a null check because this also runs for a test that ended early.
        if (auto* tool = GameEditTool::Instance()) tool->SuperUser = false;
        ScreenFixture::TearDown();
    }
    // The tests use record 160 for the cave, 161 for the tower and 162 for the score dungeon. The
    // result is used unchecked, so the inventory must have been filled by BootToPage first.
    static ZQStruct::SLOTITEM* Record(int id) { return ZQInvenManager::Instance()->GetItem(id); }
    static double Balance(COIN c) { return ZQCoinManager::Instance()->GetCoin(c); }
    static void Operator(bool on) { GameEditTool::Instance()->SuperUser = on; }
    // True when a live toast carries exactly this text. Inactive and destroyed toasts are skipped,
    // so a notice that has already gone does not count; without a NotiManager the answer is false.
    static bool Toasted(const std::string& text) {
        if (auto* spawner = NotiManager::Instance())
            for (auto& c : spawner->gameObject()->children())
                if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed() &&
                    c->GetComponentInChildren<engine::Text>()->text() == text)
                    return true;
        return false;
    }
    // Row `row` of the window's list clicked, as its button does.
    template <class W>
    static void ClickRow(W& dlg, int row) {
        // The selection is set before the handler runs, so the window sees the same row in the
        // list and in the argument.
        dlg.m_gScrollList->m_nSelect = row;
        dlg.OnButtonClick(row);
    }
    // Both parts must match: the kind the page is running now, and the stage stored for that kind.
    // NowStage has one slot per kind, so the slot alone would not tell which kind is active.
    bool Running(STAGETYPE kind, int stage) const {
        return page->StageType == static_cast<int>(kind) && page->NowStage[static_cast<std::size_t>(kind)] == stage;
    }
};

constexpr const char* kFull = "일일 입장횟수를 초과하였습니다!";

}  // namespace

TEST_F(DungeonTest, CavePagesFollowTheHuntingProgressUpToPageHundred) {
    BootToPage();
    auto* dlg = Dungion1Dlg::Instance();
    ASSERT_NE(dlg, nullptr);
    // Stage 45 is enough for page 2 but short of the 60 that page 3 asks for.
    ZQCoinManager::Instance()->SetCoin(COIN::STAGE, 45);
    ASSERT_NE(OpenWindow("Dungion1Dlg"), nullptr);
    EXPECT_EQ(TextAt("Dungion1Dlg/View/Area"), "탐사지역 1");
    dlg->OnPrev();
    EXPECT_EQ(dlg->Point, 0) << "no page before the first";
    dlg->OnNext();
    dlg->OnNext();
    EXPECT_EQ(dlg->Point, 2);
    EXPECT_EQ(TextAt("Dungion1Dlg/View/Area"), "탐사지역 3");
    // Point counts from 0 and a page holds ten areas, so the area is Point * 10 + row + 1: page 2
    // gives 21 for row 0 and 30 for row 9.
    EXPECT_EQ(dlg->GetListValue(0, 0), "21구역");
    EXPECT_EQ(dlg->GetListValue(9, 0), "30구역");
    // page 3 needs stage 60: the notice names it
    dlg->OnNext();
    EXPECT_EQ(dlg->Point, 2);
    EXPECT_TRUE(Toasted("스테이지 60 클리어시 진입가능 현재 스테이지 :45"));
    // The limit is inclusive: exactly 60 opens page 3.
    ZQCoinManager::Instance()->SetCoin(COIN::STAGE, 60);
    dlg->OnNext();
    EXPECT_EQ(dlg->Point, 3);

    // Progress far above any page's need leaves the upper bound on Point as the one thing that can
    // stop OnNext.
    ZQCoinManager::Instance()->SetCoin(COIN::STAGE, 1e6);
    dlg->Point = 98;
    dlg->OnNext();
    EXPECT_EQ(dlg->Point, 99);
    dlg->OnNext();
    EXPECT_EQ(dlg->Point, 100);
    dlg->OnNext();
    EXPECT_EQ(dlg->Point, 100) << "no page beyond 100";
    dlg->Close();
    // the page is kept between openings
    ASSERT_NE(OpenWindow("Dungion1Dlg"), nullptr);
    EXPECT_EQ(dlg->Point, 100);
}

TEST_F(DungeonTest, CaveTakesThreeEntriesADayRaisesItsRecordAndCostsNoTicket) {
    BootToPage();
    auto* dlg = Dungion1Dlg::Instance();
    ASSERT_NE(dlg, nullptr);
    ZQCoinManager::Instance()->SetCoin(COIN::STAGE, 80);
    ZQCoinManager::Instance()->SetCoin(COIN::TICKET, 4);
    Record(160)->NLevel(12);
    // A successful entry closes the window while a refused one leaves it open, so it is opened
    // only when needed. Point is set directly, which skips the progress check made by OnNext.
    const auto enter = [&](int page, int row) {
        if (!dlg->IsShow()) dlg->Open();
        dlg->Point = page;
        ClickRow(*dlg, row);
        dlg->OnEnter();
    };
    ASSERT_NE(OpenWindow("Dungion1Dlg"), nullptr);
    EXPECT_FALSE(engine::TestInput::FindShown("Dungion1Dlg/View/StartBtn")) << "hidden until a row is chosen";
    EXPECT_EQ(TextAt("Dungion1Dlg/View/EnterInfo"), "0/3");
    EXPECT_EQ(TextAt("Dungion1Dlg/View/Record"), "이전 진입기록 - 12구역");
    // Page 3, row 6 is 3 * 10 + 6 + 1 = 37, above the stored 12, so the record rises to 37.
    enter(3, 6);  // area 37
    EXPECT_TRUE(Running(STAGETYPE::DUNGUN1, 37));
    EXPECT_FALSE(dlg->IsShow());
    EXPECT_EQ(Record(160)->NLevel(), 37);
    // Page 0, row 4 is area 5. The stage starts, but 5 is below 37 and the record stays.
    enter(0, 4);  // area 5
    EXPECT_TRUE(Running(STAGETYPE::DUNGUN1, 5));
    EXPECT_EQ(Record(160)->NLevel(), 37) << "the record only grows";
    enter(0, 0);
    // The cave keeps its daily count in the player prefs under this key, apart from record 160,
    // which holds the highest area.
    EXPECT_EQ(ZQPlayerPrefs::GetInt("수련동굴"), 3);
    EXPECT_EQ(Balance(COIN::TICKET), 4) << "an entry changes no ticket balance";

    // Going back to an ordinary stage makes the refusal visible: had the fourth entry gone
    // through, the page would be running DUNGUN1 instead.
    page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    enter(0, 1);
    EXPECT_TRUE(Toasted(kFull));
    EXPECT_TRUE(dlg->IsShow());
    EXPECT_TRUE(Running(STAGETYPE::STAGE, 1));
    EXPECT_EQ(ZQPlayerPrefs::GetInt("수련동굴"), 3);
    Operator(true);
    enter(0, 1);
    EXPECT_TRUE(Running(STAGETYPE::DUNGUN1, 2)) << "operator mode enters a fourth time";
    // Operator mode passes the cap but the entry is still counted, so the count goes beyond 3.
    EXPECT_EQ(ZQPlayerPrefs::GetInt("수련동굴"), 4);
}

TEST_F(DungeonTest, TowerRecordIsTheHighestFloorEntered) {
    BootToPage();
    auto* dlg = Dungion2Dlg::Instance();
    ASSERT_NE(dlg, nullptr);
    ZQCoinManager::Instance()->SetCoin(COIN::TICKET, 2);
    ASSERT_NE(OpenWindow("Dungion2Dlg"), nullptr);
    EXPECT_EQ(TextAt("Dungion2Dlg/View/Record"), "이전 진입기록 - 0층");
    // The list runs from the top floor down, so floor = 20 - row: row 19 is floor 1, row 13 is
    // floor 7 and row 0 is floor 20.
    EXPECT_EQ(dlg->m_gScrollList->m_nSelect, 19) << "before any entry the cursor is on the first floor";

    ASSERT_TRUE(Press("Dungion2Dlg/View/SubAreas/Sub2"));
    EXPECT_EQ(dlg->m_nSelect, 2);
    ClickRow(*dlg, 13);  // floor 7
    EXPECT_EQ(TextAt("Dungion2Dlg/View/Area"), "7층");
    dlg->OnRun();
    // The stage number combines sub-area and floor as sub + 5 * floor + 1, here 2 + 35 + 1 = 38.
    // The sub-area choice outlives the window: the later run on floor 20 still uses 2 and gives
    // 103.
    EXPECT_TRUE(Running(STAGETYPE::DUNGUN2, 2 + 5 * 7 + 1));
    EXPECT_EQ(Record(161)->NLevel(), 7);

    ASSERT_NE(OpenWindow("Dungion2Dlg"), nullptr);
    EXPECT_EQ(TextAt("Dungion2Dlg/View/Record"), "이전 진입기록 - 7층");
    EXPECT_EQ(dlg->m_gScrollList->m_nSelect, 13);
    // Column 1 of a row is "1" for a floor within the record and "0" above it. Row 13 is floor 7,
    // the record itself, and row 12 is the floor above.
    EXPECT_EQ(dlg->GetListValue(13, 1), "1");
    EXPECT_EQ(dlg->GetListValue(12, 1), "0") << "floor 8 not reached";
    ClickRow(*dlg, 19);  // floor 1
    dlg->OnRun();
    EXPECT_EQ(Record(161)->NLevel(), 7) << "the record only grows";
    ASSERT_NE(OpenWindow("Dungion2Dlg"), nullptr);
    ClickRow(*dlg, 0);  // floor 20, the top
    dlg->OnRun();
    EXPECT_TRUE(Running(STAGETYPE::DUNGUN2, 2 + 5 * 20 + 1));
    EXPECT_EQ(Record(161)->NLevel(), 20);
    EXPECT_EQ(Balance(COIN::TICKET), 2) << "an entry changes no ticket balance";
}

TEST_F(DungeonTest, ScoreDungeonTakesThreeEntriesADayAndAFourthInOperatorMode) {
    BootToPage();
    auto* dlg = Dungion3Dlg::Instance();
    ASSERT_NE(dlg, nullptr);
    ZQCoinManager::Instance()->SetCoin(COIN::TICKET, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(OpenWindow("Dungion3Dlg"), nullptr);
        // The counter shows entries already made, so it reads 0/3, 1/3 and 2/3 on the three
        // openings.
        EXPECT_EQ(TextAt("Dungion3Dlg/View/Count"), std::to_string(i) + "/3");
        ASSERT_TRUE(Press("Dungion3Dlg/View/StartBtn"));
        EXPECT_TRUE(Running(STAGETYPE::DUNGUN3, 1));
        EXPECT_FALSE(dlg->IsShow());
        // Leaving the dungeon between entries ensures the next Running check can pass only through
        // a new entry.
        page->StagePlay(1, STAGETYPE::STAGE, nullptr);
    }
    // Here the entry count lives in record 162 itself, not in the player prefs as for the cave.
    EXPECT_EQ(Record(162)->NCount(), 3);
    ASSERT_NE(OpenWindow("Dungion3Dlg"), nullptr);
    dlg->OnEnter();
    EXPECT_TRUE(Toasted(kFull));
    EXPECT_TRUE(Running(STAGETYPE::STAGE, 1));
    Operator(true);
    // The refusal left the window open, so the same window can enter again without being reopened.
    dlg->OnEnter();
    EXPECT_TRUE(Running(STAGETYPE::DUNGUN3, 1));
    EXPECT_EQ(Record(162)->NCount(), 4);
    EXPECT_EQ(Balance(COIN::TICKET), 0) << "a ticketless player enters too: entries cost none";
}

TEST_F(DungeonTest, PageButtonsOpenTheDungeonsAndTheirCloseGoesBackToTheDungeonMenu) {
    BootToPage();
    const struct {
        const char* button;
        const char* window;
    } cases[] = {{"Dungion1Btn", "Dungion1Dlg"}, {"Dungion2Btn", "Dungion2Dlg"}, {"Dungion3Btn", "Dungion3Dlg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Group 4 holds the dungeon buttons. Opening a dungeon moves the menu to group 0, and
        // closing the window has to bring back 4, so each round checks both changes.
        page->OnMenu(4);
        ASSERT_TRUE(Press(std::string("GamePlay/View/Menu/Group4/") + c.button));
        EXPECT_EQ(page->m_nBtnNumber, 0) << "the page's menu goes to its first group";
        ASSERT_TRUE(Press(std::string(c.window) + "/View/CloseBtn"));
        EXPECT_FALSE(engine::TestInput::FindShown(std::string(c.window) + "/View"));
        EXPECT_EQ(page->m_nBtnNumber, 4);
    }
}

TEST_F(DungeonTest, EscapeOnTheDeathPopupLetsTheStageLoopGoOn) {
    BootToPage();
    ASSERT_TRUE(ScreenHooks::OpenDie());
    // DieHolds is what keeps the next stage from starting while the popup is up. Escape has to
    // clear IsDie as well as hide the window, or the stage loop would stay held.
    EXPECT_TRUE(ScreenHooks::DieHolds());
    engine::TestInput::Escape();
    engine::Runtime::Step(2);
    EXPECT_FALSE(DieDlg::Instance()->IsShow());
    EXPECT_FALSE(DieDlg::Instance()->IsDie) << "a closed popup holds no stage start";
}

TEST_F(DungeonTest, RankingShowsThePlayersRankOrOutOfRankingAgainstTheServer) {
    BootToPage(true, "ranked-player");
    // another player scores first
    zqtest::RawClient other(server->Port());
    const int64_t rival = zqtest::loopback::LogIn(other, "rival");
    ASSERT_NE(rival, 0);
    // Builds the same kind of UpdateDB request for a given user row, with the score sent as text.
    auto write = [](int64_t idx, const char* score) {
        using zqtest::loopback::Doc;
        engine::Json data = Doc({{"DScore", score}});
        return Doc({{"File", "./file/UpdateDB"}, {"DBFile", "UserDB"}, {"Query", Doc({{"_id", idx}})},
                    {"UpdateData", data}});
    };
    ASSERT_EQ(zqtest::loopback::ResultOf(other.Ask(write(rival, "5000"))), "ok");

    auto* dlg = DungionRankingDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    const auto shownRank = [] { return TextAt("DungionRankingDlg/View/MyRank"); };
    // Waits until the server has seen at least count requests for the script and the list reports
    // its request done. The count is a running total per script, so every further query passes the
    // next number.
    const auto ask = [&](const char* script, std::size_t count) {
        EXPECT_TRUE(Pump([&] { return server->RequestCount(script) >= count && dlg->m_gScrollList->IsSendOK(); }));
    };
    ASSERT_NE(OpenWindow("Dungion3Dlg"), nullptr);
    ASSERT_TRUE(Press("Dungion3Dlg/View/RankingBtn"));
    ask("DgRankinglist", 1);
    EXPECT_EQ(server->RequestCount("DgRankinglist"), 1u) << "one request as it opens";
    // The rival's row is the whole list; the player has no score yet and therefore no row.
    EXPECT_EQ(dlg->m_gScrollList->GetCount(), 1);
    EXPECT_EQ(shownRank(), "순위밖") << "no score yet";

    // the stage loop writes the score after a score-dungeon run
    ZQSocketManager* requests = ZQSocketManager::Instance();
    requests->UpdateUser("DScore", std::string("1200"));
    // The score must have reached the server's row before the ranking is asked for again, or the
    // reply could still lack the player.
    ASSERT_TRUE(Pump([&] {
        engine::Json row = server->User(account);
        return row && row->Get("DScore");
    }));
    dlg->OnNowRanking();
    ask("DgRankinglist", 2);
    EXPECT_EQ(dlg->m_gScrollList->GetCount(), 2);
    // The rival's 5000 is ahead of the player's 1200.
    EXPECT_EQ(shownRank(), "2");

    // the previous ranking is empty until a period closes
    dlg->OnPreRanking();
    ask("Dg2Rankinglist", 1);
    EXPECT_EQ(shownRank(), "순위밖");
    server->CloseRankingPeriod();
    // Dropping the rival to 100 after the close separates the two rankings: the previous one keeps
    // 5000 against 1200 and shows rank 2, while the current one compares 100 with 1200 and shows
    // rank 1.
    ASSERT_EQ(zqtest::loopback::ResultOf(other.Ask(write(rival, "100"))), "ok");
    dlg->OnPreRanking();
    ask("Dg2Rankinglist", 2);
    EXPECT_EQ(shownRank(), "2") << "the ranking as it stood when the period closed";
    dlg->OnNowRanking();
    ask("DgRankinglist", 3);
    EXPECT_EQ(shownRank(), "1");
}
