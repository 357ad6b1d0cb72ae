// Small daily rewards on the game page: ad buffs bought and running down,
// the auto-skill offer, the daily check-in and the delayed ad popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Analytics.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/TestInput.h"
#include "screens/reward/ADShowDlg.h"
#include "screens/reward/DayCheckDlg.h"
#include "screens/reward/ScrollADDlg.h"
#include "screens/skill/AutoSkillDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/NotiManager.h"

using engine::Runtime;
using ZQEnum::COIN;

namespace {

class RewardsTest : public zqtest::ScreenFixture {
protected:
    // Holding the pass means a count above zero on item 377, so tests switch it through the record
    // and need no purchase.
    static void AdPass(bool on) { ZQInvenManager::Instance()->GetItem(377)->NCount(on ? 1 : 0); }
    static int Pref(const std::string& key) { return ZQPlayerPrefs::GetInt(key); }
    static double Balance(COIN c) { return ZQCoinManager::Instance()->GetCoin(c); }
    // The texts of the toasts up now.
    static std::vector<std::string> Toasts() {
        // Reads the shown toasts from the spawner's children. Inactive and destroyed ones are
        // skipped, because an old message would otherwise satisfy a later check.
        std::vector<std::string> out;
        if (auto* spawner = NotiManager::Instance())
            for (auto& c : spawner->gameObject()->children())
                if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed())
                    out.push_back(c->GetComponentInChildren<engine::Text>()->text());
        return out;
    }
    // The whole text must match, and the toast must still be up, so ask soon after the action.
    static bool Toasted(const std::string& text) {
        for (const auto& t : Toasts())
            if (t == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(RewardsTest, AdBuffsAreCappedAtTwentyHoursAndFiveADayAndNeedThePassWhileRunning) {
    BootToPage();
    auto* dlg = ScrollADDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    AdPass(true);
    // A buff counts as running when its play flag is 1 and seconds are left; both are stored per
    // buff number.
    ZQPlayerPrefs::SetInt("ScrollADPlay0", 1);
    ZQPlayerPrefs::SetInt("ScrollADSEC0", 70200);  // 19.5 h
    dlg->Open();
    dlg->OnAD(0);
    // 20 hours are 72000 seconds. The purchase takes 70200 up to that cap and the rest is lost,
    // yet it still uses one of the day's five.
    EXPECT_EQ(Pref("ScrollADSEC0"), 72000);
    EXPECT_TRUE(Toasted("버프 효과의 최대 보유시간은 20시간입니다!"));
    EXPECT_EQ(Pref("ScrollADCOUNT0"), 1);
    EXPECT_TRUE(dlg->bShow) << "a pass owner stays in the window";
    // The label shows what is left, 5 - 1 = 4, while the stored count goes up from 0.
    EXPECT_EQ(TextAt("ScrollADDlg/View/Buff0/DayCheck"), "(일일 사용가능 4/5)");
    EXPECT_TRUE(dlg->m_Images[0]->activeSelf());

    for (int i = 0; i < 4; ++i) dlg->OnAD(0);
    EXPECT_EQ(Pref("ScrollADCOUNT0"), 5);
    Runtime::Step(20);
    dlg->OnAD(0);
    EXPECT_EQ(Pref("ScrollADCOUNT0"), 5);
    EXPECT_TRUE(Toasted("일일 사용가능횟수를 초과하였습니다."));

    // without the pass a running buff is not bought again
    ScrollADDlg::TodayCheck();
    EXPECT_EQ(Pref("ScrollADCOUNT0"), 0);
    Seconds(3);
    AdPass(false);
    dlg->OnAD(0);
    EXPECT_TRUE(Toasted("버프 효과를 사용하고있습니다!"));
    // A refused purchase must not use up one of the day's five.
    EXPECT_EQ(Pref("ScrollADCOUNT0"), 0);
}

TEST_F(RewardsTest, ABuffRunsDownOnItsOwnWhileNoViewReadsIt) {
    BootToPage();
    auto* dlg = ScrollADDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    ZQPlayerPrefs::SetInt("ScrollADPlay2", 1);
    ZQPlayerPrefs::SetInt("ScrollADSEC2", 61);
    dlg->InitData();
    // The result is in whole minutes, 61 / 60 = 1, while the preference holds seconds.
    EXPECT_EQ(dlg->ADSecFunc(2), 1);
    Seconds(2.1f);
    EXPECT_EQ(dlg->ADSecFunc(2), 0);
    // 2.1 seconds spend two whole ones, 61 - 2 = 59, which is under a minute and so reads as 0
    // although the buff still runs.
    EXPECT_EQ(Pref("ScrollADSEC2"), 59);
    EXPECT_EQ(ScrollADDlg::GetPlay(2), 1);
    EXPECT_TRUE(dlg->m_Images[2]->activeSelf());
    Seconds(60);
    // Asked before any new ADSecFunc call, so the window's own timer must have ended the buff.
    EXPECT_EQ(ScrollADDlg::GetPlay(2), 0);
    EXPECT_EQ(Pref("ScrollADSEC2"), 0);
    EXPECT_FALSE(dlg->m_Images[2]->activeSelf());
}

TEST_F(RewardsTest, AutoSkillOfferOpensWithoutPassOrTimeAndItsAdTurnsCastingOn) {
    BootToPage();
    auto* dlg = AutoSkillDlg::Instance();
    auto* profile = ZQHeroManager::Instance();
    ASSERT_TRUE(dlg && profile);
    ZQPlayerPrefs::SetInt("AutoSkillTimer", 0);
    profile->m_bAutoPlay = false;
    ASSERT_TRUE(Press("GamePlay/View/AutoSkillBtn"));
    EXPECT_TRUE(dlg->bShow);
    // Opening the offer alone must not turn casting on; that comes with the ad's reward.
    EXPECT_FALSE(profile->m_bAutoPlay);

    AdPass(true);  // the reward arrives at once
    ASSERT_TRUE(Press("AutoSkillDlg/View/ADBtn"));
    EXPECT_FALSE(dlg->bShow);
    EXPECT_EQ(Pref("AutoSkillTimer"), 3600);
    EXPECT_TRUE(profile->m_bAutoPlay);

    // with time left the offer stays shut; a second ad leaves casting on
    dlg->Open();
    // Open() itself declines while time is left, so callers need not check the timer first.
    EXPECT_FALSE(dlg->bShow);
    ZQPlayerPrefs::SetInt("AutoSkillTimer", 0);
    dlg->Open();
    ASSERT_TRUE(dlg->bShow);
    // Casting is already on here, so a reward that flipped the flag instead of setting it would
    // turn it off.
    dlg->OnClick();
    EXPECT_TRUE(profile->m_bAutoPlay);

    AutoSkillDlg::StopAutbtn();
    EXPECT_FALSE(profile->m_bAutoPlay);
}

TEST_F(RewardsTest, CheckInClaimsMissedDaysOldestFirstOnePerPress) {
    BootToPage();
    auto* dlg = DayCheckDlg::Instance();
    auto* profile = ZQHeroManager::Instance();
    ASSERT_TRUE(dlg && profile);
    // One entry per day: 2 is claimed, 1 is waiting, 0 has not come yet. Days 2 and 3 are waiting,
    // and day 2 must go first.
    profile->DailyReward = {2, 1, 1, 0, 0, 0, 0};
    profile->DayCount = 3;
    dlg->Open();
    ASSERT_TRUE(dlg->bShow);
    const double gem0 = Balance(COIN::GEM), ticket0 = Balance(COIN::TICKET);
    const int writes0 = held->Writes("DailyReward");

    ASSERT_TRUE(Press("DayCheckDlg/View/RewardBtn"));
    EXPECT_EQ(profile->DailyReward, (std::vector<int>{2, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Balance(COIN::GEM) - gem0, 150);
    EXPECT_EQ(Balance(COIN::TICKET) - ticket0, 5);
    // Each press stores the list once, so a claimed day is kept even if the player stops after it.
    EXPECT_EQ(held->Writes("DailyReward"), writes0 + 1);
    bool logged = false;
    for (const auto& e : engine::Analytics::Events()) logged |= e.name == "Daily_Compensation";
    EXPECT_TRUE(logged);

    dlg->OnReward();
    EXPECT_EQ(profile->DailyReward, (std::vector<int>{2, 2, 2, 0, 0, 0, 0}));
    // Totals since the start: day 2 gave 150 gems, day 3 gives 200. Both days give 5 tickets.
    EXPECT_EQ(Balance(COIN::GEM) - gem0, 350);
    EXPECT_EQ(Balance(COIN::TICKET) - ticket0, 10);
    Runtime::Step(20);
    dlg->OnReward();
    EXPECT_TRUE(Toasted("이미 보상을 받았습니다"));
    EXPECT_EQ(Balance(COIN::GEM) - gem0, 350);
    Runtime::Step(10);
    int marked = 0;
    // The marks are read from the slots themselves, after some frames for the window to catch up;
    // a slot without a check object counts as unmarked.
    for (auto* slot : dlg->gameObject()->GetComponentsInChildren<DayCheckSlot>())
        marked += slot->m_gCheck && slot->m_gCheck->activeSelf() ? 1 : 0;
    EXPECT_EQ(marked, 3) << "the claimed days are marked";
}

TEST_F(RewardsTest, ACheckInDayWithoutItsRowPaysNothingAndStaysClaimable) {
    BootToPage();
    auto* profile = ZQHeroManager::Instance();
    profile->DailyReward = {2, 2, 2, 2, 2, 2, 2, 1};  // one day past the sheet's rows
    const double gem0 = Balance(COIN::GEM), ticket0 = Balance(COIN::TICKET);
    DayCheckDlg::Instance()->OnReward();
    // The day must stay at 1: marking it before its row is found would lose the reward without
    // paying it.
    EXPECT_EQ(profile->DailyReward.back(), 1);
    EXPECT_EQ(Balance(COIN::GEM), gem0);
    EXPECT_EQ(Balance(COIN::TICKET), ticket0);
}

TEST_F(RewardsTest, DelayedAdPopupOpensLaterAndRunsItsActionOnce) {
    BootToPage();
    auto* dlg = ADShowDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    int ran = 0;
    dlg->Show([&] { ++ran; });
    Runtime::Step(6);
    // Still shut after 6 frames and open by 12, so the delay ends somewhere between the two.
    EXPECT_FALSE(dlg->bShow);
    Runtime::Step(6);
    ASSERT_TRUE(dlg->bShow);
    dlg->Close();
    // Opened again without a new Show, the popup must not run the old action a second time.
    dlg->Open();
    dlg->Close();
    EXPECT_EQ(ran, 1);
}
