// Layout adjusters: the stretch over a tall screen's extra height, the two
// compact/expanded panels, the one-shot resize and the design-import aid.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "ui/AutoImage.h"
#include "ui/FixUI.h"
#include "ui/LayoutUI.h"
#include "ui/MainUI.h"
#include "ui/ScaleUI.h"
#include "ui/SkillPopEventUI.h"
#include "ui/ZQButton.h"

using namespace engine;

namespace {

// The root carries both a Canvas and MainUI, which FixUI needs to find any extra height; one test
// destroys it to show what happens without it.
class LayoutAdjustersTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        root = CreateUIObject("MainUI");
        root->AddComponent<Canvas>();
        root->AddComponent<MainUI>();
    }
    RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        auto* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
        rt->anchoredPosition(pos);
        rt->sizeDelta(size);
        return rt;
    }
    GameObject* root = nullptr;
};

}  // namespace

TEST_F(LayoutAdjustersTest, AStretchedElementTakesTheExtraHeightDownwardOrPinsItsTop) {
    // Extra height is the screen height less 1920. At 2001 it is 81: the height becomes 300 + 81 =
    // 381 and the centre drops by 40, the whole-number half of 81, from 100 to 60. At 1600 it is
    // -320, so the height falls to -20 and the centre rises by 160 to 260.
    const struct {
        int screen;
        bool pinned;
        float y, height;
    } cases[] = {
        {2001, false, 60, 381},   // delta 81: the top edge stays, the bottom goes 81 lower
        {2000, true, -250, 380},  // half 1000 - 1060 - 380 / 2
        {1920, false, 100, 300},
        {1600, false, 260, -20},  // a shorter screen shrinks it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        Device::SetScreenSize(1080, c.screen);
        // The canvas roots have to take in the new screen size before the step in which FixUI
        // reads it.
        Canvas::RefreshRoots();
        RectTransform* rt = Rect("Panel", root, {7, 100}, {500, 300});
        auto* fix = rt->gameObject()->AddComponent<FixUI>();
        // The flag can still be set after AddComponent, because the adjustment is made in the step
        // that follows.
        fix->FixFlag = c.pinned;
        Runtime::Step();
        EXPECT_EQ(fix->GetDeltaHeightUI(), c.screen - 1920);
        EXPECT_EQ(rt->anchoredPosition(), Vector2(7, c.y));
        EXPECT_EQ(rt->sizeDelta(), Vector2(500, c.height));
        // FixUI changes the element itself, so every case needs a fresh one that starts at 300
        // high.
        engine::Destroy(rt->gameObject());
    }
}

TEST_F(LayoutAdjustersTest, WithoutAUIRootTheExtraHeightIsNone) {
    engine::Destroy(root);
    // Lets the destruction of the root take effect before the other canvas is built.
    Runtime::Step();
    Device::SetScreenSize(1080, 2400);
    GameObject* canvas = CreateUIObject("OtherCanvas");
    // This canvas has no MainUI. With one, a height of 2400 would give 480 extra; here the element
    // must keep its place and size.
    canvas->AddComponent<Canvas>();
    RectTransform* rt = Rect("Panel", canvas, {0, 100}, {500, 300});
    rt->gameObject()->AddComponent<FixUI>();
    Runtime::Step();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(rt->sizeDelta(), Vector2(500, 300));
}

TEST_F(LayoutAdjustersTest, TheSkillPanelExpandsAndComesBackToTheScenesLayoutExactly) {
    GameObject* panel = CreateUIObject("SkillPanel", root);
    GameObject* group1 = CreateUIObject("Activeskill1", panel);
    GameObject* group2 = CreateUIObject("Activeskill2", panel);
    group2->SetActive(false);
    RectTransform* window = Rect("Window", panel, {10, -700}, {1080, 400});
    RectTransform* scroll = Rect("Scroll", panel, {0, -800}, {1000, 200});
    RectTransform* autoBtn = Rect("Auto", panel, {450, -600}, {120, 120});
    auto* pop = panel->AddComponent<SkillPopEventUI>();
    pop->m_gActiveskill1 = Handle<GameObject>(group1);
    pop->m_gActiveskill2 = Handle<GameObject>(group2);
    pop->m_tWindow = Handle<RectTransform>(window);
    pop->m_tScrollWindow = Handle<RectTransform>(scroll);
    pop->m_tAuto = Handle<RectTransform>(autoBtn);
    Runtime::Step();

    // Reads the live values on each call, so one comparison covers every rectangle the panel
    // moves. The order must match the expanded list below.
    auto layout = [&] {
        return std::vector<Vector2>{window->anchoredPosition(), scroll->anchoredPosition(), scroll->sizeDelta(),
                                    autoBtn->anchoredPosition()};
    };
    const auto scene = layout();
    // The window rises by 500 and the auto button by 700. The scroll area grows by 500 while its
    // centre drops by 250, so its top edge stays at -700: -800 + 100 before, -1050 + 350 after.
    const std::vector<Vector2> expanded{{10, -200}, {0, -1050}, {1000, 700}, {450, 100}};

    // hiding before any showing keeps the scene's layout
    pop->OnHide();
    // No layout has been saved at this point, so a hide that restored one regardless would
    // overwrite the scene's values.
    EXPECT_EQ(layout(), scene);
    EXPECT_TRUE(group1->activeSelf());
    EXPECT_FALSE(group2->activeSelf());

    pop->OnShow();
    EXPECT_EQ(layout(), expanded);
    EXPECT_FALSE(group1->activeSelf());
    EXPECT_TRUE(group2->activeSelf());

    // switched off it lies as the scene put it, and comes back expanded
    panel->SetActive(false);
    // Disabling restores the rectangles but leaves m_Show set, and that is what makes the next
    // enabling expand the panel again.
    EXPECT_EQ(layout(), scene);
    panel->SetActive(true);
    EXPECT_EQ(layout(), expanded);
    EXPECT_TRUE(pop->m_Show);

    pop->OnHide();
    EXPECT_EQ(layout(), scene);
    EXPECT_TRUE(group1->activeSelf());
    EXPECT_FALSE(group2->activeSelf());
    pop->OnShow();
    pop->OnShow();  // the saved layout is the scene's, not the expanded one
    // A second shift on top of the first would put the window at y 300 instead of -200.
    EXPECT_EQ(layout(), expanded);
}

TEST_F(LayoutAdjustersTest, AListPanelTogglesItsTallerArrangement) {
    GameObject* panel = CreateUIObject("ListPanel", root);
    RectTransform* header = Rect("Header", panel, {0, 500}, {1080, 100});
    RectTransform* tabs = Rect("Tabs", panel, {0, 300}, {1080, 100});
    RectTransform* scroll = Rect("Scroll", panel, {0, -100}, {1000, 600});
    GameObject* toggle = CreateUIObject("Close", panel);
    auto* layout = panel->AddComponent<LayoutUI>();
    // The height gained by expanding: the scroll area goes from 600 to 800 and its centre from
    // -100 to -200, so its top edge stays at 200 and only the bottom moves down.
    layout->m_Height = 200;
    layout->m_tTarget1 = Handle<RectTransform>(header);
    layout->m_tTarget2 = Handle<RectTransform>(tabs);
    layout->m_tScrollView = Handle<RectTransform>(scroll);
    layout->m_gToggle = Handle<GameObject>(toggle);
    Runtime::Step();
    EXPECT_FALSE(toggle->activeSelf());

    // enabled before it was ever switched: everything as the scene placed it
    panel->SetActive(false);
    // Enabling must not write back a saved layout here, as nothing has been saved before the first
    // switch.
    panel->SetActive(true);
    EXPECT_TRUE(header->gameObject()->activeSelf());
    EXPECT_EQ(tabs->anchoredPosition(), Vector2(0, 300));

    layout->OnChangeToggle();
    EXPECT_TRUE(toggle->activeSelf());
    EXPECT_FALSE(header->gameObject()->activeSelf());
    // The tabs move up by 200 into the place of the header, which is hidden in this arrangement.
    EXPECT_EQ(tabs->anchoredPosition(), Vector2(0, 500));
    EXPECT_EQ(scroll->sizeDelta(), Vector2(1000, 800));
    EXPECT_EQ(scroll->anchoredPosition(), Vector2(0, -200));

    // the expanded flag survives disabling
    panel->SetActive(false);
    panel->SetActive(true);
    // The size is 800 and not 1000: enabling again must not add the extra height a second time.
    EXPECT_EQ(scroll->sizeDelta(), Vector2(1000, 800));

    layout->OnChangeToggle();
    EXPECT_FALSE(toggle->activeSelf());
    EXPECT_TRUE(header->gameObject()->activeSelf());
    EXPECT_EQ(tabs->anchoredPosition(), Vector2(0, 300));
    EXPECT_EQ(scroll->sizeDelta(), Vector2(1000, 600));
    EXPECT_EQ(scroll->anchoredPosition(), Vector2(0, -100));
}

TEST_F(LayoutAdjustersTest, AResizeRunsFromItsLargestTowardItsSmallestOncePerEnabling) {
    RectTransform* rt = Rect("Pulse", root, {0, 0}, {1, 1});
    // The first size is written on enabling, so the object stays off until vMax and vMin are set.
    rt->gameObject()->SetActive(false);
    auto* scale = rt->gameObject()->AddComponent<ScaleUI>();
    scale->vMax = {200, 100};
    scale->vMin = {100, 50};
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 100)) << "the first size is written at once";
    Vector2 last = rt->sizeDelta();
    // Starts at one to count the size already written on enabling, before the first step.
    int writes = 1;
    // 45 steps are 1.5 s, room for about 22 writes at one every other frame. The upper bound of 20
    // therefore also shows that the resize stops by itself.
    for (int f = 0; f < 45; ++f) {
        Runtime::Step();
        if (rt->sizeDelta() != last) ++writes;
        // Frames without a write leave the size equal, so the check allows equality but no growth.
        EXPECT_LE(rt->sizeDelta().x, last.x);
        last = rt->sizeDelta();
    }
    EXPECT_GT(last.x, 100) << "the last size lies short of vMin";
    EXPECT_LT(last.x, 110);
    EXPECT_GE(writes, 14);  // every 0.05 s, so every other frame at 30 frames per second
    EXPECT_LE(writes, 20);

    rt->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(true);
    // Enabling again starts a new run from vMax rather than staying at the size the last run ended
    // with.
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 100));
}

TEST_F(LayoutAdjustersTest, TheDesignAidLeavesTheRunningGameAndPlacesFromHalfScaleCoordinates) {
    GameObject* placed = CreateUIObject("Placed", root);
    placed->AddComponent<AutoImage>();
    EXPECT_EQ(placed->GetComponent<AutoImage>(), nullptr) << "removed as it wakes";

    // the editor command, on a tree the game never woke
    engine::Destroy(root);
    Runtime::Step();
    const struct {
        AutoImage::UITYPE type;
        bool image, button, raw, text;
    } cases[] = {
        {AutoImage::UITYPE::SPRITE, true, false, false, false},
        {AutoImage::UITYPE::BUTTON, true, true, false, false},
        {AutoImage::UITYPE::RAWIMAGE, false, false, true, false},
        {AutoImage::UITYPE::TEXT, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AutoImage* aid = nullptr;
        // The aid removes itself when it wakes in the running game, so it is added to a template
        // tree, where it stays asleep and the command can be called on it.
        auto tree = BuildTemplate("Design", [&](GameObject& g) {
            RectTransform::Of(&g);
            aid = g.AddComponent<AutoImage>();
        });
        aid->Startx = 10;
        aid->Starty = 20;
        aid->Width = 100;
        aid->Height = 50;
        // Differs from Height so that the two can be told apart: Height goes into the position,
        // RealHeight into the size.
        aid->RealHeight = 30;
        aid->UIType = c.type;
        aid->Color = {1, 0, 0, 1};
        aid->DoFixPostion();
        auto* rt = tree->GetComponent<RectTransform>();
        // All inputs are doubled, then moved from a top-left origin to the centre of a 1920 by
        // 1080 area. x is 20 + half of 200 - 960 = -840, and y is 540 - 40 - half of 100 = 450.
        // The size is 200 by 60, twice Width and RealHeight.
        EXPECT_EQ(rt->anchoredPosition(), Vector2(100 + 20 - 960, 540 - 50 - 40));
        EXPECT_EQ(rt->sizeDelta(), Vector2(200, 60));
        EXPECT_EQ(tree->GetComponent<Image>() != nullptr, c.image);
        EXPECT_EQ(tree->GetComponent<ZQButton>() != nullptr, c.button);
        EXPECT_EQ(tree->GetComponent<RawImage>() != nullptr, c.raw);
        EXPECT_EQ(tree->GetComponent<Text>() != nullptr, c.text);
        if (auto* image = tree->GetComponent<Image>()) {
            EXPECT_EQ(image->type(), Image::Type::Sliced);
            // Of the two kinds that get an Image, only the button's takes pointer hits; a plain
            // sprite lets them through.
            EXPECT_EQ(image->raycastTarget(), c.button);
        }
        if (auto* text = tree->GetComponent<Text>()) {
            EXPECT_EQ(text->color(), Color(1, 0, 0, 1));
            EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
            EXPECT_TRUE(text->resizeTextForBestFit());
            EXPECT_FALSE(text->raycastTarget());
        }
    }
    EXPECT_TRUE(Log::Contains("Fix Postion"));
}
