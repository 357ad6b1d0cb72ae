/*
 * Prints two value tables of the curve at start and again on each press of the debug button.
 */
#include "tools/preview/GraphTest.h"

#include <array>
#include <cmath>

#include "engine/DebugButtons.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "tools/preview/CurveTable.h"

// The order of truncating and adding matters below zero: -0.5 truncates to 0 and prints 1, while
// adding first would give 0.
void GraphTest::Func() {
    const std::array<std::string, 6> texts{szA, szB, szC, szD, szE, szF};
    std::array<double, 6> k{};
    // The texts are converted on each run, so edited coefficients take effect at the next press.
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = ZQLib::ConvertDouble(texts[i]);
    // truncated first, then plus 1; negatives keep their sign
    auto line = [&k](int x) { return curve::WholeText(std::trunc(curve::Poly(k, x)) + 1); };
    std::vector<std::string> first;
    // Keeps 385 and then 475 to 599, which makes 126 lines.
    for (int x = 385; x <= 599; ++x)
        if (x == 385 || x >= 475) first.push_back(line(x));
    engine::Log::Info(curve::Table(texts, first));
    std::vector<std::string> second;
    for (int x = 1; x <= 599; ++x) second.push_back(line(x));
    engine::Log::Info(curve::Table(texts, second));
}

void GraphTest::Start() { Func(); }

void GraphTest::OnGUI() {
    if (engine::DebugButtons::Button({0, 0, 100, 100}, "Click")) Func();
}

ENGINE_METHODS(GraphTest, ENGINE_METHOD(GraphTest, Func))
