// The companions' windows and the shared reward popup: stepping through the
// owned companions, the power prices, the promotion fight and what it pays,
// and popups that wait their turn.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "data/GITEMDATA.h"
#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Runtime.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/ui/TestInput.h"
#include "screens/friend/FriendDlg.h"
#include "screens/friend/FriendJobDlg.h"
#include "screens/reward/RewardPopDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/NotiManager.h"
#include "ui/ScreenHooks.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// Drives the companions' windows and the shared reward popup on a booted game page, partly by
// pressing buttons by path and partly by calling the dialogs directly. SetUp hooks the page's
// run-end callback, so finished runs collect in `ends`, which UntilRunEnds watches while it steps
// frames. Tests write ownership and grade into the companions' records before a window is shown,
// then compare balances, texts and figure skins with what the window or the fight made of them.
// The last two tests leave the fights out and check the popup's lines, its waiting queue and the
// close actions.
class FriendTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        inven = ZQInvenManager::Instance();
        ASSERT_NE(inven, nullptr);
        page->OnRunEnd = [this](const GamePlay::RunRecord& r) { ends.push_back(r); };
    }

    // Hands out the live record, so a write here changes what the windows and the page read. The
    // lookup is dereferenced unchecked: the id must exist.
    ZQStruct::SLOTITEM& Rec(int id) const { return *inven->GetItem(id); }
    static double Balance(COIN c) { return ZQCoinManager::Instance()->GetCoin(c); }
    void Own(const std::set<int>& companions) const {
        // The use state doubles as the grade: 0 is not owned and 1 is the first grade. All four
        // companions are overwritten, so a test that needs a higher grade sets it after this call.
        for (int n = 0; n < 4; ++n) Rec(107 + n).NUsed(companions.count(n) ? 1 : 0);
    }
    static std::string SkinOf(engine::GameObject* figure) {
        auto* body = figure ? figure->GetComponentInChildren<engine::spine::SkeletonRenderer>(true) : nullptr;
        const auto& skin = body ? body->skeleton()->Skin() : nullptr;
        // A missing figure, body or skin gives an empty name, so the comparison in the test fails
        // with a message instead of crashing.
        return skin ? skin->Name() : std::string();
    }
    static bool Toasted(const std::string& text) {
        if (auto* spawner = NotiManager::Instance())
            for (auto& c : spawner->gameObject()->children())
                if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed() &&
                    c->GetComponentInChildren<engine::Text>()->text() == text)
                    return true;
        return false;
    }
    bool UntilRunEnds(float seconds = 70) {
        // The count is taken first so that runs already recorded do not end the wait. At 30 steps
        // a second the default of 70 allows 2100 steps, and the loop leaves early on the first new
        // record.
        const std::size_t before = ends.size();
        for (int f = 0; f < static_cast<int>(seconds * 30) && ends.size() == before; ++f) engine::Runtime::Step();
        return ends.size() > before;
    }
    // A hero that wins the companion fights: high attack and health upgrades.
    void StrongHero() const {
        inven->Enforce[static_cast<std::size_t>(ZQEnum::ENFORCE::attack)]->NLevel(300);
        inven->Enforce[static_cast<std::size_t>(ZQEnum::ENFORCE::hp)]->NLevel(300);
    }

    ZQInvenManager* inven = nullptr;
    std::vector<GamePlay::RunRecord> ends;
};

}  // namespace

TEST_F(FriendTest, LeftAndRightStepOnlyToOwnedCompanionsAndWrap) {
    auto* dlg = FriendDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    struct Case {
        std::set<int> owned;
        int from;
        bool left;
        int to;
    };
    // Only the direct neighbour is tried. With 0 and 2 owned, right from 0 meets 1, which is not
    // owned, and stays at 0 instead of skipping on to 2.
    const Case cases[] = {
        {{0, 2}, 0, false, 0},  // companion 1 is not owned
        {{0, 2}, 0, true, 0},   // nor is companion 3
        {{0, 1, 2, 3}, 0, true, 3},
        {{0, 1, 2, 3}, 3, false, 0},
        {{0, 1, 2, 3}, 1, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.left ? " left" : " right"));
        Own(c.owned);
        dlg->Show(Rec(107 + c.from));
        ASSERT_TRUE(dlg->IsShow());
        if (c.left) dlg->OnLeft();
        else dlg->OnRight();
        EXPECT_EQ(dlg->m_nFriendNumber, c.to);
        dlg->Close();
    }
    // a record that is no companion keeps the companion shown last
    dlg->Show(Rec(140));
    // The 2 is left over from the last case, which stepped right from 1. Reordering the cases
    // changes this number.
    EXPECT_EQ(dlg->m_nFriendNumber, 2);
    dlg->Close();
}

TEST_F(FriendTest, TheWindowShowsThePowerPricesAndTheElementDamageOfItsCompanion) {
    Own({0, 1, 2, 3});
    // every power priced 100: the rows charge twice that, three times for the third
    for (int id = 139; id <= 150; ++id) {
        Rec(id).NLevel(1);
        // The item data is handed out as const, so the cast is needed to set a price. At level 1 a
        // Price of 12.5 gives an NPrice of 100, and the assertion pins that before the window's
        // texts are built on it.
        const_cast<ZQStruct::GITEMDATA&>(*Rec(id).ItemData()).Price = 12.5;
        ASSERT_DOUBLE_EQ(Rec(id).NPrice(), 100);
    }
    auto* dlg = FriendDlg::Instance();
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        dlg->Show(107 + n);
        ASSERT_TRUE(dlg->IsShow());
        EXPECT_EQ(TextAt("FriendDlg/View/Prices/Price1/Value"), "200");
        EXPECT_EQ(TextAt("FriendDlg/View/Prices/Price2/Value"), "200");
        EXPECT_EQ(TextAt("FriendDlg/View/Prices/Price3/Value"), "300");
        const std::string status = TextAt("FriendDlg/View/Status");
        // rfind with start position 0 can match only at the very beginning, so this is a
        // starts-with test. The expected element follows the companion number: wind, earth, fire,
        // water.
        EXPECT_EQ(status.rfind(n == 0 ? "바람속성데미지" : n == 1 ? "대지속성데미지" : n == 2 ? "불속성데미지" : "물속성데미지", 0), 0u)
            << status;
        EXPECT_EQ(status.back(), '%');
        // the list holds the companion and its three powers
        const auto& rows = dlg->m_kInvenListUI->m_kList;
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0]->NItem(), 107 + n);
        // Three power records belong to each companion, one block after the other from 139. The
        // last of companion 0 is 141, and of companion 3 it is 141 + 9 = 150.
        EXPECT_EQ(rows[3]->NItem(), 141 + 3 * n);
        EXPECT_EQ(static_cast<int>(dlg->m_kOptionPowerUI->NType),
                  static_cast<int>(ZQEnum::INVENTYPE::FRIENDGRADEPOWER1) + n);
        dlg->Close();
    }
}

TEST_F(FriendTest, APromotionFromGradeThreeFightsRowThreeAndPaysGradeFour) {
    Own({0});
    // Replaces the grade 1 that Own has just written. The window shows the grade being fought for,
    // so a record at 3 reads 4단계 and wears skin4.
    Rec(107).NUsed(3);
    StrongHero();
    auto* job = FriendJobDlg::Instance();
    ASSERT_NE(job, nullptr);
    job->Show(107);
    ASSERT_TRUE(job->IsShow());
    EXPECT_EQ(TextAt("FriendJobDlg/View/Lv"), "4단계");
    EXPECT_TRUE(job->m_kSoul[0]->gameObject()->activeSelf());
    EXPECT_FALSE(job->m_kSoul[1]->gameObject()->activeSelf());
    EXPECT_EQ(SkinOf(job->m_kSoul[0]->gameObject()), "skin4");

    // Read while the record is still at grade 3, because the win raises it to 4 before the payout
    // is compared. Truncating gives the whole numbers that both the balances and the popup's texts
    // must show.
    const int gem = static_cast<int>(std::trunc(Rec(107).NPrice()));
    const int emerald = static_cast<int>(std::trunc(Rec(107).EquipPower()));
    ASSERT_GT(gem, 0);
    const double gem0 = Balance(COIN::GEM), emerald0 = Balance(COIN::EMERALD);
    ASSERT_TRUE(Press("FriendJobDlg/View/FightBtn"));
    EXPECT_FALSE(job->IsShow());
    EXPECT_EQ(page->StageType, static_cast<int>(STAGETYPE::FRIEND));
    // The fight's row is looked up with the current grade, 3, not with the grade it leads to.
    EXPECT_EQ(page->NowStage[static_cast<int>(STAGETYPE::FRIEND)], table->GetFriendStage(3, ZQEnum::PROPERTYPE::WIND).Stage);
    EXPECT_EQ(page->m_kStageData.ID, table->GetFriendStage(3, ZQEnum::PROPERTYPE::WIND).ID);

    ASSERT_TRUE(UntilRunEnds());
    // Checked before the payout, so a lost fight is reported as such and not as missing coins.
    ASSERT_TRUE(ends.back().victory);
    EXPECT_EQ(Rec(107).NUsed(), 4);
    EXPECT_EQ(Balance(COIN::GEM) - gem0, gem);
    EXPECT_EQ(Balance(COIN::EMERALD) - emerald0, emerald);
    auto* pop = RewardPopDlg::Instance();
    // The popup does not have to be up on the frame the run ends, so the test pumps until it
    // shows.
    ASSERT_TRUE(Pump([&] { return pop->bShow; }, 30));
    EXPECT_EQ(pop->m_kShown.num, 1);
    EXPECT_EQ(pop->m_kShown.sztitle, "[4단계]" + Rec(107).ItemData()->m_szTitle);
    EXPECT_EQ(SkinOf(pop->m_gObject[1].Get()), "skin4");
    EXPECT_TRUE(pop->m_gObject[1]->activeSelf());
    EXPECT_FALSE(pop->m_gObject[0]->activeSelf());
    EXPECT_EQ(TextAt("RewardPopDlg/View/GemLine/Gem"), std::to_string(gem));
    EXPECT_EQ(TextAt("RewardPopDlg/View/EmeraldLine/Emerald"), std::to_string(emerald));
    EXPECT_EQ(TextAt("RewardPopDlg/View/GoldLine/Gold"), "") << "no gold line";
    // the popup only shows: closing it grants nothing more
    ASSERT_TRUE(Press("RewardPopDlg/View/CloseBtn"));
    EXPECT_EQ(Balance(COIN::GEM) - gem0, gem);
}

TEST_F(FriendTest, TheFightButtonRefusesTheTopGradeADoneJobAndACompanionNotOwned) {
    auto* job = FriendJobDlg::Instance();
    struct Case {
        const char* what;
        int grade;   // of companion 107
        int shown;   // the record the window is shown with
        bool fights;
        const char* step;
        const char* skin;
    };
    // Step and skin follow the companion's grade, not the row: at grade 3 rows 123, 131 and 119
    // all read 4단계 with skin4. At grade 7 the step still counts on to 8 while the skin stays at
    // skin7.
    const Case cases[] = {
        {"grade 6", 6, 107, true, "7단계", "skin7"},
        {"grade 7", 7, 107, false, "8단계", "skin7"},
        {"the job of its next grade", 3, 123, true, "4단계", "skin4"},
        {"a job further off", 3, 131, true, "4단계", "skin4"},
        {"a job done", 3, 119, false, "4단계", "skin4"},
        {"a companion not owned", 0, 115, false, "1단계", "skin1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to the hunt first. Otherwise the FRIEND stage type left by an earlier case
        // would look like a fight started by this one.
        page->StagePlay(1, STAGETYPE::STAGE, nullptr);
        Rec(107).NUsed(c.grade);
        // Runs after the grade is written and before the window is shown, so that the job rows are
        // brought up to date with this case's grade.
        inven->UpdateFriendJob();
        job->Show(c.shown);
        ASSERT_TRUE(job->IsShow());
        EXPECT_EQ(job->m_SlotItem->NItem(), 107) << "a job row works on its companion";
        EXPECT_EQ(job->m_kInven->m_kList.at(0)->NItem(), c.shown);
        EXPECT_EQ(TextAt("FriendJobDlg/View/Lv"), c.step);
        EXPECT_EQ(SkinOf(job->m_kSoul[0]->gameObject()), c.skin);
        job->OnClick();
        EXPECT_EQ(page->StageType == static_cast<int>(STAGETYPE::FRIEND), c.fights);
        if (c.fights) {
            // Row 131 lies further off, yet its fight is the one for grade 3: the stage is chosen
            // by the grade alone.
            EXPECT_EQ(page->NowStage[static_cast<int>(STAGETYPE::FRIEND)],
                      table->GetFriendStage(c.grade, ZQEnum::PROPERTYPE::WIND).Stage);
        } else {
            // Starting a fight closes the window by itself, while a refusal leaves it open for the
            // next case.
            job->Close();
        }
    }
    // The loop steps no frames of its own, so a toast raised by a refusal inside it can still be
    // found here.
    EXPECT_TRUE(Toasted("최고레벨에 도달하였습니다."));
}

TEST_F(FriendTest, AFightForAGradeAlreadyPassedPaysNothingAndTheGradeStaysAtSeven) {
    Own({0});
    Rec(107).NUsed(6);
    auto* job = FriendJobDlg::Instance();
    job->Show(107);
    job->OnClick();
    ASSERT_EQ(page->StageType, static_cast<int>(STAGETYPE::FRIEND));
    Rec(107).NUsed(7);  // promoted meanwhile
    const double gem0 = Balance(COIN::GEM);
    // Ends the run as won without playing it. The fight was started at grade 6, but the record
    // already holds 7, so it must neither pay nor count on to 8.
    page->Success();  // the fight won
    EXPECT_EQ(Rec(107).NUsed(), 7);
    EXPECT_EQ(Balance(COIN::GEM), gem0);
    // Thirty steps are a full second, longer than the half second a popup waits, so one that had
    // been asked for would be up by now.
    engine::Runtime::Step(30);
    EXPECT_FALSE(RewardPopDlg::Instance()->bShow);
}

TEST_F(FriendTest, ThePopupShowsOnlyAmountsAboveZeroAndGrantsNothing) {
    auto* pop = RewardPopDlg::Instance();
    const double gem0 = Balance(COIN::GEM), gold0 = Balance(COIN::GOLD);
    struct Case {
        int num, gem, emerald;
        double gold;
        bool gemLine, emeraldLine, goldLine;
    };
    const Case cases[] = {
        {5, 0, 0, 1500, false, false, true},   // the ad monster
        {0, 0, 0, 0, false, false, false},     // a hero promotion
        {2, 30, -4, 0, true, false, false},    // never a line of 0 or less
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num);
        pop->Show(c.num, "t", "", c.num == 0 ? "skin3" : "", c.gem, c.emerald, c.gold, nullptr);
        ASSERT_TRUE(Pump([&] { return pop->bShow; }, 30));
        // The text's parent is the whole line, and that object is what gets switched on or off.
        EXPECT_EQ(pop->m_kGem->transform().parent()->gameObject()->activeSelf(), c.gemLine);
        EXPECT_EQ(pop->m_kEmerald->transform().parent()->gameObject()->activeSelf(), c.emeraldLine);
        EXPECT_EQ(pop->m_kGold->transform().parent()->gameObject()->activeSelf(), c.goldLine);
        // The popup's number is also the index of its figure, so exactly that one is on.
        for (int i = 0; i < RewardPopDlg::kFigures; ++i) EXPECT_EQ(pop->m_gObject[i]->activeSelf(), i == c.num);
        if (c.num == 0) {
            EXPECT_EQ(SkinOf(pop->m_gObject[0].Get()), "skin3");
        }
        if (c.goldLine) {
            EXPECT_EQ(TextAt("RewardPopDlg/View/GoldLine/Gold"), "1500");
        }
        engine::TestInput::Escape();
        engine::Runtime::Step(2);
        EXPECT_FALSE(pop->bShow);
    }
    // Compared after all the cases: gems of 30 and gold of 1500 were displayed, and neither
    // reached the balance.
    EXPECT_EQ(Balance(COIN::GEM), gem0);
    EXPECT_EQ(Balance(COIN::GOLD), gold0);
}

TEST_F(FriendTest, APopupAskedWhileAnotherShowsWaitsItsTurnWithItsOwnCloseAction) {
    auto* pop = RewardPopDlg::Instance();
    std::vector<std::string> closed;
    ASSERT_TRUE(ScreenHooks::ShowRewardPop(5, "광고몬스터 등장", "", "", 0, 0, 10, [&] { closed.push_back("ad"); }));
    ASSERT_TRUE(Pump([&] { return pop->bShow; }, 30));
    // the adventure's companion behind it, and a third one asked at once after
    ScreenHooks::ShowRewardPop(1, "바람의 정령", "", "skin1", 0, 0, 0, [&] { closed.push_back("companion"); });
    ScreenHooks::ShowRewardPop(0, "승급 보상", "", "skin2", 0, 0, 0, [&] { closed.push_back("grade"); });
    // One second is enough for a popup that ignored the queue to replace the shown one.
    engine::Runtime::Step(30);
    EXPECT_EQ(pop->m_kShown.num, 5) << "the shown popup keeps its place";
    EXPECT_EQ(pop->Waiting(), 2u);

    // a close before the next one's half second is up: it still comes
    pop->Close();
    // Only the action belonging to the popup that was closed has run. No frame is stepped before
    // the next check, so the next popup comes up within Close itself.
    EXPECT_EQ(closed, std::vector<std::string>{"ad"});
    ASSERT_TRUE(pop->bShow);
    EXPECT_EQ(pop->m_kShown.num, 1);
    pop->Close();
    ASSERT_TRUE(pop->bShow);
    EXPECT_EQ(pop->m_kShown.num, 0);
    pop->Close();
    // One close more than there are popups: with nothing shown it must not run the last action a
    // second time.
    pop->Close();
    EXPECT_EQ(closed, (std::vector<std::string>{"ad", "companion", "grade"}));
    EXPECT_FALSE(pop->bShow);

    // asked while one shows and that one closed within the half second: the
    // next still waits its own half second
    ScreenHooks::ShowRewardPop(5, "a", "", "", 0, 0, 1, [&] { closed.push_back("a"); });
    ASSERT_TRUE(Pump([&] { return pop->bShow; }, 30));
    ScreenHooks::ShowRewardPop(5, "b", "", "", 0, 0, 1, [&] { closed.push_back("b"); });
    // Three steps are 0.1 s, so the second popup's half second is still running when the first
    // closes. That is why nothing shows directly after this close, unlike the closes above, which
    // followed a full second of waiting.
    engine::Runtime::Step(3);
    pop->Close();
    EXPECT_FALSE(pop->bShow);
    ASSERT_TRUE(Pump([&] { return pop->bShow; }, 30));
    EXPECT_EQ(pop->m_kShown.sztitle, "b");
    pop->Close();
    EXPECT_EQ(closed.back(), "b");
}
