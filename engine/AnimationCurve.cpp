/*
 * Builds keyframed curves and samples them with cubic Hermite interpolation. Keys enter through
 * AddKey, which keeps their times finite and strictly increasing; MakeLinear divides by the gaps
 * between keys and Evaluate searches by time, so both rest on that order. Tangents are slopes, in
 * value per unit of time.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({Keyframe(t0, v0), Keyframe(t1, v1)});
    c.MakeLinear();
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({Keyframe(t0, v), Keyframe(t1, v)});
}

int AnimationCurve::AddKey(Keyframe k) {
    // -1 tells the caller that nothing was stored; a NaN time would break the ordering the binary
    // searches need.
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) return -1;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), k.time,
                               [](const Keyframe& a, float t) { return a.time < t; });
    if (it != keys_.end() && it->time == k.time) {
        *it = k;
    } else {
        it = keys_.insert(it, k);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::MakeLinear() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            float dt = keys_[i].time - keys_[i - 1].time;
            keys_[i].inTangent = (keys_[i].value - keys_[i - 1].value) / dt;
        }
        if (i + 1 < n) {
            float dt = keys_[i + 1].time - keys_[i].time;
            keys_[i].outTangent = (keys_[i + 1].value - keys_[i].value) / dt;
        }
    }
}

void AnimationCurve::MakeConstant() {
    for (auto& k : keys_) k.inTangent = k.outTangent = kStep;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    // NaN fails both comparisons below, and the search would then yield the end iterator, which
    // must not be dereferenced.
    if (std::isnan(t)) return keys_.front().value;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // the first key after t; keys are strictly increasing in time
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    const float dt = k1.time - k0.time;
    // Slopes become value changes over the segment. For Linear(0, 0, 2, 4) at t = 1 both are 2 * 2
    // = 4, s is 0.5, and the sum is 0.5 + 2 - 0.5 = 2.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // An infinite tangent on either side of the segment makes it a step.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace engine
