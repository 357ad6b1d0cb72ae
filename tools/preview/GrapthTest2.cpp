/*
 * Finds the six coefficients of a polynomial by inverting the matrix of powers of the points' x
 * and multiplying the inverse by their y. Func parses szArray, fills mat through SetMat and stores
 * the results as text in szA to szF; if MInverse fails, those texts stay as they were. Func2
 * parses the same texts back and logs the value table, so it can also run alone on coefficients
 * typed in by hand.
 */
#include "tools/preview/GrapthTest2.h"

#include <cmath>
#include <limits>

#include "engine/DebugButtons.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "tools/preview/CurveTable.h"

// Cells outside the matrix are ignored. With COUNT 6, column 0 holds value to the fifth power and
// column 5 holds value to the power 0, which std::pow gives as 1 even for a value of 0, so a point
// at x = 0 still has a usable row.
void GrapthTest2::SetMat(int x, int y, double value) {
    if (x < 0 || y < 0 || x >= COUNT || y >= COUNT) return;
    mat[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = std::pow(value, COUNT - 1 - x);
}

std::optional<GrapthTest2::Matrix> GrapthTest2::MInverse(const Matrix& matrix) {
    const std::size_t n = matrix.size();
    for (const auto& row : matrix)
        if (row.size() != n) {
            engine::Log::Warning("GrapthTest2.MInverse: the matrix is not square; no inverse");
            return std::nullopt;
        }
    Matrix w = matrix;
    Matrix r(n, std::vector<double>(n, 0.0));
    double norm = 0;  // largest row sum, the scale of "zero" below
    for (std::size_t i = 0; i < n; ++i) {
        r[i][i] = 1;
        double sum = 0;
        for (double v : w[i]) sum += std::fabs(v);
        // A NaN or an infinity in the row makes its sum non-finite, so one test covers the whole
        // row; a sum that overflows is refused as well. It has to come before std::max, which
        // would drop a NaN and keep the old norm.
        if (!std::isfinite(sum)) {
            engine::Log::Warning("GrapthTest2.MInverse: the matrix holds a value that is not a number; no inverse");
            return std::nullopt;
        }
        norm = std::max(norm, sum);
    }
    // Scaled by the matrix itself, so that large entries do not make rounding residue look like a
    // pivot. For a 6 x 6 identity matrix the norm is 1 and the limit about 1.3e-15.
    const double tiny = static_cast<double>(n) * std::numeric_limits<double>::epsilon() * norm;
    for (std::size_t k = 0; k < n; ++k) {
        // the largest pivot left in the column keeps the rounding small
        std::size_t p = k;
        for (std::size_t m = k + 1; m < n; ++m)
            if (std::fabs(w[m][k]) > std::fabs(w[p][k])) p = m;
        // Written as a negation so that a NaN pivot is refused too. A matrix of zeros also ends
        // here, since tiny is then 0 and 0 is not greater than 0.
        if (!(std::fabs(w[p][k]) > tiny)) {
            engine::Log::Warning("GrapthTest2.MInverse: the matrix is singular (column " + std::to_string(k) +
                                 " has no pivot); no inverse");
            return std::nullopt;
        }
        // Each row step done on w is repeated on r. Once w has been reduced to the identity, r
        // holds the inverse.
        std::swap(w[k], w[p]);
        std::swap(r[k], r[p]);
        // Copied because the loop overwrites w[k][k] when j reaches k, while the later columns
        // still need the old value. The factor f below is copied for the same reason.
        const double pivot = w[k][k];
        for (std::size_t j = 0; j < n; ++j) {
            w[k][j] /= pivot;
            r[k][j] /= pivot;
        }
        for (std::size_t m = 0; m < n; ++m) {
            if (m == k || w[m][k] == 0) continue;
            const double f = w[m][k];
            for (std::size_t j = 0; j < n; ++j) {
                w[m][j] -= f * w[k][j];
                r[m][j] -= f * r[k][j];
            }
        }
    }
    return r;
}

void GrapthTest2::Func() {
    std::array<double, COUNT> rhs{};
    for (int i = 0; i < COUNT; ++i) {
        const std::string& text = szArray[static_cast<std::size_t>(i)];
        const auto comma = text.find(',');
        // "100,1000" splits into x 100 and y 1000. Without a comma, substr takes the whole text as
        // x and y becomes 0.
        const double x = ZQLib::ConvertDouble(text.substr(0, comma));
        const double y = comma == std::string::npos ? 0.0 : ZQLib::ConvertDouble(text.substr(comma + 1));
        rhs[static_cast<std::size_t>(i)] = y;
        for (int j = 0; j < COUNT; ++j) SetMat(j, i, x);
    }
    const auto inv = MInverse(mat);
    if (!inv) {
        engine::Log::Warning("GrapthTest2: no single curve runs through these points (two share an x?); nothing fitted");
        return;
    }
    // The order follows the matrix columns: row k of the inverse yields the coefficient of x to
    // the power 5 - k, so szA receives that of x⁵ and szF the constant.
    std::array<std::string*, COUNT> out{&szA, &szB, &szC, &szD, &szE, &szF};
    for (std::size_t k = 0; k < COUNT; ++k) {
        double sum = 0;
        for (std::size_t j = 0; j < COUNT; ++j) sum += (*inv)[k][j] * rhs[j];
        *out[k] = engine::ToText(sum);
    }
    // The table is computed from the texts just stored, not from the raw sums.
    Func2();
}

void GrapthTest2::Func2() {
    const std::array<std::string, COUNT> texts{szA, szB, szC, szD, szE, szF};
    std::array<double, COUNT> k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = ZQLib::ConvertDouble(texts[i]);
    std::vector<std::string> lines;
    for (int x = 1; x <= 599; ++x) lines.push_back(curve::WholeText(curve::Poly(k, x) + 1));
    engine::Log::Info(curve::Table(texts, lines));
}

void GrapthTest2::OnGUI() {
    if (engine::DebugButtons::Button({0, 0, 100, 100}, "Click")) Func();
    if (engine::DebugButtons::Button({0, 100, 100, 100}, "Click2")) Func2();
}

ENGINE_METHODS(GrapthTest2, ENGINE_METHOD(GrapthTest2, Func), ENGINE_METHOD(GrapthTest2, Func2))
