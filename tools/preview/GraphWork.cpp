/*
 * Fits the two free coefficients of a curve through the first two entries of Values, with C taken
 * as given. OnExe checks the input before it changes anything, so a refusal leaves A, B and
 * ResultValues as they were and only reports through Refuse. Otherwise it writes the formula to
 * the Result text and fills in the y of each ResultValues entry, whose x must already be set.
 * Entries of Values past the second only select the cubic form; their coordinates are not read.
 */
#include "tools/preview/GraphWork.h"

#include <cmath>
#include <string>

#include "engine/Format.h"
#include "engine/Log.h"

namespace {

void Refuse(GraphWork& w, const std::string& why) {
    const std::string msg = "GraphWork: " + why + "; nothing fitted";
    engine::Log::Warning(msg);
    if (auto* t = w.Result.Get()) t->text(msg);
}

}  // namespace

void GraphWork::OnExe() {
    if (Values.size() < 2) {
        Refuse(*this, "it needs two points, it has " + std::to_string(Values.size()));
        return;
    }
    const double x1 = Values[0].x, y1 = Values[0].y, x2 = Values[1].x, y2 = Values[1].y;
    if (x1 == 0 || x2 == 0) {
        Refuse(*this, "a point with x 0 divides by zero");
        return;
    }
    if (x1 == x2) {
        Refuse(*this, "two points with the same x give no curve");
        return;
    }
    const double c = C;
    if (Values.size() == 2) {
        // Dividing a point's equation by x² leaves A + B/x = (y - c)/x², so subtracting the two
        // points removes A. With c = 1, the points (100, 1000) and (500, 100000) give B = -37.512
        // and A = 0.47502.
        B = ((y2 - c) / (x2 * x2) - (y1 - c) / (x1 * x1)) / (1 / x2 - 1 / x1);
        A = (y1 - B * x1 - c) / (x1 * x1);
        if (auto* t = Result.Get()) t->text(engine::Format("{0}x*x + {1}x+ {2}", A, B, c));
        for (auto& p : ResultValues) {
            const double x = p.x;
            p.y = static_cast<float>(c + B * x + A * x * x);
        }
        return;
    }
    // the y values squared
    const double q1 = y1 * y1, q2 = y2 * y2;
    // The same elimination after dividing by x³, which again leaves A + B/x on one side.
    B = ((q2 - c) / (x2 * x2 * x2) - (q1 - c) / (x1 * x1 * x1)) / (1 / x2 - 1 / x1);
    A = (q1 - B * x1 * x1 - c) / (x1 * x1 * x1);
    if (auto* t = Result.Get()) t->text(engine::Format("y*y = {0}x*x*x + {1}x*x + {2}", A, B, c));
    for (auto& p : ResultValues) {
        const double x = p.x;
        const double q = c + B * x * x + A * x * x * x;
        // no real y where the square would be negative
        p.y = q >= 0 ? static_cast<float>(std::sqrt(q)) : std::nanf("");
    }
}

ENGINE_METHODS(GraphWork, ENGINE_METHOD(GraphWork, OnExe), ENGINE_METHOD(GraphWork, CalResult))
