// Yaw, turn direction, curves and tolerant comparisons.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQMath.h"
#include "tests/support/GameFixture.h"
#include "ui/MainUI.h"

using engine::Color;
using engine::Vector3;

// Yaw is expected in 0 to 360 and not as a negative angle, so {-5, 0, 0} gives 270 and {-3, 0, 3}
// gives 315.
TEST(ZQMath, LookYawMeasuresFromPlusZTowardPlusX) {
    const struct {
        Vector3 to;
        float yaw;
    } cases[] = {{{0, 0, 5}, 0}, {{5, 0, 0}, 90}, {{0, 0, -5}, 180}, {{-5, 0, 0}, 270},
                 {{0, 5, 0}, 180}, {{0, 0, 0}, 180}, {{3, 0, 3}, 45}, {{-3, 0, 3}, 315}};
    // Looking from the origin makes the target itself the direction. Straight up and the origin
    // leave nothing in the x-z plane to measure, and both are pinned to 180.
    for (const auto& c : cases) EXPECT_NEAR(ZQMath::GetLookYaw({0, 0, 0}, c.to), c.yaw, 1e-3) << c.to.x << "," << c.to.z;
    // turning +z by a yaw lands where that yaw looks
    Vector3 v = ZQMath::CalYaw(90, {0, 0, 1});
    // This ties the sense of CalYaw to GetLookYaw: a rotation the other way round would give x =
    // -1.
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
}

TEST(ZQMath, TurnDirectionAndDistanceTakeTheShortWay) {
    const struct {
        float a, b;
        // 1 turns toward larger angles and -1 toward smaller ones. 350 to 10 crosses 0, so it is 1
        // with a distance of 20, not -1 with 340. Equal angles give -1, and a half turn goes by
        // the order of its arguments.
        int dir;
        float dist;
    } cases[] = {{350, 10, 1, 20}, {10, 350, -1, 20}, {10, 20, 1, 10}, {20, 10, -1, 10},
                 {30, 30, -1, 0},  {0, 180, 1, 180},  {180, 0, -1, 180}, {-30, 30, 1, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQMath::GetAngleDir(c.a, c.b), c.dir) << c.a << "->" << c.b;
        EXPECT_FLOAT_EQ(ZQMath::GetAngleDist(c.a, c.b), c.dist) << c.a << "->" << c.b;
    }
}

TEST(ZQMath, CurvesAndTolerances) {
    // Both values lie on sin(pi * t): the peak of 1 at the middle, and sin(45 degrees) = 0.7071 at
    // a quarter.
    EXPECT_FLOAT_EQ(ZQMath::GetCycle(0.5f), 1.0f);
    EXPECT_NEAR(ZQMath::GetCycle(0.25f), 0.7071f, 1e-4);
    // The tolerance is inclusive: the difference is exactly 0.5. These numbers have exact binary
    // forms, so rounding cannot tip the result.
    EXPECT_TRUE(ZQMath::IsEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(ZQMath::IsEqual(0.75f, 1.5f, 0.5f));
    EXPECT_TRUE(ZQMath::IsEqual(Color(1, 1, 1, 1), Color(1, 1, 1, 0)));  // alpha is not compared
    EXPECT_FALSE(ZQMath::IsEqual(Color(1, 1, 1, 1), Color(1, 0.99f, 1, 1)));
    EXPECT_FALSE(ZQMath::IsEqualAnlge(359, 0, 1));  // no wrap-around
}

TEST(ZQMath, IndexHelpers) {
    const int circle[] = {0, 0, 1, -1, 2, -2, 3};
    // The steps go outward from 0: even n gives n / 2 and odd n gives -(n / 2) in whole division,
    // so 5 gives -2. That is why 0 and 1 both give 0.
    for (int n = 0; n < 7; ++n) EXPECT_EQ(ZQMath::GetCircle(n), circle[n]) << n;
    // back and forth over a width of 3: 0 gives the last, then 0 1 2, then back 1 0, then off
    const int loof[] = {2, 0, 1, 2, 1, 0, -1, -1};
    // A width of 3 makes one pass of 2 * 3 - 1 = 5 steps, n = 1 to 5; from 6 on the answer is -1.
    for (int n = 0; n < 8; ++n) EXPECT_EQ(ZQMath::GetLoof(n, 3), loof[n]) << n;
    // Negative values wrap to the far end, where the plain % operator would leave -1.
    EXPECT_EQ(ZQMath::IntGrid(-1, 5), 4);
    // A size of 0 hands the value back unchanged, as there is nothing to divide by.
    EXPECT_EQ(ZQMath::IntGrid(7, 0), 7);
    EXPECT_EQ(ZQMath::IntGrid(7, -1), 0);
    EXPECT_EQ(ZQMath::MakeHedron(0, 0, 1, 2, 2).size(), 7u);  // columns of 2, 3, 2
}

// ---------------------------------------------------------------- screen to UI

namespace {

class ConvertByMousePosTest : public zqtest::GameFixture {};

// A UI camera standing 100 pixels to the left: a world point shows 100 pixels further right.
struct ShiftedCamera : engine::ICamera {
    // The two conversions undo each other, so a point sent through both comes back unchanged.
    Vector3 WorldToScreenPoint(Vector3 w) const override { return {w.x + 100, w.y, w.z}; }
    Vector3 ScreenToWorldPoint(Vector3 s) const override { return {s.x - 100, s.y, s.z}; }
};

// x and y allow for rounding, but z must match exactly, since the result is expected flat at 0
// even for a mouse z of 5.
void ExpectPoint(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_EQ(got.z, want.z) << what;
}

}  // namespace

// The steps build on each other: the root, the surface, the camera and the render mode are added
// in turn, and each check relies on what was set up before it.
TEST_F(ConvertByMousePosTest, ScreenPointOnTheSurfaceAboveTheUiRootThroughItsCamera) {
    ExpectPoint(ZQMath::ConvertByMousePos({10, 20, 5}), {0, 0, 0}, "no UI root");
    auto* rootObj = engine::CreateUIObject("MainUI");
    rootObj->AddComponent<MainUI>();
    ExpectPoint(ZQMath::ConvertByMousePos({10, 20, 5}), {0, 0, 0}, "no surface above it");

    // a half-size screen: the surface is 1080 units wide, two units a pixel
    engine::Device::SetScreenSize(540, 960);
    auto* surfaceObj = engine::CreateUIObject("Canvas");
    auto* surface = surfaceObj->AddComponent<engine::Canvas>();
    rootObj->SetParent(surfaceObj, false);
    engine::Runtime::Step();
    ExpectPoint(ZQMath::ConvertByMousePos({270, 480, 5}), {0, 0, 0}, "mid-screen");
    // The origin moves to mid-screen before scaling: (0 - 270) * 2 = -540 and (0 - 480) * 2 =
    // -960.
    ExpectPoint(ZQMath::ConvertByMousePos({0, 0, 0}), {-540, -960, 0}, "bottom left");
    ExpectPoint(ZQMath::ConvertByMousePos({540, 960, 0}), {540, 960, 0}, "top right");

    ShiftedCamera cam;
    surface->worldCamera(&cam);
    // The camera takes 100 off 370, which leaves 270, the middle of the screen.
    ExpectPoint(ZQMath::ConvertByMousePos({370, 480, 0}), {0, 0, 0}, "through the UI camera");
    surface->renderMode(engine::RenderMode::ScreenSpaceOverlay);
    // The camera is still set but no longer used: (370 - 270) * 2 = 200.
    ExpectPoint(ZQMath::ConvertByMousePos({370, 480, 0}), {200, 0, 0}, "an overlay has no camera");
}
