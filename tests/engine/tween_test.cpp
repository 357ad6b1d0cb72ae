// The platform's colour tween: linear, back and forth for ever in scaled
// time, killed by target, writing on inactive images and ending with a
// destroyed one.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

const Color kFrom{0, 0, 0, 0.568f};
const Color kTo{0.9f, 0.9f, 0.9f, 1};
constexpr float kDuration = 0.6f;  // 18 frames at scale 1

class PlatformTweenTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    static Image* NewImage(const char* name) {
        auto* image = GameObject::Create(name)->AddComponent<Image>();
        image->color(kFrom);
        return image;
    }
    // The colour a share t of the way from kFrom to kTo.
    static void ExpectAt(const Image* image, float t, const std::string& what) {
        const Color c = image->color();
        EXPECT_NEAR(c.r, 0.9f * t, 1e-4) << what;
        EXPECT_NEAR(c.g, 0.9f * t, 1e-4) << what;
        EXPECT_NEAR(c.a, 0.568f + 0.432f * t, 1e-4) << what;
    }
};

}  // namespace

TEST_F(PlatformTweenTest, GoesBackAndForthLinearlyInScaledTime) {
    const struct {
        const char* name;
        int loops;  // 0: no SetLoops
        float scale;
        int frames;
        float t;      // share of the way to kTo
        bool active;  // still running
    } cases[] = {
        {"half way out", -1, 1, 9, 0.5f, true},
        {"at the far end", -1, 1, 18, 1, true},
        {"half way back", -1, 1, 27, 0.5f, true},
        {"back at the start", -1, 1, 36, 0, true},
        {"out again", -1, 1, 45, 0.5f, true},
        {"a minute on, still going", -1, 1, 1800, 0, true},
        {"faster at 1.4", -1, 1.4f, 9, 0.7f, true},
        {"past the end at 1.4, on the way back", -1, 1.4f, 18, 0.6f, true},
        {"standing still at 0", -1, 0, 30, 0, true},
        {"no loops: once, and it ends", 0, 1, 30, 1, false},
        {"two passes: out and back, then it ends", 2, 1, 40, 0, false},
    };
    for (const auto& c : cases) {
        Runtime::Reset();
        Time::timeScale(c.scale);
        Runtime::Step();  // the scale holds from this frame
        Image* image = NewImage("highlight");
        Tweener tw = DOColor(image, kTo, kDuration);
        if (c.loops) tw.SetLoops(c.loops, LoopType::Yoyo);
        Runtime::Step(c.frames);
        ExpectAt(image, c.t, c.name);
        EXPECT_EQ(tw.IsActive(), c.active) << c.name;
    }
}

TEST_F(PlatformTweenTest, KillEndsEveryTweenOfItsTargetWhereItStands) {
    Image* a = NewImage("a");
    Image* b = NewImage("b");
    DOColor(a, kTo, kDuration).SetLoops(-1, LoopType::Yoyo);
    DOColor(a, kTo, kDuration).SetLoops(-1, LoopType::Yoyo);
    Tweener other = DOColor(b, kTo, kDuration).SetLoops(-1, LoopType::Yoyo);
    Runtime::Step(9);
    EXPECT_EQ(DOTween::Kill(a), 2);
    a->color(kFrom);  // as the game does after a kill
    Runtime::Step(5);
    EXPECT_EQ(a->color(), kFrom);
    ExpectAt(b, 14.0f / 18, "the other target goes on");
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(DOTween::Kill(a), 0);
    EXPECT_EQ(DOTween::Kill(nullptr), 0);
}

TEST_F(PlatformTweenTest, WritesOnAnInactiveImageAndEndsWithADestroyedOne) {
    Image* hidden = NewImage("hidden");
    hidden->gameObject()->SetActive(false);
    DOColor(hidden, kTo, kDuration).SetLoops(-1, LoopType::Yoyo);
    Runtime::Step(9);
    ExpectAt(hidden, 0.5f, "inactive");

    Image* gone = NewImage("gone");
    Tweener ofObject = DOColor(gone, kTo, kDuration).SetLoops(-1, LoopType::Yoyo);
    Image* bare = NewImage("bare");
    Tweener ofImage = DOColor(bare, kTo, kDuration).SetLoops(-1, LoopType::Yoyo);
    Runtime::Step(3);
    Destroy(gone->gameObject());
    Destroy(bare);  // the image alone; its object stays
    EXPECT_FALSE(ofObject.IsActive());
    EXPECT_FALSE(ofImage.IsActive());
    Runtime::Step(30);
    ExpectAt(hidden, 42.0f / 18 - 2, "the others went without disturbing this one");  // out a third on its third pass
    EXPECT_FALSE(DOColor(nullptr, kTo, kDuration).SetLoops(-1, LoopType::Yoyo).IsActive());
}
