/*
 * Provides the value types for positions, rotations and colours that the engine passes around by
 * copy. Rotations are quaternions built from an axis, Euler angles or a view direction, combined
 * by multiplication and applied to vectors. The rotation code expects unit quaternions and does
 * not renormalize products, so the rounding of long chains adds up.
 */
#pragma once
// Small vector, rotation and colour types of the engine (y up, left-handed:
// yaw turns from +z toward +x).
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

struct Vector2 {
    float x = 0, y = 0;
    Vector2() = default;
    Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    // Compares exactly, without a tolerance, so results that differ only by rounding are unequal.
    bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Lengths up to 1e-5 give the zero vector instead of a division by almost nothing;
    // LookRotation relies on this to detect unusable directions. (3, 0, 4) has length 5 and gives
    // (0.6, 0, 0.8).
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments flips the sign. Here right x up = forward and up
    // x forward = right.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is not clamped, so 1.5 goes past b by half the distance.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 zero() { return {}; }
    static Vector3 one() { return {1, 1, 1}; }
    static Vector3 up() { return {0, 1, 0}; }
    static Vector3 forward() { return {0, 0, 1}; }
    static Vector3 right() { return {1, 0, 0}; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    Quaternion() = default;
    Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static Quaternion identity() { return {}; }

    // The right operand acts first: (a * b) * v equals a * (b * v). Euler depends on this for its
    // order.
    Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = q v q^-1
        Vector3 u{x, y, z};
        // A shorter form of the product above, valid only for a unit quaternion. For 90 degrees
        // about y, (0, 0.707, 0, 0.707), and v = (0, 0, 1): t = (1.414, 0, 0), t * w = (1, 0, 0),
        // u x t = (0, 0, -1), and the sum is (1, 0, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the vector part is the inverse only at unit length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation by z, then x, then y (degrees).
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const {
        float sinx = 2.0f * (w * x - y * z);
        // Rounding can push the value slightly beyond 1, where asin would return NaN.
        sinx = std::clamp(sinx, -1.0f, 1.0f);
        float ex, ey, ez;
        // Near straight up or down, yaw and roll turn about the same axis and only their
        // combination can be recovered. Euler(90, 30, 10) therefore reads back as about (90, 20,
        // 0), which is the same rotation.
        if (std::fabs(sinx) > 0.99999f) {
            ex = std::copysign(90.0f, sinx);
            // gimbal lock: fold the roll into the yaw
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
            ez = 0;
        } else {
            ex = std::asin(sinx) * kRad2Deg;
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
        }
        auto wrap = [](float a) {
            // fmod keeps the sign, so -90 needs the added 360 to become 270. A tiny negative angle
            // can round to exactly 360 there, which the last test turns into 0.
            a = std::fmod(a, 360.0f);
            if (a < 0) a += 360.0f;
            if (a >= 360.0f) a -= 360.0f;
            return a;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0}) {
        Vector3 f = forward.Normalized();
        // A forward without length has no direction, so the result is no rotation.
        if (f.SqrMagnitude() < 1e-10f) return {};
        Vector3 r = Vector3::Cross(up, f).Normalized();
        // With the default up, a vertical forward leaves the cross product empty; the x axis then
        // serves as right.
        if (r.SqrMagnitude() < 1e-10f) r = {1, 0, 0};
        Vector3 u = Vector3::Cross(f, r);
        // rotation matrix columns r, u, f -> quaternion
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float tr = m00 + m11 + m22;
        Quaternion q;
        // Each branch divides by four times the component it computes from the root, so a large
        // one is chosen to keep s away from 0. For forward (0, 0, -1) the diagonal is -1, 1, -1
        // and the trace -1; the m11 branch gives s = 4 and (0, 1, 0, 0), a half turn about y.
        if (tr > 0) {
            float s = std::sqrt(tr + 1.0f) * 2;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q;
    }
};

// The default is opaque black, as alpha starts at 1; clear() differs from it only in alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    Color() = default;
    Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
