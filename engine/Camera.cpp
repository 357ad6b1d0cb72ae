/*
 * Tracks the enabled cameras, converts points between world, viewport and screen space, and paints
 * sprite boxes into render textures. OnEnable and OnDisable maintain one shared list of handles,
 * which main() searches and RenderAll walks in the render phase. The world conversions rest on
 * HalfExtent, the half size of the view at a given distance, so both directions agree on scale.
 * Render places its boxes with the same forward conversion, then blends them from far to near.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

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
        // The shift is unsigned so that layer 31 can set the top bit; layers 0 and 5 together give
        // 1 | 32 = 33.
        mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    // Each name goes through the other overload on its own, so an unknown one is logged and
    // skipped there too.
    for (const auto& n : layerNames) mask |= GetMask({std::string_view(n)});
    return mask;
}

// ---------------------------------------------------------------- the enabled cameras

namespace {

// A function-local static exists from its first use, whatever the initialisation order. Entries
// stay in enabling order, which main() relies on.
std::vector<Handle<Camera>>& Enabled() {
    static std::vector<Handle<Camera>> cams;
    return cams;
}

}  // namespace

Camera* Camera::main() {
    auto& cams = Enabled();
    // Drops handles of dead cameras without disturbing the order of the rest.
    std::erase_if(cams, [](const Handle<Camera>& h) { return !h.Alive(); });
    for (auto& h : cams) {
        Camera* c = h.Get();
        // isActiveAndEnabled() is false without an owner, so it must come before gameObject() is
        // dereferenced.
        if (c && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

namespace {

void RenderAll() {
    // most frames no camera draws into a texture: no copy for them
    const auto& enabled = Enabled();
    if (std::none_of(enabled.begin(), enabled.end(), [](const Handle<Camera>& h) {
            const Camera* c = h.Get();
            return c && c->targetTexture();
        }))
        return;
    // a draw may enable or disable cameras
    std::vector<Handle<Camera>> cams = enabled;
    // Handles are resolved and state is tested again right before each draw, because an earlier
    // draw in this loop may have changed either.
    for (auto& h : cams)
        if (Camera* c = h.Get(); c && c->isActiveAndEnabled() && c->targetTexture()) c->Render();
}

}  // namespace

void Camera::OnEnable() {
    // The static's initialiser runs once, so RenderAll is registered by the first camera enabled
    // and not again by later ones.
    static const bool hooked = [] {
        Runtime::AddSystem(Phase::Render, &RenderAll);
        return true;
    }();
    (void)hooked;
    auto& cams = Enabled();
    // A camera already listed keeps its place; a second entry would make RenderAll draw it twice.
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

// A target without height gives 1 instead of a division by zero.
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// An orthographic view ignores the distance. A perspective one grows with it: 60 degrees at
// distance 10 gives a half height of 10 * tan(30°), about 5.77, and distance 0 gives 0.
Vector2 Camera::HalfExtent(float distance) const {
    float halfH = orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    return {halfH * aspect(), halfH};
}

// The offset from the camera is turned into camera axes, then scaled so the view spans 0..1. With
// an orthographic size of 5 and aspect 2 the half extent is (10, 5), so a point 5 to the right
// lands at x = 0.5 + 5 / 20 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = t.rotation().Inverse() * (world - t.position());
    Vector2 half = HalfExtent(local.z);
    // a point in the camera's own plane of a perspective view sits mid-view
    auto across = [](float v, float h) { return h != 0 ? 0.5f + v / (2 * h) : 0.5f; };
    return {across(local.x, half.x), across(local.y, half.y), local.z};
}

// Reverses WorldToViewportPoint. In perspective, z = 0 has no extent, so every x and y gives the
// camera's own position.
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

// Takes the same pixel at two depths one unit apart; their difference is the direction. It is
// parallel for all pixels of an orthographic view and fans out in perspective.
Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 a = ScreenToWorldPoint({screen.x, screen.y, near_});
    const Vector3 b = ScreenToWorldPoint({screen.x, screen.y, near_ + 1});
    return {a, (b - a).Normalized()};
}

// ---------------------------------------------------------------- drawing

void Camera::Render() {
    RenderTexture* rt = target_.get();
    if (!rt || !rt->Create()) return;
    rt->Clear(background_);
    // Pixel ranges are half open: x0 and y0 are drawn, x1 and y1 are not.
    struct Box {
        float depth;
        int x0, y0, x1, y1;
        Color colour;
    };
    std::vector<Box> boxes;
    const float w = static_cast<float>(rt->width), h = static_cast<float>(rt->height);
    for (SpriteRenderer* sr : SpriteRenderer::Shown()) {
        const int layer = sr->gameObject()->layer();
        // The range test must precede the shift, since shifting by a negative count or by 32 and
        // more is undefined.
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(cullingMask_) >> layer) & 1u) == 0) continue;
        const Bounds b = sr->bounds();
        // Both corners use the depth of the bounds' centre, and lo's depth alone decides clipping
        // and draw order.
        const Vector3 lo = WorldToViewportPoint({b.min().x, b.min().y, b.center.z});
        const Vector3 hi = WorldToViewportPoint({b.max().x, b.max().y, b.center.z});
        if (lo.z < near_ || lo.z > far_) continue;
        // a pixel is covered when its centre lies in the box
        auto first = [](float v, float side) { return static_cast<int>(std::ceil(std::clamp(v * side - 0.5f, -1.0f, side))); };
        // A box from 2.3 to 5.7 pixels gives ceil(1.8) = 2 and ceil(5.2) = 6, so pixels 2 to 5 are
        // filled. min and max are needed because a turned camera can swap the corners.
        const int x0 = first(std::min(lo.x, hi.x), w), x1 = first(std::max(lo.x, hi.x), w);
        const int y0 = first(std::min(lo.y, hi.y), h), y1 = first(std::max(lo.y, hi.y), h);
        Color c = sr->color();
        if (auto m = sr->sharedMaterial(); m && m->HasProperty("_Color")) {
            const Color t = m->color();
            c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
        }
        boxes.push_back({lo.z, x0, y0, x1, y1, c});
    }
    // Stable, so boxes at equal depth keep the order in which Shown() gave them.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.depth > b.depth; });
    for (const Box& box : boxes) {
        const float a = std::clamp(box.colour.a, 0.0f, 1.0f);
        // Ranges may start at -1, so they are trimmed to the texture here.
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, rt->height); ++y)
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, rt->width); ++x) {
                // Blends over what is already there: alpha 0.5 on a pixel of alpha 0.5 leaves 0.5
                // + 0.5 * 0.5 = 0.75.
                const Color d = rt->GetPixel(x, y);
                rt->SetPixel(x, y, {box.colour.r * a + d.r * (1 - a), box.colour.g * a + d.g * (1 - a),
                                    box.colour.b * a + d.b * (1 - a), a + d.a * (1 - a)});
            }
    }
}

}  // namespace engine
