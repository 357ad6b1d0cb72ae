// The ad buffs' countdown: game time between steps, whole seconds spent,
// fractions carried, the end of a buff.
#include <gtest/gtest.h>

#include <string>

#include "data/ZQPlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "screens/reward/ScrollADDlg.h"
#include "tests/support/GameFixture.h"

using engine::GameObject;
using engine::Runtime;

namespace {

class ScrollADTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameObject::Create("ZQPlayerPrefs")->AddComponent<ZQPlayerPrefs>();
        dlg = GameObject::Create("ScrollADDlg")->AddComponent<ScrollADDlg>();
        for (int n = 0; n < 4; ++n) {
            marks[n] = GameObject::Create("mark" + std::to_string(n), dlg->gameObject());
            marks[n]->SetActive(false);
            dlg->m_Images[static_cast<std::size_t>(n)] = engine::Handle<GameObject>(marks[n]);
        }
    }
    static void Run(int num, int seconds) {
        ZQPlayerPrefs::SetInt("ScrollADPlay" + std::to_string(num), 1);
        ZQPlayerPrefs::SetInt("ScrollADSEC" + std::to_string(num), seconds);
    }
    static int Sec(int num) { return ZQPlayerPrefs::GetInt("ScrollADSEC" + std::to_string(num)); }

    ScrollADDlg* dlg = nullptr;
    GameObject* marks[4] = {};
};

}  // namespace

TEST_F(ScrollADTest, FractionsOfASecondCarryOverToTheNextRead) {
    Run(0, 100);
    Runtime::Step(7);
    EXPECT_EQ(dlg->ADSecFunc(0), 1);  // the first read starts the clock
    EXPECT_EQ(Sec(0), 100);
    Runtime::Step(20);  // 0.67 s: no whole second yet
    dlg->ADSecFunc(0);
    EXPECT_EQ(Sec(0), 100);
    for (int i = 0; i < 8; ++i) {
        Runtime::Step(20);
        dlg->ADSecFunc(0);
    }
    Runtime::Step(5);  // 185 frames in all: 6.17 s
    EXPECT_EQ(dlg->ADSecFunc(0), 1);
    EXPECT_EQ(Sec(0), 94);
    EXPECT_EQ(ScrollADDlg::GetPlay(0), 1);
}

TEST_F(ScrollADTest, TheOwnTimerCountsFromItsFirstTickAndInitDataRestartsTheClocks) {
    Run(1, 600);
    Run(2, 600);
    Runtime::Step(300);
    EXPECT_EQ(dlg->ADSecFunc(1), 9);
    EXPECT_EQ(Sec(1), 591);  // the time before the first tick does not count

    dlg->InitData();
    EXPECT_FALSE(marks[0]->activeSelf());
    EXPECT_TRUE(marks[1]->activeSelf());
    EXPECT_TRUE(marks[2]->activeSelf());
    EXPECT_FALSE(marks[3]->activeSelf());
    Runtime::Step(315);  // 10.5 s
    EXPECT_EQ(dlg->ADSecFunc(2), 9);
    EXPECT_EQ(Sec(2), 581);
    EXPECT_EQ(Sec(1), 581);
}

TEST_F(ScrollADTest, BuffEndsWhenNoWholeSecondIsLeft) {
    Run(3, 2);
    marks[3]->SetActive(true);
    EXPECT_EQ(dlg->ADSecFunc(3), 0);  // under a minute shows 0 but runs on
    Runtime::Step(35);                // 1.17 s
    EXPECT_EQ(dlg->ADSecFunc(3), 0);
    EXPECT_EQ(Sec(3), 1);
    EXPECT_EQ(ScrollADDlg::GetPlay(3), 1);
    EXPECT_TRUE(marks[3]->activeSelf());

    Runtime::Step(35);  // 1.33 s since the last whole second spent
    EXPECT_EQ(dlg->ADSecFunc(3), 0);
    EXPECT_EQ(Sec(3), 0);
    EXPECT_EQ(ScrollADDlg::GetPlay(3), 0);
    EXPECT_FALSE(marks[3]->activeSelf());
}

TEST_F(ScrollADTest, IdleOrUnknownBuffGivesZeroAndTouchesNothing) {
    ZQPlayerPrefs::SetInt("ScrollADSEC0", 500);
    Runtime::Step(60);
    EXPECT_EQ(dlg->ADSecFunc(0), 0);
    EXPECT_EQ(Sec(0), 500);
    EXPECT_EQ(dlg->ADSecFunc(4), 0);
    EXPECT_EQ(dlg->ADSecFunc(-1), 0);
}
