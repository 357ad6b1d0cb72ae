// The balance-curve calculators: value tables, fits and their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "lib/ZQLib.h"
#include "tests/support/GameFixture.h"
#include "tools/preview/GraphTest.h"
#include "tools/preview/GraphWork.h"
#include "tools/preview/GrapthTest2.h"

using engine::GameObject;

namespace {

// Runs three curve tools headless by filling a component's public fields with numbers or text,
// calling its entry method and reading the answer back from those fields and from the engine log.
// Tables() turns the log into rows, so a printed table can be indexed like an array. The log is
// shared state, which is why a test clears it just before the call whose output it reads. MInverse
// is static and is tested on plain matrices with no object at all.
class Curves : public zqtest::GameFixture {};

// The log entries that are tables: header line first, then one value a line.
std::vector<std::vector<std::string>> Tables() {
    // One log entry becomes one inner vector: element 0 is the header and element n the nth value.
    // For a table that starts at x 1 and goes up by one, the index is therefore x itself.
    std::vector<std::vector<std::string>> out;
    for (const auto& e : engine::Log::Entries()) {
        if (e.text.rfind("> ", 0) != 0) continue;
        std::vector<std::string> lines;
        std::istringstream in(e.text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        out.push_back(lines);
    }
    return out;
}

TEST_F(Curves, GraphTestPrintsBothTablesWithTheHeaderAtStart) {
    engine::Log::Clear();
    GameObject::Create("G")->AddComponent<GraphTest>();
    // Func is not called here; the frame step has to make the component print by itself, with its
    // default coefficients.
    engine::Runtime::Step();
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0][0], "> 0.00004 1 1 1 1 1 <");
    // The first table holds x 385 and then 475 to 599, which is 1 + 125 = 126 values below the
    // header.
    EXPECT_EQ(tables[0].size(), 1u + 126u);
    EXPECT_EQ(tables[1].size(), 1u + 599u);
    // v(1) = 0.00004 + 5 = 5.00004, truncated 5, plus 1
    EXPECT_EQ(tables[1][1], "6");
    // the first table starts at x 385 and then jumps to 475
    auto v = [](double x) { return std::to_string(static_cast<int64_t>(std::trunc(
                               0.00004 * std::pow(x, 5) + std::pow(x, 4) + std::pow(x, 3) + x * x + x + 1)) + 1); };
    EXPECT_EQ(tables[0][1], v(385));
    EXPECT_EQ(tables[0][2], v(475));
    EXPECT_EQ(tables[0].back(), v(599));
}

TEST_F(Curves, GraphTestPrintsNegativesSignedAndBadTextAsZero) {
    auto* g = GameObject::Create("G")->AddComponent<GraphTest>();
    // With the first four coefficients 0 and the fifth unreadable, the curve is -5 at each x.
    // Truncated and raised by 1 that gives -4, so the first and the last row must agree.
    g->szA = g->szB = g->szC = g->szD = "0";
    g->szE = "abc";  // not a number: 0
    g->szF = "-5";
    engine::Log::Clear();
    g->Func();
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1][1], "-4");
    EXPECT_EQ(tables[1].back(), "-4");
}

TEST_F(Curves, GrapthTest2FitsSixPointsAndItsTableFollowsTheCurve) {
    auto* fit = GameObject::Create("F")->AddComponent<GrapthTest2>();
    // y = 2x^3 - x + 7 sampled at six points
    const double xs[] = {1, 2, 3, 5, 8, 13};
    auto y = [](double x) { return 2 * x * x * x - x + 7; };
    // Points are entered as "x,y" text. The curve gives whole numbers at whole x, so the casts
    // lose nothing: x 1 becomes "1,8" and x 13 becomes "13,4388".
    for (int i = 0; i < 6; ++i) fit->szArray[i] = std::to_string(static_cast<int>(xs[i])) + "," + std::to_string(static_cast<int>(y(xs[i])));
    engine::Log::Clear();
    fit->Func();
    // The coefficients are parsed back from their text, so the checks below also cover digits lost
    // in writing them. k[0] belongs to x^5 and k[5] is the constant.
    const double k[] = {ZQLib::ConvertDouble(fit->szA), ZQLib::ConvertDouble(fit->szB), ZQLib::ConvertDouble(fit->szC),
                        ZQLib::ConvertDouble(fit->szD), ZQLib::ConvertDouble(fit->szE), ZQLib::ConvertDouble(fit->szF)};
    for (double x : xs) {
        const double v = k[0] * std::pow(x, 5) + k[1] * std::pow(x, 4) + k[2] * std::pow(x, 3) + k[3] * x * x + k[4] * x + k[5];
        EXPECT_NEAR(v, y(x), 1e-6) << "x " << x;
    }
    // Six points with different x fix one polynomial of degree five or less, so the fit has to
    // find the cubic itself: 2 for x^3, 7 for the constant and nearly 0 for x^5 and x^4.
    EXPECT_NEAR(k[2], 2, 1e-9);
    EXPECT_NEAR(k[5], 7, 1e-9);
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0][0], "> " + fit->szA + " " + fit->szB + " " + fit->szC + " " + fit->szD + " " + fit->szE + " " +
                                fit->szF + " <");
    ASSERT_EQ(tables[0].size(), 600u);
    // x = 20: v + 1 = 16000 - 20 + 7 + 1 (within a hair of the whole number either side)
    const int64_t at20 = std::stoll(tables[0][20]);
    EXPECT_NEAR(static_cast<double>(at20), 15988, 1);
}

TEST_F(Curves, MInverseSolvesSystemsThatNeedARowSwapAndRefusesSingularOnes) {
    // Subtracting the first row from the second leaves 0, 0, 1, so elimination meets a zero as its
    // second pivot and has to bring up the third row.
    const GrapthTest2::Matrix a = {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    const auto inv = GrapthTest2::MInverse(a);
    ASSERT_TRUE(inv);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Multiplying the matrix by its inverse must give the identity, which checks the
            // result without a hand-computed inverse.
            double s = 0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * (*inv)[k][j];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
        }
    // a zero on the diagonal with the usable row above it
    const auto swap = GrapthTest2::MInverse({{0, 1}, {1, 0}});
    ASSERT_TRUE(swap);
    // This matrix is its own inverse. Its entries are just 0 and 1, so exact comparison holds.
    EXPECT_EQ((*swap)[0][1], 1);
    EXPECT_EQ((*swap)[1][0], 1);

    engine::Log::Clear();
    // The second row is twice the first, so no inverse exists.
    EXPECT_FALSE(GrapthTest2::MInverse({{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}));
    EXPECT_TRUE(engine::Log::Contains("singular"));
    // One row of two columns is not square and gets an empty result as well.
    EXPECT_FALSE(GrapthTest2::MInverse({{1, 2}}));
}

TEST_F(Curves, GrapthTest2RefusesTwoPointsOnOneXAndKeepsItsCoefficients) {
    auto* fit = GameObject::Create("F")->AddComponent<GrapthTest2>();
    // The third and fourth points share x 3 but differ in y. Their rows of powers of x are equal,
    // so the system has no solution to find.
    fit->szArray = {"1,1", "2,4", "3,9", "3,10", "5,25", "6,36"};
    engine::Log::Clear();
    fit->Func();
    // The default coefficients must survive the refusal, and no table may be printed from them.
    EXPECT_EQ(fit->szA, "0.00004");
    EXPECT_EQ(fit->szF, "1");
    EXPECT_TRUE(engine::Log::Contains("nothing fitted"));
    EXPECT_TRUE(Tables().empty());
}

// One refused input: the points go into Values, and refusal is a fragment looked for in the result
// text.
struct WorkCase {
    std::vector<engine::Vector2> points;
    const char* refusal;  // nothing when the fit runs
};

TEST_F(Curves, GraphWorkFitsTheQuadraticThroughTwoPoints) {
    auto* w = GameObject::Create("W")->AddComponent<GraphWork>();
    w->Result = engine::Handle<engine::Text>(GameObject::Create("R")->AddComponent<engine::Text>());
    // C is given and not fitted, so two points are enough. A + B = 5 and 4A + 2B = 14 give A = 2
    // and B = 3.
    w->C = 1;
    w->Values = {{1, 6}, {2, 15}};  // y = 2x^2 + 3x + 1
    w->ResultValues = {{3, 0}, {0, 0}};
    w->OnExe();
    EXPECT_NEAR(w->A, 2, 1e-12);
    EXPECT_NEAR(w->B, 3, 1e-12);
    EXPECT_EQ(w->Result->text(), "2x*x + 3x+ 1");
    // The y of each result entry is filled in from its x: 2·9 + 3·3 + 1 = 28, and at x 0 just C
    // remains.
    EXPECT_FLOAT_EQ(w->ResultValues[0].y, 28);
    EXPECT_FLOAT_EQ(w->ResultValues[1].y, 1);
}

TEST_F(Curves, GraphWorkWithThreePointsFitsTheSquaresOfTheFirstTwo) {
    auto* w = GameObject::Create("W")->AddComponent<GraphWork>();
    // Squaring the points gives A + B = 3 and 8A + 4B = 16, so A = 1 and B = 2. Result is left
    // unset here, so the fit has to run without a text to write to.
    w->C = 4;
    // y^2 = x^3 + 2x^2 + 4: (1, sqrt 7), (2, sqrt 20); the third point is not used
    w->Values = {{1, std::sqrt(7.0f)}, {2, std::sqrt(20.0f)}, {100, -3}};
    w->ResultValues = {{3, 0}};
    w->OnExe();
    // The tolerance is wider than for two points because the float square roots do not square back
    // to exactly 7 and 20.
    EXPECT_NEAR(w->A, 1, 1e-5);
    EXPECT_NEAR(w->B, 2, 1e-5);
    EXPECT_NEAR(w->ResultValues[0].y, std::sqrt(27 + 18 + 4), 1e-3);
}

TEST_F(Curves, GraphWorkRefusesWhatWouldDivideByZero) {
    // At x 0 the A and B terms vanish, so that point says nothing about them; two points on one x
    // give equations with the same left side. Neither leaves a single answer.
    const WorkCase cases[] = {
        {{{1, 2}}, "two points"},
        {{{0, 2}, {2, 5}}, "x 0"},
        {{{3, 2}, {0, 5}}, "x 0"},
        {{{2, 2}, {2, 5}}, "same x"},
    };
    for (const auto& c : cases) {
        auto* w = GameObject::Create("W")->AddComponent<GraphWork>();
        w->Result = engine::Handle<engine::Text>(GameObject::Create("R")->AddComponent<engine::Text>());
        w->Values = c.points;
        // The 9 is a marker: a refused fit must leave it in place, as it must leave A at 0.
        w->ResultValues = {{1, 9}};
        w->OnExe();
        EXPECT_NE(w->Result->text().find(c.refusal), std::string::npos) << w->Result->text();
        EXPECT_EQ(w->A, 0);
        EXPECT_EQ(w->ResultValues[0].y, 9);
    }
}

}  // namespace
