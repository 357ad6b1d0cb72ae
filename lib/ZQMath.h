#pragma once
// Small numeric helpers for yaws (degrees in the horizontal plane, 0 = +z,
// 90 = +x), curves, tolerant comparisons, packed bytes and grid layouts.
// Everything is single precision, as the game computes it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class ZQMath {
public:
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;

    // ---- with callers ----
    static float GetCycle(float rate);
    static float GetLookYaw(engine::Vector3 source, engine::Vector3 target);
    static float CalRadian_Yaw(engine::Vector3 direction);
    static int GetAngleDir(float a, float b);
    static float GetAngleDist(float a, float b);
    static bool IsEqual(float a, float b, float eps);
    static engine::Vector3 CalYaw(float yaw, engine::Vector3 vector);
    static bool IsEqual(const engine::Color& a, const engine::Color& b);

    // ---- without a caller ----
    static uint8_t ConvertByteYaw(float yaw);
    static float ConvertFloatYaw(uint8_t b);
    static uint8_t ConvertByteHeight(float height);
    static float ConvertFloatHeight(uint8_t b);
    static std::array<uint8_t, 2> ConvertByte_Float(float value);
    static float ConvertFloat_Byte(uint8_t b1, uint8_t b2);
    static float ContAngle(engine::Vector3 forward, engine::Vector3 direction);
    static float AngleDir(engine::Vector3 forward, engine::Vector3 direction, engine::Vector3 up);
    static int GetLoof(int num, int width);
    static std::vector<engine::Vector2> MakeHedron(float sx, float sy, float width, int height, int H);
    static int GetCircle(int num);
    static engine::Vector3 ConvertMousePos(const engine::GameObject& object);
    static engine::Vector3 ConvertMousePos(engine::Vector3 point);
    // A screen point on the UI surface above the UI root, in that surface's
    // own units; zero without one.
    static engine::Vector3 ConvertByMousePos(engine::Vector3 screenPoint);
    static float VectorDistSQ(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector3 CalPitch(float pitch);
    static engine::Vector3 CalAngle(float yaw, float pitch, engine::Vector3 vector);
    static bool IsEqualAnlge(float a, float b, float eps);
    static bool IsEqualEuler(engine::Vector3 a, engine::Vector3 b);
    static bool IsEqual(engine::Vector3 a, engine::Vector3 b, float eps);
    static bool IsEqualDist(engine::Vector3 a, engine::Vector3 b, float d) { return IsEqual(a, b, d); }
    static bool IsEqual2D(engine::Vector3 a, engine::Vector3 b, float eps);
    static int IntGrid(int value, int range);
    static float GetDistColor(const engine::Color& a, const engine::Color& b);
};
