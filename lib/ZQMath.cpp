/*
 * Turns directions into angles and back, compares angles, points and colours within a tolerance,
 * packs values into bytes and moves points between screen and UI coordinates. Angles are in
 * degrees, and a yaw runs from +z toward +x. The functions keep no state between calls, so their
 * order is free. Only the screen and mouse conversions consult outside objects, namely the device,
 * the UI root and its canvas.
 */
#include "lib/ZQMath.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQWhole.h"
#include "ui/MainUI.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 Normalised(Vector3 v) {
    float m = v.Magnitude();
    return m > 1e-5f ? v / m : Vector3{};
}

// Adding 360 first covers inputs down to -360: -30 becomes 330. Below that fmod keeps the minus
// sign, so -400 gives -40.
float Wrap360(float a) { return std::fmod(a + 360.0f, 360.0f); }

// The low 8 bits of a real's whole part.
uint8_t LowByte(float v) { return static_cast<uint8_t>(ZQWhole::ToLong(std::trunc(v)) & 0xFF); }

}  // namespace

float ZQMath::GetCycle(float rate) { return std::sin(rate * PI); }

float ZQMath::GetLookYaw(Vector3 source, Vector3 target) { return CalRadian_Yaw(Normalised(target - source)); }

// atan spans only half a turn, so the sign of x picks the half: (1, 0, 0) gives 90 and (-1, 0, 0)
// gives -90, wrapped to 270. A zero vector gives 180.
float ZQMath::CalRadian_Yaw(Vector3 d) {
    float a;
    if (d.x > 0) a = HALF_PI - std::atan(d.z / d.x);
    else if (d.x < 0) a = -HALF_PI - std::atan(d.z / d.x);
    else a = d.z > 0 ? 0.0f : PI;
    float deg = std::fmod(a * Rad2Deg + 360.0f, 360.0f);
    return deg >= 360.0f ? deg - 360.0f : deg;
}

// Returns 1 when the shorter way from a to b raises the angle: from 350 to 10 the gap is 340, so
// the sign flips to 1. Equal angles give -1.
int ZQMath::GetAngleDir(float a, float b) {
    float c = Wrap360(a), d = Wrap360(b);
    if (std::fabs(c - d) <= 180.0f) return c < d ? 1 : -1;
    return c < d ? -1 : 1;
}

// The shorter way round: 350 and 10 differ by 340, so the answer is 20.
float ZQMath::GetAngleDist(float a, float b) {
    float e = std::fabs(Wrap360(a) - Wrap360(b));
    return std::min(e, std::fabs(360.0f - e));
}

bool ZQMath::IsEqual(float a, float b, float eps) { return b - eps <= a && a <= b + eps; }

Vector3 ZQMath::CalYaw(float yaw, Vector3 v) { return Quaternion::AngleAxis(yaw, Vector3::up()) * v; }

// Alpha is not compared.
bool ZQMath::IsEqual(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= 0.001f && std::fabs(a.g - b.g) <= 0.001f && std::fabs(a.b - b.b) <= 0.001f;
}

// Fractions are dropped twice: 90 becomes 90 * 255 / 360 = 63, which ConvertFloatYaw turns back
// into about 88.9.
uint8_t ZQMath::ConvertByteYaw(float yaw) {
    int64_t whole = ZQWhole::ToLong(std::trunc(yaw));
    int64_t wrapped = (whole + 360) % 360;
    return static_cast<uint8_t>((wrapped * 255 / 360) & 0xFF);
}

float ZQMath::ConvertFloatYaw(uint8_t b) { return b * 1.4117647f; }

// Negative heights become 0. A height of 50 gives 127, read back as about 49.8.
uint8_t ZQMath::ConvertByteHeight(float height) { return LowByte((height < 0 ? 0.0f : height) * 2.55f); }

float ZQMath::ConvertFloatHeight(uint8_t b) { return b * 0.39215687f; }

// The first byte holds the whole part, the second the fraction in 255ths: 2.5 gives 2 and 127.
std::array<uint8_t, 2> ZQMath::ConvertByte_Float(float value) {
    float whole = std::trunc(value);
    return {LowByte(whole), LowByte((value - whole) * 255.0f)};
}

float ZQMath::ConvertFloat_Byte(uint8_t b1, uint8_t b2) { return b1 + b2 / 255.0f; }

float ZQMath::AngleDir(Vector3 forward, Vector3 direction, Vector3 up) {
    float s = Vector3::Dot(up, Vector3::Cross(forward, direction));
    return s > 0 ? 1.0f : s < 0 ? -1.0f : 0.0f;
}

// Extends the 0 to 180 of acos to a full turn by the side: from +z, +x is 90 and -x is 270.
float ZQMath::ContAngle(Vector3 forward, Vector3 direction) {
    float lengths = forward.Magnitude() * direction.Magnitude();
    float angle = 0;
    if (lengths >= 1e-15f) {
        float cosv = std::clamp(Vector3::Dot(forward, direction) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosv) * Rad2Deg;
    }
    if (AngleDir(forward, direction, Vector3::up()) == -1.0f) angle = 360.0f - angle;
    if (angle > 359.9999f) angle -= 360.0f;
    return angle;
}

// Counts up, then down: for width 5, 1 to 5 give 0 to 4, and 6 to 9 give 3 to 0.
int ZQMath::GetLoof(int num, int width) {
    if (num > 2 * width) return -1;
    if (num > width) return 2 * width - num - 1;
    if (num >= 1) return num - 1;
    return width - 1;
}

// Columns grow toward the middle and shrink again: H = 3 gives 3, 4, 5, 4 and 3 points. Each extra
// point lowers the column's start by half a step.
std::vector<Vector2> ZQMath::MakeHedron(float sx, float sy, float width, int height, int H) {
    std::vector<Vector2> out;
    for (int i = 0; i <= 2 * H - 2; ++i) {
        int n = i < H ? i : 2 * H - 2 - i;
        for (int k = 0; k < H + n; ++k)
            out.push_back({sx + width * static_cast<float>(i),
                           sy - static_cast<float>((height / 2) * n) + static_cast<float>(k * height)});
    }
    return out;
}

// Alternates around zero: 1, 2, 3, 4, 5 give 0, 1, -1, 2, -2.
int ZQMath::GetCircle(int num) {
    if (num == 0) return 0;
    int half = num / 2;
    return num % 2 == 0 ? half : -half;
}

Vector3 ZQMath::ConvertMousePos(const engine::GameObject& object) {
    return ConvertMousePos(object.transform().localPosition());
}

Vector3 ZQMath::ConvertMousePos(Vector3 p) {
    return {p.x + engine::Device::ScreenWidth() / 2.0f, p.y + engine::Device::ScreenHeight() / 2.0f, 0};
}

Vector3 ZQMath::ConvertByMousePos(Vector3 screenPoint) {
    // the UI surface that holds the UI root, seen through the camera that draws it
    MainUI* ui = MainUI::Instance();
    engine::Canvas* canvas = ui ? ui->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) return {};
    canvas = canvas->rootCanvas();
    // An overlay canvas is drawn without a camera, which null expresses.
    const engine::ICamera* cam =
        canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->GetComponent<engine::RectTransform>(),
                                                                     {screenPoint.x, screenPoint.y}, cam, local);
    return {local.x, local.y, 0};
}

// Squared and without height, so compare it with a squared range.
float ZQMath::VectorDistSQ(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

Vector3 ZQMath::CalPitch(float pitch) { return Quaternion::AngleAxis(pitch, Vector3::right()) * Vector3::forward(); }

Vector3 ZQMath::CalAngle(float yaw, float pitch, Vector3 v) { return Quaternion::Euler(pitch, yaw, 0) * v; }

// Compares whole degrees, so 10.1 and 10.9 are equal.
bool ZQMath::IsEqualAnlge(float a, float b, float eps) {
    float p = std::fmod(std::trunc(a) + 360.0f, 360.0f);
    float q = std::fmod(std::trunc(b) + 360.0f, 360.0f);
    return std::fabs(p - q) <= eps;
}

bool ZQMath::IsEqualEuler(Vector3 a, Vector3 b) {
    return IsEqualAnlge(a.x, b.x, 0.001f) && IsEqualAnlge(a.y, b.y, 0.001f) && IsEqualAnlge(a.z, b.z, 0.001f);
}

bool ZQMath::IsEqual(Vector3 a, Vector3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

bool ZQMath::IsEqual2D(Vector3 a, Vector3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// Keeps the result from going negative for a positive range: -1 in 5 gives 4. Ranges 0 and -1
// return early because % would divide by zero or overflow on the smallest int.
int ZQMath::IntGrid(int value, int range) {
    if (range == 0) return value;
    if (range == -1) return 0;
    return ((value % range) + range) % range;
}

// Normalising removes brightness, so dark and bright red are 0 apart.
float ZQMath::GetDistColor(const Color& a, const Color& b) {
    Vector3 u = Normalised({a.r, a.g, a.b});
    Vector3 v = Normalised({b.r, b.g, b.b});
    return (u - v).Magnitude();
}
