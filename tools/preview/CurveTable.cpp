/*
 * Evaluates the curve, turns values into whole-number text and joins lines into a table.
 */
#include "tools/preview/CurveTable.h"

#include <cmath>

#include "engine/Format.h"

namespace curve {

// With k = {0, 0, 0, 1, 0, 2} and x = 3 this gives 9 + 2 = 11.
double Poly(const std::array<double, 6>& k, double x) {
    return k[0] * std::pow(x, 5) + k[1] * std::pow(x, 4) + k[2] * std::pow(x, 3) + k[3] * x * x + k[4] * x + k[5];
}

// -2.7 gives "-2". Converting a double outside the int64 range is undefined, so 1e19 is caught
// before the cast.
std::string WholeText(double v) {
    const double t = std::trunc(v);
    // 2^63 is exact in a double; anything at or past it has no int64
    if (!std::isfinite(t) || t >= 9223372036854775808.0 || t < -9223372036854775808.0) return engine::ToText(v);
    return std::to_string(static_cast<int64_t>(t));
}

std::string Table(const std::array<std::string, 6>& c, const std::vector<std::string>& lines) {
    std::string out = engine::Format("> {0} {1} {2} {3} {4} {5} <\n", c[0], c[1], c[2], c[3], c[4], c[5]);
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace curve
