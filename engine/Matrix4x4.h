/*
 * Builds affine transforms column by column: the first three columns hold the images of the scaled
 * unit axes with w = 0, the last holds the position with w = 1. A point multiplied as a column
 * vector is therefore scaled and rotated before it is moved.
 */
#pragma once
// A 4 x 4 matrix of floats, m[row][column], and the 4-vector of its columns.
#include <cmath>

#include "engine/Math.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    Vector4() = default;
    Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
};

struct Matrix4x4 {
    float m[4][4] = {};

    static Matrix4x4 identity() {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
        return r;
    }
    // Scale, then rotate, then move.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Matrix4x4 r;
        // With scale (2, 1, 1), no rotation and position (5, 0, 0), the point (3, 0, 0) goes to 2
        // * 3 + 5 = 11 on x.
        const Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                                 rotation * Vector3{0, 0, scale.z}};
        for (int c = 0; c < 3; ++c) r.SetColumn(c, {axes[c].x, axes[c].y, axes[c].z, 0});
        r.SetColumn(3, {position.x, position.y, position.z, 1});
        return r;
    }
    Vector4 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c], m[3][c]}; }
    void SetColumn(int c, Vector4 v) {
        m[0][c] = v.x;
        m[1][c] = v.y;
        m[2][c] = v.z;
        m[3][c] = v.w;
    }
};

}  // namespace engine
