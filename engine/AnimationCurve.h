#pragma once
// Keyframed curves: cubic Hermite segments between keys with their in and
// out tangents; an infinite tangent holds the earlier key's value (a step).
// Outside the keys the curve holds the first or last value.
#include <limits>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    static constexpr float kStep = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: eases in and out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;

    // Keeps the keys sorted by time; a key at the time of another replaces it.
    int AddKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Time of the last key (0 without keys).
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Tangents of every key set to the slopes of its neighbouring segments.
    void MakeLinear();
    // Every segment holds its first key's value.
    void MakeConstant();

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
