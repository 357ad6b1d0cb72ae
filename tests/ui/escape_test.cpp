// The Escape chain in the game scene: the layers in the order PopupUI3,
// PopupUI2, PopupUI, the first shown window of a layer in hierarchy order,
// and the quit box when no window is up.
#include <gtest/gtest.h>

#include "data/ZQGlobal.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "screens/summon/GachaDlg.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/MessageBoxDlg.h"
#include "ui/PopupUI.h"
#include "ui/PopupUI2.h"
#include "ui/PopupUI3.h"

using namespace engine;
using namespace wintest;

namespace {

class EscapeTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        Runtime::Step();  // the scene's start step
    }
    // The key goes down for the one frame that is stepped, so each call counts as one press and
    // can close no more than one window.
    static void Escape() {
        Input::PressKey(KeyCode::Escape);
        Runtime::Step();
    }
    // The message box is a single shared window, so being shown is not enough. Its title tells the
    // quit question from another message.
    static bool QuitBoxShown() {
        MessageBoxDlg* box = MessageBoxDlg::Instance();
        return box && box->IsShow() && box->m_Title->text() == "저장후 종료";
    }
};

}  // namespace

TEST_F(EscapeTest, EachEscapeClosesOneWindowOfTheLayerThenTheQuitBoxOpensAndCloses) {
    GameObject* layer = PopupUI::Instance()->gameObject();
    // A is created before B and so comes first in the hierarchy. They are opened the other way
    // round, so the test can tell hierarchy order from opening order.
    ProbeWindow* a = MakeWindow(layer, "A");
    ProbeWindow* b = MakeWindow(layer, "B");
    GameObject* bg = PopupUI::Instance()->m_gBackground.Get();
    b->Open();
    a->Open();
    EXPECT_TRUE(bg->activeSelf());

    Escape();
    EXPECT_FALSE(a->IsShow()) << "the first in hierarchy order goes first";
    EXPECT_TRUE(b->IsShow());
    // The background belongs to the layer and not to a window, so it stays until the last window
    // of the layer has closed.
    EXPECT_TRUE(bg->activeSelf());
    Escape();
    EXPECT_FALSE(b->IsShow());
    EXPECT_FALSE(bg->activeSelf());

    // No window is left, so the same key now opens the quit box, which also stops the game.
    // Closing the box has to let the game go on.
    Escape();
    EXPECT_TRUE(QuitBoxShown());
    EXPECT_TRUE(ZQGlobal::g_GameStop);
    Escape();
    EXPECT_FALSE(MessageBoxDlg::Instance()->IsShow());
    EXPECT_FALSE(ZQGlobal::g_GameStop);
    // A few frames more, to show that Escape on the box means no and does not lead to a quit a
    // little later.
    Runtime::Step(5);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(EscapeTest, TheTopLayerIsAskedFirstWhateverTheHierarchyOrder) {
    ProbeWindow* low = MakeWindow(PopupUI::Instance()->gameObject(), "Low");
    ProbeWindow* mid = MakeWindow(PopupUI2::Instance()->gameObject(), "Mid");
    ProbeWindow* top = MakeWindow(PopupUI3::Instance()->gameObject(), "Top");
    // The windows are opened from the lowest layer up, one in each, and each press below must take
    // the highest one left.
    low->Open();
    mid->Open();
    top->Open();
    Escape();
    EXPECT_FALSE(top->IsShow());
    EXPECT_TRUE(mid->IsShow());
    Escape();
    EXPECT_FALSE(mid->IsShow());
    EXPECT_TRUE(low->IsShow());
    Escape();
    EXPECT_FALSE(low->IsShow());
}

TEST_F(EscapeTest, AShownWindowOnAnInactiveObjectIsInvisibleToTheLayers) {
    ProbeWindow* w = MakeWindow(PopupUI::Instance()->gameObject(), "W");
    w->Open();
    // The window still counts as shown after this, since only its object is switched off. The
    // layer looks at active objects alone, so it reports nothing open and the key goes on to the
    // quit box.
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(PopupUI::Instance()->IsPopUp());
    Escape();
    EXPECT_TRUE(w->IsShow());
    EXPECT_TRUE(QuitBoxShown());
}

TEST_F(EscapeTest, TheSummonScreenIgnoresEscape) {
    GachaDlg* gacha = GachaDlg::Instance();
    ASSERT_NE(gacha, nullptr);
    gacha->m_visible.emplace_back(CreateUIObject("View", gacha->gameObject()));
    gacha->Open();
    ASSERT_TRUE(gacha->IsShow());
    // Two presses cover both ways it could go wrong: the first might close the summon screen, and
    // the second might then open the quit box. The key has to be used up without effect.
    Escape();
    Escape();
    EXPECT_TRUE(gacha->IsShow());
    EXPECT_FALSE(MessageBoxDlg::Instance()->IsShow());
}

TEST_F(EscapeTest, TheQuitBoxAskedDuringASummonResultShowsOnceItEnds) {
    // The flag stands for a summon result being on screen. It is global, so it has to be cleared
    // before the test ends.
    ZQGlobal::g_bUIPause = true;
    Escape();
    EXPECT_FALSE(MessageBoxDlg::Instance()->IsShow());
    EXPECT_TRUE(Log::Contains("waits for the summon result: 저장후 종료"));
    // A full second passes, so the box is held back by the flag and not by a short delay.
    Runtime::Step(30);
    EXPECT_FALSE(MessageBoxDlg::Instance()->IsShow());
    ZQGlobal::g_bUIPause = false;
    // The request was kept while the flag was up, so the box appears without another press of the
    // key.
    Runtime::Step(2);
    EXPECT_TRUE(QuitBoxShown());
}
