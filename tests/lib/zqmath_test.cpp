// Yaw, turn direction, curves and tolerant comparisons.
#include <gtest/gtest.h>

#include "lib/ZQMath.h"

using engine::Color;
using engine::Vector3;

TEST(ZQMath, LookYawMeasuresFromPlusZTowardPlusX) {
    const struct {
        Vector3 to;
        float yaw;
    } cases[] = {{{0, 0, 5}, 0}, {{5, 0, 0}, 90}, {{0, 0, -5}, 180}, {{-5, 0, 0}, 270},
                 {{0, 5, 0}, 180}, {{0, 0, 0}, 180}, {{3, 0, 3}, 45}, {{-3, 0, 3}, 315}};
    for (const auto& c : cases) EXPECT_NEAR(ZQMath::GetLookYaw({0, 0, 0}, c.to), c.yaw, 1e-3) << c.to.x << "," << c.to.z;
    // turning +z by a yaw lands where that yaw looks
    Vector3 v = ZQMath::CalYaw(90, {0, 0, 1});
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
}

TEST(ZQMath, TurnDirectionAndDistanceTakeTheShortWay) {
    const struct {
        float a, b;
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
    EXPECT_FLOAT_EQ(ZQMath::GetCycle(0.5f), 1.0f);
    EXPECT_NEAR(ZQMath::GetCycle(0.25f), 0.7071f, 1e-4);
    EXPECT_TRUE(ZQMath::IsEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(ZQMath::IsEqual(0.75f, 1.5f, 0.5f));
    EXPECT_TRUE(ZQMath::IsEqual(Color(1, 1, 1, 1), Color(1, 1, 1, 0)));  // alpha is not compared
    EXPECT_FALSE(ZQMath::IsEqual(Color(1, 1, 1, 1), Color(1, 0.99f, 1, 1)));
    EXPECT_FALSE(ZQMath::IsEqualAnlge(359, 0, 1));  // no wrap-around
}

TEST(ZQMath, IndexHelpers) {
    const int circle[] = {0, 0, 1, -1, 2, -2, 3};
    for (int n = 0; n < 7; ++n) EXPECT_EQ(ZQMath::GetCircle(n), circle[n]) << n;
    // back and forth over a width of 3: 0 gives the last, then 0 1 2, then back 1 0, then off
    const int loof[] = {2, 0, 1, 2, 1, 0, -1, -1};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(ZQMath::GetLoof(n, 3), loof[n]) << n;
    EXPECT_EQ(ZQMath::IntGrid(-1, 5), 4);
    EXPECT_EQ(ZQMath::IntGrid(7, 0), 7);
    EXPECT_EQ(ZQMath::IntGrid(7, -1), 0);
    EXPECT_EQ(ZQMath::MakeHedron(0, 0, 1, 2, 2).size(), 7u);  // columns of 2, 3, 2
}
