// The game scene's popups as the lower layers reach them: each window under
// its popup layer, opened through the hook it set when it woke, closed by
// Escape; a window that is gone runs nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQLib.h"
#include "tests/support/ScreenFixture.h"
#include "ui/MainUI.h"
#include "ui/PopupUI.h"
#include "ui/ScreenHooks.h"

namespace {

class PopupsTest : public zqtest::ScreenFixture {
protected:
    static BaseUI* Window(const std::string& name) {
        engine::GameObject* g = ZQLib::Search(MainUI::Instance()->gameObject(), name);
        return g ? g->GetComponent<BaseUI>() : nullptr;
    }
};

}  // namespace

TEST_F(PopupsTest, EachWindowOpensOnThePopupLayerAndEscapeClosesIt) {
    BootToPage();
    for (const char* name : {"ScrollADDlg", "OffLineRewardDlg", "PowerSavingDlg", "RewardPopDlg", "DayCheckDlg",
                             "AutoSkillDlg", "DieDlg"}) {
        SCOPED_TRACE(name);
        BaseUI* w = OpenWindow(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->gameObject()->parent(), PopupUI::Instance()->gameObject());
        EXPECT_TRUE(PopupUI::Instance()->IsPopUp());
        // a window may remove itself when it closes (the offline reward shows once)
        engine::Handle<BaseUI> held(w);
        engine::TestInput::Escape();
        engine::Runtime::Step(2);
        EXPECT_TRUE(!held.Get() || !held->IsShow());
        EXPECT_FALSE(PopupUI::Instance()->IsPopUp());
    }
}

TEST_F(PopupsTest, HooksOpenTheScenesWindowsAndNothingOnceTheWindowIsGone) {
    BootToPage(true);
    EXPECT_NE(account, 0) << "logged in to the loopback server";
    struct Case {
        const char* window;
        std::function<bool()> ask;
    };
    const Case cases[] = {
        {"DayCheckDlg", [] { return ScreenHooks::OpenDayCheck(); }},
        {"DieDlg", [] { return ScreenHooks::OpenDie() && ScreenHooks::DieHolds(); }},
        {"ChangeLoginDlg", [] { return ScreenHooks::ShowChangeLogin([] {}); }},
        {"LoginDlg", [] { return ScreenHooks::ShowLogin([](const std::string&, const std::string&) {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        BaseUI* w = Window(c.window);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.ask());
        EXPECT_TRUE(w->IsShow());
        w->Close();
        engine::Runtime::DestroyNow(*w->gameObject());
        EXPECT_FALSE(c.ask()) << "the hook of a window that is gone";
    }
    EXPECT_EQ(TextAt("GamePlay/View/LevelUpBtn/Label"), "레벨업");

    // the reward popup opens half a second later; its close runs once
    int closed = 0;
    ASSERT_TRUE(ScreenHooks::ShowRewardPop(5, "광고몬스터 등장", "", "", 0, 0, 10, [&] { ++closed; }));
    engine::Runtime::Step(20);
    BaseUI* pop = Window("RewardPopDlg");
    ASSERT_TRUE(pop && pop->IsShow());
    pop->Close();
    pop->Close();
    EXPECT_EQ(closed, 1);
}
