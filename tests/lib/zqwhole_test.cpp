// Reals to whole numbers: truncation in range, NaN as 0, the ends held, one
// warning per call site; counts from outside held at 0 or more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "lib/ZQWhole.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ZQWholeTest : public ::testing::Test {
protected:
    // Call sites that have warned are remembered beyond a single test, so both that memory and the
    // log are reset; otherwise counts would depend on which tests ran before.
    void SetUp() override {
        ZQWhole::ForgetWarnings();
        engine::Log::Clear();
    }
    static int Warnings() { return engine::Log::Count(engine::LogLevel::Warning); }
};

}  // namespace

TEST_F(ZQWholeTest, TruncatesInRangeAndHoldsTheEnds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        double in;
        int32_t out;
        // True where the truncated value does not fit or the input is NaN, which is when a warning
        // is due. 2147483647.9 is not held, because it truncates to the maximum itself.
        bool held;
    } cases[] = {{2.9, 2, false},          {-2.9, -2, false},       {0.0, 0, false},        {-0.0, 0, false},
                 {2147483647.9, kMax, false}, {-2147483648.9, kMin, false}, {2147483648.0, kMax, true},
                 {-2147483649.0, kMin, true}, {1e300, kMax, true},     {-1e300, kMin, true},   {kInf, kMax, true},
                 {-kInf, kMin, true},      {kNaN, 0, true}};
    for (const auto& c : cases) {
        // Every case goes through the one ToInt call below, so without this only the first held
        // case would warn.
        ZQWhole::ForgetWarnings();
        engine::Log::Clear();
        EXPECT_EQ(ZQWhole::ToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Warnings(), c.held ? 1 : 0) << c.in;
    }
    // 9.3e18 lies just past the 64-bit end of about 9.22e18.
    EXPECT_EQ(ZQWhole::ToLong(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ZQWhole::ToLong(-9.3e18), std::numeric_limits<int64_t>::min());
    // This is -2^63, the lowest value itself, which a double holds exactly.
    EXPECT_EQ(ZQWhole::ToLong(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    // 2^32 and a half would come out as another number if the value passed through 32 bits.
    EXPECT_EQ(ZQWhole::ToLong(4294967296.5), 4294967296);
    EXPECT_EQ(ZQWhole::ToLong(kNaN), 0);
}

TEST_F(ZQWholeTest, WarnsOncePerCallSite) {
    // The lambda keeps ToInt at a single place in the source, so three bad values count as one
    // call site.
    auto site = [](double v) { return ZQWhole::ToInt(v); };
    for (double v : {kNaN, 1e20, -kInf}) site(v);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(engine::Log::Contains("zqwhole_test.cpp"));
    // another call site warns on its own
    ZQWhole::ToInt(1e20);
    EXPECT_EQ(Warnings(), 2);
    EXPECT_EQ(ZQWhole::Warned(), 2u);
}

TEST_F(ZQWholeTest, ACountIsFiniteAndNotBelowZero) {
    const struct {
        double in, out;
        bool refused;
    } cases[] = {{12.5, 12.5, false}, {0, 0, false},   {-0.0, 0, false}, {-1, 0, true},
                 {kNaN, 0, true},     {kInf, 0, true}, {-kInf, 0, true}, {1e300, 1e300, false}};
    // Only the log is cleared here, not the remembered call sites, and still each refused case
    // must warn: Count reports every refusal. Infinity becomes 0 rather than the largest number,
    // while 1e300 passes because a count stays a double.
    for (const auto& c : cases) {
        engine::Log::Clear();
        EXPECT_EQ(ZQWhole::Count(c.in, "slot 9"), c.out) << c.in;
        EXPECT_EQ(Warnings(), c.refused ? 1 : 0) << c.in;
        if (c.refused) {
            EXPECT_TRUE(engine::Log::Contains("slot 9: the count ")) << c.in;
        }
    }
}
