// The small tween engine: start at the call, straight line, exact end, then
// the callback; destroyed targets and a stopped manager end their tweens.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/ZQDoActionManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lib/ZQTOOL.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using ZQTOOLLIB::ZQTOOL;

namespace {

// Starts tweens, steps the engine by whole frames and compares the written values with figures
// worked out by hand. The expectations take a frame as 1/30 s, so a one-second tween has used
// exactly its duration after 30 frames and closes on frame 31. Transform tweens are started on the
// manager itself; the table of UI kinds goes through the ZQTOOL shortcuts, which do nothing once
// the manager object made in SetUp is destroyed. Callbacks capture local counters by reference, so
// a tween must have finished or been stopped before its counter leaves scope.
class TweenTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        tweens = GameObject::Create("ZQDoActionManager")->AddComponent<ZQDoActionManager>();
        target = GameObject::Create("target");
    }
    ZQDoActionManager* tweens = nullptr;
    GameObject* target = nullptr;
};

}  // namespace

TEST_F(TweenTest, MovesInAStraightLineAndEndsExactlyWithTheCallback) {
    int done = 0;
    tweens->DOScale(target, 3.0f, 1.0f, [&] { ++done; });
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.0f);  // first step at the call
    EXPECT_EQ(done, 0);
    Runtime::Step(15);
    // Fifteen frames are half of the duration, so the scale is halfway from 1 to 3. Reading y here
    // and x above shows that the single number drives more than one axis.
    EXPECT_NEAR(target->transform().localScale().y, 2.0f, 1e-4);
    Runtime::Step(15);  // elapsed equals the duration: not past it yet
    EXPECT_EQ(done, 0);
    Runtime::Step(1);
    EXPECT_EQ(target->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(done, 1);
    // A second of extra frames would expose a tween that stays registered after closing and calls
    // back again.
    Runtime::Step(30);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroDurationWritesTheStartThenTheEndOneFrameLater) {
    target->transform().position({1, 2, 3});
    int done = 0;
    // The start position is set beforehand to something other than the origin, so the check after
    // the call can tell "start written" from "nothing set" and from a jump straight to the end.
    tweens->DOMove(target, {5, 5, 5}, 0, [&] { ++done; });
    EXPECT_EQ(target->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(done, 0);
    Runtime::Step();
    EXPECT_EQ(target->transform().position(), Vector3(5, 5, 5));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RotationDoesNotWrapAndMoveXLeavesTheOtherAxesToOthers) {
    target->transform().eulerAngles({0, 350, 0});
    tweens->DORotate(target, {0, 10, 0}, 1.0f);
    Runtime::Step(15);
    // Plain interpolation from 350 to 10 gives 180 at half time, while the short way round would
    // give 0 or 360. The tolerance is wider than elsewhere because the angle is read back through
    // the transform.
    EXPECT_NEAR(target->transform().eulerAngles().y, 180.0f, 0.05f);  // down through 180, not across 0

    auto* mover = GameObject::Create("mover");
    tweens->DOLocalMoveX(mover, 10.0f, 1.0f);
    Runtime::Step(3);
    // Writes y between two frames while keeping the x reached so far. If the tween wrote the whole
    // vector from its start value, y would fall back to 0 and the final comparison would fail.
    mover->transform().localPosition({mover->transform().localPosition().x, 7, 0});
    Runtime::Step(30);
    EXPECT_EQ(mover->transform().localPosition(), Vector3(10, 7, 0));
}

TEST_F(TweenTest, ADestroyedTargetOrAStoppedManagerEndsWithoutTheCallback) {
    int done = 0;
    tweens->DOScale(target, 2.0f, 0.5f, [&] { ++done; });
    Destroy(target);
    // Thirty frames are twice the 0.5 s duration, so a tween that had survived its target would
    // have called back by now.
    Runtime::Step(30);
    EXPECT_EQ(done, 0);

    auto* other = GameObject::Create("other");
    tweens->DOMoveX(other, 4.0f, 0.5f, [&] { ++done; });
    // Only the manager's object is switched off; the target stays alive. The first step already
    // ran inside the call and wrote the starting x of 0, so x still being 0 afterwards means no
    // later step ran.
    tweens->gameObject()->SetActive(false);
    Runtime::Step(30);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(other->transform().position().x, 0.0f);
}

// ------------------------------------------------ colours, fills and rects

namespace {

using Values = std::vector<float>;

// One kind of UI tween: how its target is set up, how the shortcut starts it
// (to its far end, or to an end closer than 1e-5), and the values it writes.
struct UiKind {
    const char* name;
    // Adds the component and sets the starting values. It must run before either shortcut, since
    // those fetch the component from the object.
    std::function<void(GameObject&)> prepare;
    std::function<void(GameObject&, float duration, CallBackFunction done)> toFar;
    std::function<void(GameObject&, float duration, CallBackFunction done)> toNear;
    // Flattens the tweened property into a list of floats, so one set of checks serves colours, a
    // single fill amount and a two-part position.
    std::function<Values(GameObject&)> read;
    // Expected readings in the order and length that read returns. The tests compare from, to and
    // nearTo exactly and only half with a tolerance, so these literals must be the same floats
    // that the setup and the shortcut use.
    Values from, half, to, nearTo;
};

Values Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// The list is built on the first call and shared afterwards. The first entry must stay the image
// fade: two tests pick it by index, and one of them destroys its Image.
const std::vector<UiKind>& UiKinds() {
    static const std::vector<UiKind> kinds = {
        {"fade image",
         [](GameObject& g) { g.AddComponent<Image>()->color({0.1f, 0.2f, 0.3f, 0.2f}); },
         [](GameObject& g, float d, CallBackFunction f) { ZQTOOL::DOFade(g.GetComponent<Image>(), 1.0f, d, f); },
         [](GameObject& g, float d, CallBackFunction f) { ZQTOOL::DOFade(g.GetComponent<Image>(), 0.200004f, d, f); },
         [](GameObject& g) { return Rgba(g.GetComponent<Image>()->color()); },
         {0.1f, 0.2f, 0.3f, 0.2f}, {0.1f, 0.2f, 0.3f, 0.6f}, {0.1f, 0.2f, 0.3f, 1.0f}, {0.1f, 0.2f, 0.3f, 0.200004f}},
        {"fade text",
         [](GameObject& g) { g.AddComponent<Text>()->color({0.9f, 0.8f, 0.7f, 1.0f}); },
         [](GameObject& g, float d, CallBackFunction f) { ZQTOOL::DOFade(g.GetComponent<Text>(), 0.0f, d, f); },
         [](GameObject& g, float d, CallBackFunction f) { ZQTOOL::DOFade(g.GetComponent<Text>(), 0.999996f, d, f); },
         [](GameObject& g) { return Rgba(g.GetComponent<Text>()->color()); },
         {0.9f, 0.8f, 0.7f, 1.0f}, {0.9f, 0.8f, 0.7f, 0.5f}, {0.9f, 0.8f, 0.7f, 0.0f}, {0.9f, 0.8f, 0.7f, 0.999996f}},
        // the requested alpha is ignored: the image keeps the one it had
        {"colour",
         [](GameObject& g) { g.AddComponent<Image>()->color({0.2f, 0.4f, 0.6f, 0.5f}); },
         [](GameObject& g, float d, CallBackFunction f) {
             // Red goes from 0.2 to 1.0 and green from 0.4 to 0, giving 0.6 and 0.2 at half time.
             // Blue is already at its end, and alpha is expected to stay 0.5 although 0.1 is asked
             // for.
             ZQTOOL::DOColor(g.GetComponent<Image>(), {1.0f, 0.0f, 0.6f, 0.1f}, d, f);
         },
         [](GameObject& g, float d, CallBackFunction f) {
             // Red and green are only 0.000003 away, but the alpha asked for is far from 0.5. If
             // alpha counted, the reading would drift during the run instead of holding its start.
             ZQTOOL::DOColor(g.GetComponent<Image>(), {0.200003f, 0.400003f, 0.6f, 1.0f}, d, f);
         },
         [](GameObject& g) { return Rgba(g.GetComponent<Image>()->color()); },
         {0.2f, 0.4f, 0.6f, 0.5f}, {0.6f, 0.2f, 0.6f, 0.5f}, {1.0f, 0.0f, 0.6f, 0.5f}, {0.200003f, 0.400003f, 0.6f, 0.5f}},
        {"fill amount",
         [](GameObject& g) { g.AddComponent<Image>()->fillAmount(0.2f); },
         [](GameObject& g, float d, CallBackFunction f) { ZQTOOL::DOFillAmount(g.GetComponent<Image>(), 1.0f, d, f); },
         [](GameObject& g, float d, CallBackFunction f) {
             ZQTOOL::DOFillAmount(g.GetComponent<Image>(), 0.200005f, d, f);
         },
         [](GameObject& g) { return Values{g.GetComponent<Image>()->fillAmount()}; },
         {0.2f}, {0.6f}, {1.0f}, {0.200005f}},
        {"anchored position",
         [](GameObject& g) { RectTransform::Of(&g)->anchoredPosition({10, -20}); },
         [](GameObject& g, float d, CallBackFunction f) {
             ZQTOOL::DOAnchorPos(g.GetComponent<RectTransform>(), 30, 40, d, f);
         },
         [](GameObject& g, float d, CallBackFunction f) {
             // Both offsets are about 0.000004, below the tolerance yet large enough to be
             // distinct floats at 10 and 20, so the exact comparison can still tell the end from
             // the start.
             ZQTOOL::DOAnchorPos(g.GetComponent<RectTransform>(), 10.000004f, -20.000004f, d, f);
         },
         [](GameObject& g) {
             Vector2 p = g.GetComponent<RectTransform>()->anchoredPosition();
             return Values{p.x, p.y};
         },
         {10, -20}, {20, 10}, {30, 40}, {10.000004f, -20.000004f}},
    };
    return kinds;
}

void ExpectNearValues(const Values& got, const Values& want, const char* what) {
    // Stops before the loop could index past the shorter list. A fatal assertion leaves only this
    // helper, so the calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " [" << i << "]";
}

GameObject* Prepared(const UiKind& k) {
    auto* g = GameObject::Create(k.name);
    k.prepare(*g);
    return g;
}

}  // namespace

TEST_F(TweenTest, EveryUiKindStartsAtOnceRunsStraightAndEndsExactlyWithTheCallback) {
    for (const UiKind& k : UiKinds()) {
        SCOPED_TRACE(k.name);
        GameObject* g = Prepared(k);
        int done = 0;
        k.toFar(*g, 1.0f, [&] { ++done; });
        EXPECT_EQ(k.read(*g), k.from);  // the first step, inside the call
        EXPECT_EQ(done, 0);
        Runtime::Step(15);
        // For the anchored position this is (10 + 30) / 2 = 20 and (-20 + 40) / 2 = 10.
        ExpectNearValues(k.read(*g), k.half, "half time");
        Runtime::Step(15);  // elapsed equals the duration: the interpolated end, not yet the close
        ExpectNearValues(k.read(*g), k.to, "at the duration");
        EXPECT_EQ(done, 0);
        Runtime::Step(1);
        // Exact, unlike the check one frame earlier: the closing step is expected to write the
        // requested end itself, free of interpolation rounding.
        EXPECT_EQ(k.read(*g), k.to);
        EXPECT_EQ(done, 1);
        Runtime::Step(10);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EveryUiKindWithZeroDurationEndsOneFrameLater) {
    for (const UiKind& k : UiKinds()) {
        SCOPED_TRACE(k.name);
        GameObject* g = Prepared(k);
        int done = 0;
        k.toFar(*g, 0.0f, [&] { ++done; });
        EXPECT_EQ(k.read(*g), k.from);
        EXPECT_EQ(done, 0);
        Runtime::Step();
        EXPECT_EQ(k.read(*g), k.to);
        EXPECT_EQ(done, 1);
    }
    // a negative duration is taken as none: still no callback inside the call
    GameObject* g = Prepared(UiKinds()[0]);
    int done = 0;
    UiKinds()[0].toFar(*g, -1.0f, [&] { ++done; });
    // Checked before any frame runs, because a caller may still be setting up its own state when
    // the shortcut returns.
    EXPECT_EQ(done, 0);
    Runtime::Step();
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EveryUiKindWithAnEndCloserThanATolerance) {
    for (const UiKind& k : UiKinds()) {
        SCOPED_TRACE(k.name);
        GameObject* g = Prepared(k);
        int done = 0;
        k.toNear(*g, 1.0f, [&] { ++done; });
        for (int i = 0; i < 30; ++i) {
            Runtime::Step();
            // Ordinary interpolation would already show about 0.200002 halfway through the image
            // fade. Fatal, so a drifting value stops the test at its first frame and not thirty
            // times over.
            ASSERT_EQ(k.read(*g), k.from) << "frame " << i;  // the start, exactly, until the end lands
        }
        Runtime::Step();
        EXPECT_EQ(k.read(*g), k.nearTo);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EveryUiKindEndsSilentlyWithItsTargetOrDoesNothingWithoutTheManager) {
    for (const UiKind& k : UiKinds()) {
        SCOPED_TRACE(k.name);
        GameObject* g = Prepared(k);
        int done = 0;
        k.toFar(*g, 0.5f, [&] { ++done; });
        // Five of the fifteen frames run first, so the target disappears in the middle of a tween
        // and not before its first frame.
        Runtime::Step(5);
        Destroy(g);
        Runtime::Step(30);
        EXPECT_EQ(done, 0);
    }
    // the image itself goes while its object stays
    GameObject* g = Prepared(UiKinds()[0]);
    int done = 0;
    UiKinds()[0].toFar(*g, 0.5f, [&] { ++done; });
    // The object survives, so a tween that watched only the object would go on using a destroyed
    // component.
    Destroy(g->GetComponent<Image>());
    Runtime::Step(30);
    EXPECT_EQ(done, 0);

    // The tweens pointer must not be used after this; the loop below reaches the engine only
    // through the ZQTOOL shortcuts.
    Destroy(tweens->gameObject());
    Runtime::Step();
    for (const UiKind& k : UiKinds()) {
        SCOPED_TRACE(k.name);
        GameObject* h = Prepared(k);
        int calls = 0;
        k.toFar(*h, 0.5f, [&] { ++calls; });
        // The zero duration is tried too, since a shortcut could otherwise write the end or call
        // back directly when there is nothing to wait for.
        k.toFar(*h, 0.0f, [&] { ++calls; });
        Runtime::Step(30);
        EXPECT_EQ(k.read(*h), k.from);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(TweenTest, SeveralTweensOnOneImageEachWriteEveryFrame) {
    auto* image = target->AddComponent<Image>();
    image->color({1, 1, 1, 0.5f});
    int longDone = 0, shortDone = 0;
    tweens->DOFade(image, 1.0f, 1.0f, [&] { ++longDone; });
    // Both fades read 0.5 as their start, because the first step of the longer one has only
    // written that same value back.
    tweens->DOFade(image, 0.0f, 0.5f, [&] { ++shortDone; });
    Runtime::Step(6);  // the later tween writes last in the frame
    // The shorter fade gives 0.5 - 0.5 * 6 / 15 = 0.3, while the longer one wrote 0.6 earlier in
    // the same frame.
    EXPECT_NEAR(image->color().a, 0.5f - 0.5f * 6 / 15, 1e-4);
    // This reaches frame 16, one past the shorter fade's 15 frames, so it closes here and its 0
    // still overrides the longer one's value.
    Runtime::Step(10);
    EXPECT_EQ(shortDone, 1);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    Runtime::Step();  // the longer one alone from here, on its own line
    // Frame 17 of 30 gives about 0.783. The jump up from 0 shows that the longer fade computes
    // from its own start and elapsed time, not from the alpha it finds on the image.
    EXPECT_NEAR(image->color().a, 0.5f + 0.5f * 17 / 30, 1e-4);
    Runtime::Step(14);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_EQ(longDone, 1);

    // a fade keeps the colour it read at its start; other code's colour is overwritten
    image->color({0.3f, 0.3f, 0.3f, 1});
    tweens->DOFade(image, 0.0f, 1.0f);
    image->color({0.9f, 0.0f, 0.0f, 1});
    Runtime::Step();
    EXPECT_EQ(image->color().r, 0.3f);
    EXPECT_EQ(image->color().g, 0.3f);
}

TEST_F(TweenTest, UiTweensFollowTheTimeScaleAndStopWithTheManagersObject) {
    auto* image = target->AddComponent<Image>();
    image->fillAmount(0);
    Time::timeScale(2);
    Runtime::Step();  // the scale applies from this frame
    tweens->DOFillAmount(image, 1.0f, 1.0f);
    Runtime::Step(6);
    // Six frames at double speed advance 6 * 2 / 30 = 0.4 s of the one-second fill.
    EXPECT_NEAR(image->fillAmount(), 0.4f, 1e-4);
    Time::timeScale(0);
    Runtime::Step(10);
    EXPECT_NEAR(image->fillAmount(), 0.4f, 1e-4);  // standing still

    Time::timeScale(1);
    int done = 0;
    auto* text = GameObject::Create("label")->AddComponent<Text>();
    tweens->DOFade(text, 0.0f, 0.5f, [&] { ++done; });
    Runtime::Step(3);
    // Taken after three frames at normal speed, so the fade is under way and an unchanged alpha
    // later means it stopped, not that it had yet to start.
    const float alpha = text->color().a;
    tweens->gameObject()->SetActive(false);
    Runtime::Step(30);
    EXPECT_EQ(text->color().a, alpha);
    EXPECT_EQ(done, 0);
}
