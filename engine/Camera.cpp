#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

ENGINE_NO_METHODS(Camera)

// ---------------------------------------------------------------- layers

int LayerMask::NameToLayer(std::string_view layerName) { return LayerNameToLayer(std::string(layerName)); }

std::string LayerMask::LayerToName(int layer) { return engine::LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (auto n : layerNames) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer named '" + std::string(n) + "'");
            continue;
        }
        mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    for (const auto& n : layerNames) mask |= GetMask({std::string_view(n)});
    return mask;
}

// ---------------------------------------------------------------- the enabled cameras

namespace {

std::vector<Handle<Camera>>& Enabled() {
    static std::vector<Handle<Camera>> cams;
    return cams;
}

}  // namespace

Camera* Camera::main() {
    auto& cams = Enabled();
    std::erase_if(cams, [](const Handle<Camera>& h) { return !h.Alive(); });
    for (auto& h : cams) {
        Camera* c = h.Get();
        if (c && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    auto& cams = Enabled();
    for (auto& h : cams)
        if (h.Get() == this) return;
    cams.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Handle<Camera>& h) { return !h.Alive() || h.Get() == this; });
}

// ---------------------------------------------------------------- projection

int Camera::pixelWidth() const { return target_ ? target_->width : Device::ScreenWidth(); }

int Camera::pixelHeight() const { return target_ ? target_->height : Device::ScreenHeight(); }

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtent(float distance) const {
    float halfH = orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    return {halfH * aspect(), halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = t.rotation().Inverse() * (world - t.position());
    Vector2 half = HalfExtent(local.z);
    // a point in the camera's own plane of a perspective view sits mid-view
    auto across = [](float v, float h) { return h != 0 ? 0.5f + v / (2 * h) : 0.5f; };
    return {across(local.x, half.x), across(local.y, half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    Vector2 half = HalfExtent(viewport.z);
    Vector3 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
