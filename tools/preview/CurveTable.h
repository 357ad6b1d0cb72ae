#pragma once
// What the balance-curve tools share: the polynomial, the whole-number text
// of a value and the printed table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace curve {

// a·x^5 + b·x^4 + c·x^3 + d·x^2 + e·x + f, coefficients from x^5 down.
double Poly(const std::array<double, 6>& k, double x);

// The value truncated toward zero, in signed decimal; a value no 64-bit
// whole number holds (too large, not a number) keeps its real text.
std::string WholeText(double v);

// The header "> a b c d e f <" over one line per value, as one log entry.
std::string Table(const std::array<std::string, 6>& coefficients, const std::vector<std::string>& lines);

}  // namespace curve
