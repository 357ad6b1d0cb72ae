// Time away and idle play on the game page: the offline reward's payout and
// its single grant, the power-saving screen's gate, freeze, drawing and pay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "screens/idle/OffLineRewardDlg.h"
#include "screens/idle/PowerSavingDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/NotiManager.h"
#include "ui/ScreenHooks.h"

using ZQEnum::COIN;

namespace {

class IdleTest : public zqtest::ScreenFixture {
protected:
    static ZQCoinManager& Coins() { return *ZQCoinManager::Instance(); }
    static double Balance(COIN c) { return Coins().GetCoin(c); }
};

}  // namespace

TEST_F(IdleTest, OfflineRewardPaysTheStagesIncomeForTheMinutesAwayOnce) {
    BootToPage();
    Coins().SetCoin(COIN::LEVEL, 10);
    auto* dlg = OffLineRewardDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    const ZQStruct::STAGEDATA s =
        table->GetStageData(ZQHeroManager::Instance()->StageNumber(), ZQEnum::STAGETYPE::STAGE);
    const auto* profile = ZQHeroManager::Instance();
    const double gem0 = Balance(COIN::GEM), gold0 = Balance(COIN::GOLD), wind0 = Balance(COIN::WIND),
                 water0 = Balance(COIN::WATER);

    ASSERT_TRUE(ScreenHooks::ShowOffLineReward(600));
    ASSERT_TRUE(Pump([&] { return dlg->bShow; }, 10));
    EXPECT_EQ(Balance(COIN::GEM) - gem0, 50);
    EXPECT_EQ(Balance(COIN::GOLD) - gold0, 10 * std::trunc(profile->GetGold(s.MintoGold)));
    const double stones = std::trunc(10 * s.MintoExp * 0.0005 + 1);
    EXPECT_EQ(Balance(COIN::WIND) - wind0, stones);
    EXPECT_EQ(Balance(COIN::WATER) - water0, stones);
    EXPECT_EQ(TextAt("OffLineRewardDlg/View/Gem"), "50");
    EXPECT_GE(std::stoi(TextAt("OffLineRewardDlg/View/DropEquip")), 1) << "at least one piece, whatever the rate";

    // the popup opened again (or the login repeated) pays nothing more
    auto* popup = OffLineRewardPopup::Instance();
    ASSERT_TRUE(popup && popup->bShow);
    popup->Close();
    popup->Open();
    ScreenHooks::ShowOffLineReward(600);
    engine::Runtime::Step(5);
    EXPECT_EQ(Balance(COIN::GEM) - gem0, 50);

    EXPECT_TRUE(Press("OffLineRewardDlg/View/OKBtn"));
    engine::Runtime::Step(2);
    EXPECT_EQ(OffLineRewardDlg::Instance(), nullptr) << "shown once per game scene";
    EXPECT_FALSE(popup->bShow);
}

TEST_F(IdleTest, PowerSavingOpensOnlyOverAnIdleHuntAndFreezesAndNarrowsTheDrawing) {
    BootToPage();
    auto* saver = PowerSavingDlg::Instance();
    ASSERT_NE(saver, nullptr);
    camera->cullingMask(-1);
    ScreenHooks::CheckClick();
    Seconds(20);
    ScreenHooks::CheckClick();  // a button press: the idle clock starts again
    Seconds(25);
    EXPECT_FALSE(saver->bShow);
    Seconds(6);
    ASSERT_TRUE(saver->bShow);
    EXPECT_TRUE(ZQGlobal::g_GameStop);
    EXPECT_EQ(camera->cullingMask(), engine::LayerMask::GetMask({"Powersave", "UI"}));
    EXPECT_EQ(engine::Application::renderFrameInterval(), 3);

    // another kind of run: it stays away, however long the idleness
    saver->Close();
    EXPECT_FALSE(ZQGlobal::g_GameStop);
    EXPECT_EQ(camera->cullingMask(), -1);
    EXPECT_EQ(engine::Application::renderFrameInterval(), 1);
    page->StageType = static_cast<int>(ZQEnum::STAGETYPE::ADVENTURE);
    saver->Open();  // the idle step and every shortcut obey the same gate
    EXPECT_FALSE(saver->bShow);

    // off the game page it waits too
    page->StageType = static_cast<int>(ZQEnum::STAGETYPE::STAGE);
    page->m_bShow(false);
    Seconds(40);
    EXPECT_FALSE(saver->bShow);
}

TEST_F(IdleTest, PowerSavingPaysTheMinutesShownAndTheSliderOpensAndSpringsBack) {
    BootToPage();
    auto* saver = PowerSavingDlg::Instance();
    ASSERT_NE(saver, nullptr);
    auto& coins = Coins();
    coins.m_CoinsMin[static_cast<std::size_t>(COIN::GOLD)] = 1000;
    coins.m_CoinsMin[static_cast<std::size_t>(COIN::DICE)] = 10;
    page->StageType = 0;
    saver->Open();
    ASSERT_TRUE(saver->bShow);
    const double gold0 = Balance(COIN::GOLD), dice0 = Balance(COIN::DICE);

    // a slider let go half way springs back after half a second still
    auto* slider = saver->m_kSlider.Get();
    ASSERT_NE(slider, nullptr);
    slider->value(0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(saver->bShow);

    Seconds(90 - 0.7f);
    slider->value(0.96f);
    EXPECT_FALSE(saver->bShow);
    EXPECT_NEAR(Balance(COIN::GOLD) - gold0, 1500, 1);
    EXPECT_NEAR(Balance(COIN::DICE) - dice0, 15, 0.1);
    EXPECT_FALSE(ZQGlobal::g_GameStop);

    // a freeze it did not make outlasts it
    ZQGlobal::g_GameStop = true;
    saver->Open();
    ASSERT_TRUE(saver->bShow);
    saver->Close();
    EXPECT_TRUE(ZQGlobal::g_GameStop);
    ZQGlobal::g_GameStop = false;
}

TEST_F(IdleTest, NoRunStartsUnderThePowerSavingScreenAndSlidingItAwayFreesTheBossButton) {
    BootToPage();
    auto* saver = PowerSavingDlg::Instance();
    ASSERT_NE(saver, nullptr);
    const int hunt = static_cast<int>(ZQEnum::STAGETYPE::STAGE);
    ASSERT_EQ(page->StageType, hunt);
    saver->Open();
    ASSERT_TRUE(saver->bShow);

    // the covered page's boss button and a promotion fight start nothing: a
    // frozen boss run would only spend its time limit and end without gains
    EXPECT_TRUE(Press("GamePlay/View/BossBtn"));
    EXPECT_FALSE(page->StagePlay(1, ZQEnum::STAGETYPE::GRADE, nullptr));
    Seconds(40);
    EXPECT_EQ(page->StageType, hunt);
    EXPECT_TRUE(saver->bShow);
    EXPECT_TRUE(ZQGlobal::g_GameStop);

    // slid away: the hunt restarts unfrozen, and the boss button works again
    saver->m_kSlider.Get()->value(1);
    EXPECT_FALSE(saver->bShow);
    EXPECT_FALSE(ZQGlobal::g_GameStop);
    EXPECT_EQ(page->StageType, hunt);
    EXPECT_TRUE(Press("GamePlay/View/BossBtn"));
    EXPECT_EQ(page->StageType, static_cast<int>(ZQEnum::STAGETYPE::BOSS));
}

TEST_F(IdleTest, PowerSavingClockShowsTheLocalHoursAndMinutes) {
    engine::Device::SetLocalClock([] { return engine::MakeDate(2026, 3, 4, 7, 5, 59); });
    EXPECT_EQ(PowerSavingDlg::GetTodayString(), "07:05");
    engine::Device::SetLocalClock(nullptr);
}
