// Pointer widgets: the paged scroll snap, the orbit control with its tap,
// pitch limit and zoom, the close button, the sliding markers and the text
// field focus flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ZQDoActionManager.h"
#include "battle/ZQHero.h"
#include "data/ZQGlobal.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/DragSnapper.h"
#include "ui/MainUI.h"
#include "ui/MoveCursor.h"
#include "ui/MoveOutlineUI.h"
#include "ui/WindowCloseBtn.h"
#include "ui/ZQInput.h"
#include "ui/ZQRotateARound.h"

using namespace engine;
using wintest::MakeWith;

namespace {

class InputWidgets : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The event system and the focus flag are static, so a selection or flag left by another
        // test would carry over without this.
        EventSystem::Reset();
        ZQInput::IsFocus = false;
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        Runtime::Step();  // a frame has passed: the frame time is 1/30 s
    }
    void TearDown() override {
        ZQInput::IsFocus = false;
        GameFixture::TearDown();
    }

    // A 400 x 400 view on a 2000 x 400 strip: five pages side by side.
    DragSnapper* MakeSnapper(int items, float speed) {
        // The strip is 1600 wider than the view, so its normalized position runs from 0 to 1 over
        // that distance. Five pages have four gaps, which makes one page of 400 a step of 0.25.
        return MakeWith<DragSnapper>(canvas, "Pages", [&](GameObject& root, DragSnapper& s) {
            RectTransform::Of(&root)->sizeDelta({400, 400});
            root.AddComponent<Image>();
            auto* view = root.AddComponent<ScrollRect>();
            view->vertical(false);
            auto* content = CreateUIObject("Content", &root)->GetComponent<RectTransform>();
            content->sizeDelta({2000, 400});
            view->content(content);
            s.scrollRect = Handle<ScrollRect>(view);
            s.itemCount = items;
            s.speed = speed;
        });
    }
    static ScrollRect* View(DragSnapper* s) { return s->scrollRect.Get(); }
    // Calls the handler directly with a blank event. The view is put exactly where the finger is
    // to leave it, with no pointer movement or drag threshold involved.
    static void EndDragAt(DragSnapper* s, float p) {
        View(s)->horizontalNormalizedPosition(p);
        PointerEventData e;
        s->OnEndDrag(e);
    }

    GameObject* canvas = nullptr;
};

// ------------------------------------------------------------ DragSnapper

TEST_F(InputWidgets, ADragEndsOnTheNearestItemHalvesToEven) {
    // The released position is divided by the step and rounded, with halves going to the even
    // page: 0.375 / 0.25 = 1.5 goes to page 2, while 0.125 gives 0.5 and goes to page 0, and 0.625
    // gives 2.5 and goes to page 2.
    DragSnapper* s = MakeSnapper(5, 10);  // step 0.25
    struct Case {
        float released, rests;
    } cases[] = {{0.37f, 0.25f}, {0.38f, 0.5f}, {0.375f, 0.5f}, {0.125f, 0.0f}, {0.625f, 0.5f}, {0.9f, 1.0f}};
    for (const Case& c : cases) {
        EndDragAt(s, c.released);
        Runtime::Step(10);
        EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), c.rests, 1e-4) << "released at " << c.released;
    }
    // The page is counted from 0: the last case rests at 1.0, and 1.0 / 0.25 = 4.
    EXPECT_EQ(s->GetCurrentitemCount(), 4);
}

TEST_F(InputWidgets, ASnapEasesAtItsSpeedAlongTheCurve) {
    DragSnapper* s = MakeSnapper(5, 1);
    EndDragAt(s, 0.37f);  // 0.12 to go at 1 a second: 3.6 frames
    // One frame is 0.033 s of the 0.12 s the snap takes, about 0.28 of it, so the view goes from
    // 0.37 to about 0.337.
    const float firstStep = 0.37f - 0.12f * ((1.0f / 30) / 0.12f);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), firstStep, 1e-4) << "the first step comes at once";
    // Three steps have been made, the immediate one included, which is fewer than 3.6. Two more
    // carry the snap past its end.
    Runtime::Step(2);
    EXPECT_GT(View(s)->horizontalNormalizedPosition(), 0.25f + 1e-3f);
    Runtime::Step(2);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.25f, 1e-4);

    // an ease-in-out curve is slower off the mark than the straight line
    s->curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EndDragAt(s, 0.45f);
    EXPECT_GT(View(s)->horizontalNormalizedPosition(), 0.45f - 0.2f * ((1.0f / 30) / 0.2f));
    Runtime::Step(10);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.5f, 1e-4);

    // already on an item: one step and it is over, nothing writes afterwards
    EndDragAt(s, 0.5f);
    // Moves the view by hand after the snap should be over. A snap still running would pull it
    // back towards 0.5.
    View(s)->horizontalNormalizedPosition(0.3f);
    Runtime::Step(3);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.3f, 1e-4);
}

TEST_F(InputWidgets, NextPreviousAndSelectMove) {
    DragSnapper* s = MakeSnapper(5, 10);
    View(s)->horizontalNormalizedPosition(0.5f);
    // Next moves on by 1/6 with five items, not by a page, and then rounds: 0.5 + 0.167 = 0.667,
    // which is 2.67 steps and becomes page 3 at 0.75.
    s->NextSnap();
    Runtime::Step(10);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.75f, 1e-4);
    s->NextSnap();
    // At speed 10 a page takes 0.025 s, less than a frame. The first call has therefore already
    // reached 1 when the second one starts from there.
    s->NextSnap();  // from the last item it aims past the end; the view holds at 1
    Runtime::Step(10);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 1.0f, 1e-4);
    s->PreviousSnap();
    Runtime::Step(10);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.75f, 1e-4);
    s->SelectSnap(0.6f);  // no rounding
    Runtime::Step(10);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.6f, 1e-4);
    // 0.6 / 0.25 = 2.4 rounds to page 2, although the view rests between two pages.
    EXPECT_EQ(s->GetCurrentitemCount(), 2);
}

TEST_F(InputWidgets, AVerticalSnapperDrivesTheVerticalPositionButCountsTheHorizontal) {
    DragSnapper* s = MakeSnapper(5, 10);
    // The snapper was built for sideways scrolling. Vertical movement has to be allowed and the
    // content made taller than the view, or there would be nothing to scroll.
    View(s)->vertical(true);
    View(s)->content()->sizeDelta({2000, 2000});
    s->direction = DragSnapper::SnapDirection::Vertical;
    View(s)->horizontalNormalizedPosition(1.0f);
    View(s)->verticalNormalizedPosition(0.3f);
    s->NextSnap();  // 0.3 + 0.1667 rounds to 0.5
    Runtime::Step(10);
    EXPECT_NEAR(View(s)->verticalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 1.0f, 1e-4);
    // The count comes from the horizontal position, 1.0 / 0.25 = 4, and not from the 0.5 the snap
    // has just reached.
    EXPECT_EQ(s->GetCurrentitemCount(), 4);
}

TEST_F(InputWidgets, ADragByThePointerStopsTheRunningSnapAndSnapsOnRelease) {
    DragSnapper* s = MakeSnapper(5, 0.05f);
    EndDragAt(s, 0.2f);  // a slow snap toward 0.25: a second long
    Runtime::Step();
    const Vector2 centre = TestInput::ScreenPoint(s->gameObject());
    TestInput::PointerDown(centre);
    TestInput::PointerMove(centre + Vector2{-20, 0});  // past the drag threshold: the drag begins
    Runtime::Step();
    // Moving to the left pulls later pages in, so the normalized position rises.
    TestInput::PointerMove(centre + Vector2{-80, 0});
    Runtime::Step();
    const float held = View(s)->horizontalNormalizedPosition();
    EXPECT_GT(held, 0.2f + 0.03f) << "the content follows the finger";
    // The pointer stands still here. The old snap, left running, would have moved the view by
    // about 0.008 in these five frames.
    Runtime::Step(5);
    EXPECT_FLOAT_EQ(View(s)->horizontalNormalizedPosition(), held) << "the snap no longer fights the finger";

    // The new speed must be set before the release, since the snap takes its pace when it starts.
    // At 0.05 it would not arrive within the three frames below.
    s->speed = 10;
    TestInput::PointerUp(centre + Vector2{-80, 0});
    Runtime::Step(3);
    EXPECT_NEAR(View(s)->horizontalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(InputWidgets, SnapErrorsAndSnapsThatCannotMove) {
    DragSnapper* s = MakeSnapper(0, 10);
    EndDragAt(s, 0.4f);
    EXPECT_TRUE(Log::Contains("Item count can not be zero"));
    s->scrollRect = {};
    s->NextSnap();
    EXPECT_TRUE(Log::Contains("Scroll Rect can not be null"));

    // one item has no step, no speed never arrives: the view stays put
    for (auto [items, speed] : std::vector<std::pair<int, float>>{{1, 10.0f}, {5, 0.0f}, {5, -1.0f}}) {
        DragSnapper* t = MakeSnapper(items, speed);
        // Cleared for each pair, so the message found below cannot come from the pair before.
        Log::Clear();
        EndDragAt(t, 0.4f);
        t->NextSnap();
        t->SelectSnap(0.9f);
        Runtime::Step(5);
        EXPECT_NEAR(View(t)->horizontalNormalizedPosition(), 0.4f, 1e-4) << items << " items at " << speed;
        EXPECT_TRUE(Log::Contains("no snap with"));
        // Counting works even where snapping does not: 0.4 / 0.25 = 1.6 gives page 2, and a single
        // item always gives page 0.
        EXPECT_EQ(t->GetCurrentitemCount(), items == 1 ? 0 : 2);
        Destroy(t->gameObject());
    }
}

// ------------------------------------------------------------ ZQRotateARound

class Orbit : public InputWidgets {
protected:
    void SetUp() override {
        InputWidgets::SetUp();
        target = GameObject::Create("Centre");
        // The centre is off the origin, so an orbit wrongly placed around the origin would be
        // noticed. The camera stands 10 away from it along z, which becomes the starting distance.
        target->transform().position({1, 2, 3});
        actor = GameObject::Create("Camera");
        // The tag is what the orbit finds its actor by. The object is named "Camera", so the
        // string given in MakeOrbit does not match the name.
        actor->tag("MainCamera");
        actor->transform().position({1, 2, 3 + 10});
    }
    // The step at the end lets the component start, which is when it looks up its actor and
    // measures the distance. Without it the actor would still be empty.
    ZQRotateARound* MakeOrbit() {
        auto* r = MakeWith<ZQRotateARound>(canvas, "Area", [&](GameObject& root, ZQRotateARound& o) {
            RectTransform::Of(&root)->sizeDelta({1080, 1920});
            root.AddComponent<Image>();
            o.m_gTarget = Handle<GameObject>(target);
            o.m_gActorString = "MainCamera";  // found by name when it starts
            o.ClickFunction.AddListener([this] { ++taps; });
        });
        Runtime::Step();
        return r;
    }
    static void Down(ZQRotateARound* r, Vector2 screen) {
        PointerEventData e;
        e.position = screen;
        r->OnPointerDown(e);
    }
    static void Drag(ZQRotateARound* r, Vector2 screen) {
        PointerEventData e;
        e.position = screen;
        r->OnDrag(e);
    }

    GameObject* target = nullptr;
    GameObject* actor = nullptr;
    int taps = 0;
};

TEST_F(Orbit, ItFindsItsActorAndPlacesItOnTheOrbitEachFrame) {
    ZQRotateARound* r = MakeOrbit();
    EXPECT_EQ(r->m_gActor.Get(), actor);
    EXPECT_FLOAT_EQ(r->m_fDist, 10);
    r->m_fYaw = 90;
    r->m_fPitch = 30;
    Runtime::Step();
    // forward tilted 30 degrees down about x, then turned 90 degrees about y
    const Vector3 dir{std::cos(30 * kDeg2Rad), -std::sin(30 * kDeg2Rad), 0};
    const Vector3 want = Vector3{1, 2, 3} + dir * 10;
    EXPECT_NEAR(Vector3::Distance(actor->transform().position(), want), 0, 1e-4);
    EXPECT_NEAR(Vector3::Distance(r->m_vDir, dir), 0, 1e-5);
    EXPECT_NEAR(Vector3::Distance(actor->transform().forward(), -dir), 0, 1e-4) << "it looks at the centre";
}

TEST_F(Orbit, APressShorterThanAFifthOfASecondIsATap) {
    ZQRotateARound* r = MakeOrbit();
    // six frames at time scale 0.95 are 0.19 s; at 1 they are 0.2 s
    for (auto [scale, tapsAfter] : std::vector<std::pair<float, int>>{{0.95f, 1}, {1.0f, 1}, {0.5f, 2}}) {
        Time::timeScale(scale);
        // One frame passes under the new scale before the press, so that all six frames held are
        // measured with it.
        Runtime::Step();
        ASSERT_TRUE(TestInput::Press(r->gameObject()));
        Runtime::Step(6);
        ASSERT_TRUE(TestInput::Release(r->gameObject()));
        EXPECT_EQ(taps, tapsAfter) << "held six frames at time scale " << scale;
    }
}

TEST_F(Orbit, DraggingTurnsAtTheRateOfTheDistanceAndThePitchStaysWithinLimits) {
    ZQRotateARound* r = MakeOrbit();
    const Vector2 c{540, 960};
    Down(r, c);
    Drag(r, c + Vector2{0, 50});  // up by 50 in one frame
    // The turn is frame time * pixels / 100 * 2 * distance: 50 pixels give 10 / 30, about 0.33
    // degrees. A camera further away thus turns faster.
    EXPECT_NEAR(r->m_fPitch, (1.0f / 30) * (50.0f / 100 * 2 * 10), 1e-4);
    EXPECT_NEAR(r->m_fYaw, 0, 1e-6);
    // The movement is counted from the last drag, not from the press. The height is unchanged
    // since then, so only the yaw may move.
    Drag(r, c + Vector2{30, 50});  // right by 30
    EXPECT_NEAR(r->m_fYaw, (1.0f / 30) * (30.0f / 100 * 2 * 10), 1e-4);

    // Each call moves up 100 pixels, about 0.67 degrees, so 2000 calls would reach far past a
    // right angle without the limit.
    for (int i = 0; i < 2000; ++i) Drag(r, c + Vector2{30, 50.0f + 100 * (i + 1)});
    // At 90 degrees the camera would look straight along the up axis, where its sideways direction
    // is no longer defined. The limit of 89 on either side keeps it off that point.
    EXPECT_FLOAT_EQ(r->m_fPitch, 89);
    for (int i = 0; i < 4000; ++i) Drag(r, c + Vector2{30, -100.0f * i});
    EXPECT_FLOAT_EQ(r->m_fPitch, -89);
    Runtime::Step();
    EXPECT_NEAR(Vector3::Distance(actor->transform().position(), target->transform().position()), 10, 1e-3);

    // a standing pointer turns nothing
    const float yaw = r->m_fYaw;
    // The same point as in the last call of the loop above, where i was 3999, so the movement is
    // zero.
    Drag(r, c + Vector2{30, -100.0f * 3999});
    EXPECT_FLOAT_EQ(r->m_fYaw, yaw);
}

TEST_F(Orbit, TwoFingersPinchInsteadOfTurning) {
    Input::SetTouchSupported(true);
    ZQRotateARound* r = MakeOrbit();
    // The first frame with two fingers only records how far apart they are, 200 pixels. There is
    // no earlier gap to compare with, so the distance must not change.
    Input::SetTouches({{400, 900}, {600, 900}});
    Runtime::Step();
    EXPECT_FLOAT_EQ(r->m_fDist, 10);
    Input::SetTouches({{395, 900}, {605, 900}});  // 10 pixels apart more
    Runtime::Step();
    // The gap grew from 200 to 210 pixels, and each pixel brings the camera 0.07 nearer: 10 * 0.07
    // = 0.7.
    EXPECT_NEAR(r->m_fDist, 10 - 0.7f, 1e-4);
    Down(r, {400, 900});
    Drag(r, {400, 1000});
    EXPECT_FLOAT_EQ(r->m_fPitch, 0) << "no turn while two fingers are down";

    // spreading far never brings it nearer than the floor; pinching never past the cap
    Input::SetTouches({{0, 900}, {1000, 900}});
    Runtime::Step();
    EXPECT_FLOAT_EQ(r->m_fDist, r->m_fMinDist);
    Input::SetTouches({{500, 900}, {500, 900}});
    Runtime::Step();
    EXPECT_FLOAT_EQ(r->m_fDist, r->m_fMaxDist);

    // one finger: no zoom, and the wheel is ignored on a touch device
    Input::SetTouches({{500, 900}});
    Input::ScrollWheel(1);
    Runtime::Step();
    EXPECT_FLOAT_EQ(r->m_fDist, r->m_fMaxDist);
    // With a single finger left the drag turns again, going on from the point of the earlier drag,
    // which was noted although it turned nothing.
    Drag(r, {400, 1100});
    EXPECT_GT(r->m_fPitch, 0);
}

TEST_F(Orbit, TheWheelZoomsWithoutTouch) {
    ZQRotateARound* r = MakeOrbit();
    Input::ScrollWheel(0.5f);
    Runtime::Step();
    // A wheel value of 1 stands for 5 units of distance, and turning it forward brings the camera
    // nearer.
    EXPECT_FLOAT_EQ(r->m_fDist, 10 - 0.5f * 5);
    Runtime::Step();
    EXPECT_FLOAT_EQ(r->m_fDist, 7.5f) << "the wheel turned one frame";
    Input::ScrollWheel(-10);
    Runtime::Step();
    // 7.5 + 10 * 5 = 57.5 is cut to the largest distance, 23.
    EXPECT_FLOAT_EQ(r->m_fDist, 23);
    // Zoom adds the product of its two arguments to the distance, so a negative one goes nearer.
    // 23 - 30 is held at the floor of 1, and 1 + 2 * 1.5 gives 4.
    r->Zoom(-30, 1);
    EXPECT_FLOAT_EQ(r->m_fDist, 1);
    r->Zoom(2, 1.5f);
    EXPECT_FLOAT_EQ(r->m_fDist, 4);
}

TEST_F(Orbit, WithoutItsActorItLogsEachFrameAndDoesNoHarm) {
    // Has to happen before MakeOrbit, which starts the component and with it the search for the
    // tag.
    actor->tag("Untagged");
    ZQRotateARound* r = MakeOrbit();
    EXPECT_FALSE(r->m_gActor);
    // Leaves out whatever was logged while starting, so that the errors counted are those of the
    // three frames.
    Log::Clear();
    Runtime::Step(3);
    EXPECT_GE(Log::Count(LogLevel::Error), 3);
    EXPECT_TRUE(Log::Contains("no actor or target"));
}

// ------------------------------------------------------------ close button and markers

TEST_F(InputWidgets, TheCloseButtonClosesItsWindowOnRelease) {
    wintest::ProbeWindow* w = wintest::MakeWindow(canvas, "Probe", [](GameObject& root, wintest::ProbeWindow&) {
        // The button has to sit inside the window's view: it is given no reference to the window,
        // which the loose button below shows it can also do without.
        GameObject* view = root.transform().Find("View0")->gameObject();
        auto* x = CreateUIObject("X", view);
        x->AddComponent<Image>();
        x->AddComponent<WindowCloseBtn>();
    });
    w->Open();
    ASSERT_TRUE(w->IsShow());
    int closed = 0;
    w->CloseFuction = [&] { ++closed; };
    ASSERT_TRUE(TestInput::Press("Probe/View0/X"));
    EXPECT_TRUE(w->IsShow()) << "a press alone does nothing";
    ASSERT_TRUE(TestInput::Release("Probe/View0/X"));
    EXPECT_FALSE(w->IsShow());
    EXPECT_EQ(closed, 1);

    // outside any window it does nothing
    auto* loose = CreateUIObject("Loose", canvas);
    loose->AddComponent<Image>();
    loose->AddComponent<WindowCloseBtn>();
    // The click itself still arrives, hence the true. With no window to close it must simply pass
    // without an error or a crash.
    EXPECT_TRUE(TestInput::Click(loose));
}

TEST_F(InputWidgets, MarkersSlideToTheirPlace) {
    GameObject::Create("ZQDoActionManager")->AddComponent<ZQDoActionManager>();
    auto* knob = CreateUIObject("Knob", canvas);
    // The height of 7 is there to show that the slide changes x alone.
    knob->transform().localPosition({-50, 7, 0});
    auto* cursor = GameObject::Create("Switch")->AddComponent<MoveCursor>();
    cursor->m_gTarget = Handle<GameObject>(knob);
    cursor->PosX = 50;
    cursor->OnClick();
    Runtime::Step(9);  // 0.3 s
    EXPECT_NEAR(knob->transform().localPosition().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(knob->transform().localPosition().y, 7);

    auto* main = MakeWith<MainUI>(canvas, "MainUI");
    auto* outline = CreateUIObject("Outline", canvas);
    // The tab holds only its own place. The marker and the time of the slide come from the main
    // UI, so one marker serves any number of tabs.
    main->m_gOutline = Handle<GameObject>(outline);
    main->m_OutlineTime = 0.5f;
    auto* tab = GameObject::Create("Tab")->AddComponent<MoveOutlineUI>();
    tab->PosX = 300;
    ZQGlobal::g_bGameStart = false;
    tab->OnClick();
    Runtime::Step(20);
    EXPECT_FLOAT_EQ(outline->transform().localPosition().x, 0) << "not before the game has started";
    ZQGlobal::g_bGameStart = true;
    // Called by name this time, in the way a button wired up in a scene reaches its handler.
    tab->gameObject()->SendMessage("OnClick");
    // 8 of the 15 frames that 0.5 s make, so the marker must be on its way and at neither end. The
    // next 8 take it past the end.
    Runtime::Step(8);
    EXPECT_GT(outline->transform().localPosition().x, 10);
    EXPECT_LT(outline->transform().localPosition().x, 290);
    Runtime::Step(8);
    EXPECT_NEAR(outline->transform().localPosition().x, 300, 1e-3);
}

// ------------------------------------------------------------ ZQInput

TEST_F(InputWidgets, TheFocusFlagFollowsSelectionOfAnyField) {
    auto field = [&](const std::string& name, Vector2 pos) {
        auto* g = CreateUIObject(name, canvas);
        RectTransform::Of(g)->anchoredPosition(pos);
        g->AddComponent<Image>();
        return g->AddComponent<ZQInput>();
    };
    ZQInput* a = field("A", {0, 300});
    // The fields and the plain image are placed well apart, so that each click can hit only the
    // one it is meant for.
    ZQInput* b = field("B", {0, -300});
    auto* other = CreateUIObject("Other", canvas);
    RectTransform::Of(other)->anchoredPosition({0, 700});
    other->AddComponent<Image>();

    std::vector<bool> seen;
    // The listeners record the flag at the moment they run. This catches the order inside a
    // selection change, which the flag's final value would hide.
    a->onSelect().AddListener([&](std::string) { seen.push_back(ZQInput::IsFocus); });
    a->onDeselect().AddListener([&](std::string) { seen.push_back(ZQInput::IsFocus); });
    EXPECT_TRUE(TestInput::Click(a->gameObject()));
    EXPECT_TRUE(ZQInput::IsFocus);
    // The flag is shared by the two fields, so the order counts: A has to clear it before B sets
    // it, or it would end up false with B focused.
    EXPECT_TRUE(TestInput::Click(b->gameObject()));  // a loses it, b takes it
    EXPECT_TRUE(ZQInput::IsFocus);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "the flag is set before the field's own step";
    // A lost the focus earlier, so switching it off must not clear the flag that B is now holding.
    a->gameObject()->SetActive(false);  // switching off an unfocused field is no deselection
    EXPECT_TRUE(ZQInput::IsFocus);
    EXPECT_TRUE(TestInput::Click(other));
    EXPECT_FALSE(ZQInput::IsFocus);
    EXPECT_TRUE(TestInput::Click(b->gameObject()));
    // A focused field that disappears gets no click elsewhere to end its focus, so being switched
    // off has to clear the flag itself, or it would stay set with no field to type in.
    b->gameObject()->SetActive(false);  // the focused one switched off
    EXPECT_FALSE(ZQInput::IsFocus);
}

}  // namespace
