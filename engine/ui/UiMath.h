#pragma once
// Component-wise helpers the UI code shares.
#include "engine/Math.h"

namespace engine::uimath {

inline Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 XY(Vector3 v) { return {v.x, v.y}; }
inline float Clamp01(float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); }
inline float SqrMagnitude(Vector2 v) { return v.x * v.x + v.y * v.y; }

// A point of the parent's space in the child's own space: undoes the child's
// position, rotation and scale (a zero scale gives zero on that axis).
inline Vector3 IntoLocal(Vector3 localPosition, Quaternion localRotation, Vector3 localScale, Vector3 p) {
    Vector3 v = localRotation.Inverse() * (p - localPosition);
    auto safe = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    return {safe(v.x, localScale.x), safe(v.y, localScale.y), safe(v.z, localScale.z)};
}

}  // namespace engine::uimath
