// The grid offset tables, nearest first.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <tuple>

#include "engine/Device.h"
#include "tools/editor/ZQCircleData.h"
#include "tools/editor/ZQSphereData.h"

namespace {

TEST(OffsetTables, CircleEndsAt400AndStartsAtTheCentre) {
    int32_t x = 7, y = 7;
    EXPECT_FALSE(ZQCircleData::GetData(400, x, y));
    // Both refused calls, one past the end and one below zero, must leave the outputs untouched,
    // which is why x and y start at 7 and not at a valid answer such as 0.
    EXPECT_FALSE(ZQCircleData::GetData(-1, x, y));
    EXPECT_EQ(x, 7);
    ASSERT_TRUE(ZQCircleData::GetData(0, x, y));
    EXPECT_EQ(std::tie(x, y), std::make_tuple(0, 0));
    ASSERT_TRUE(ZQCircleData::GetData(399, x, y));
    EXPECT_EQ(std::tie(x, y), std::make_tuple(-10, 10));  // the one far corner of the 20 by 20 grid
}

TEST(OffsetTables, BothTablesAreSortedAndKeepBuildOrderOnTies) {
    const auto& c = ZQCircleData::m_Data();
    ASSERT_EQ(c.size(), 400u);
    // Equal lengths are allowed here; the order among ties is checked separately below.
    for (std::size_t i = 1; i < c.size(); ++i) ASSERT_LE(c[i - 1].len, c[i].len);
    // distance 1 in row order: above, left, right, below
    const int32_t ring[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
    // Entry 0 is the centre, so the ring starts at entry 1: i = 0 compares c[1] with (0, 1).
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::tie(c[i + 1].x, c[i + 1].y), std::tie(ring[i][0], ring[i][1])) << i;

    const auto& s = ZQSphereData::m_Data();
    // 262144 is 64 * 64 * 64, a cube of cells.
    ASSERT_EQ(s.size(), 262144u);
    for (std::size_t i = 1; i < s.size(); ++i) ASSERT_LE(s[i - 1].len, s[i].len);
    EXPECT_EQ(&s, &ZQSphereData::m_Data());  // built once
    // The ties show the build order: y from high to low, then x from low to high, then z from low
    // to high.
    const int32_t shell[6][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::tie(s[i + 1].x, s[i + 1].y, s[i + 1].z), std::tie(shell[i][0], shell[i][1], shell[i][2])) << i;
    int32_t x, y, z;
    EXPECT_FALSE(ZQSphereData::GetData(262144, x, y, z));
    EXPECT_FALSE(ZQSphereData::GetData(-3, x, y, z));
}

TEST(OffsetTables, RandomNeighboursStayInsideTheTable) {
    const auto& s = ZQSphereData::m_Data();
    const int32_t last = static_cast<int32_t>(s.size()) - 1;
    auto entry = [&](int32_t i) { return std::make_tuple(s[i].x, s[i].y, s[i].z); };
    std::set<std::tuple<int32_t, int32_t, int32_t>> low, high;
    engine::Device::Seed(7);
    // With 200 draws at each end, every permitted neighbour is practically certain to turn up, as
    // the set equality below requires.
    for (int n = 0; n < 200; ++n) {
        int32_t x, y, z;
        ZQSphereData::GetRandomData(0, x, y, z);
        low.insert({x, y, z});
        ZQSphereData::GetRandomData(last, x, y, z);
        high.insert({x, y, z});
    }
    EXPECT_EQ(low, (std::set<std::tuple<int32_t, int32_t, int32_t>>{entry(0), entry(1)}));
    // The reach is uneven: two entries down but only one up, cut off at the table's ends.
    EXPECT_EQ(high, (std::set<std::tuple<int32_t, int32_t, int32_t>>{entry(last - 2), entry(last - 1), entry(last)}));

    const auto& c = ZQCircleData::m_Data();
    for (int n = 0; n < 50; ++n) {
        int32_t x, y;
        ZQCircleData::GetRandomData(399, x, y);
        // Only membership is checked here, so 50 draws need not reach all three entries.
        EXPECT_TRUE((x == c[397].x && y == c[397].y) || (x == c[398].x && y == c[398].y) ||
                    (x == c[399].x && y == c[399].y));
    }
}

}  // namespace
