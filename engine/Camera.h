#pragma once
// Cameras with their projection: a camera at its object's position and
// rotation looks along its forward axis (+z), orthographic (a view
// 2 x orthographicSize tall) or perspective (a vertical field of view),
// over its target texture or else the screen (engine/Device). The
// conversions are real even headless, where a camera draws only flat
// sprite boxes into a target texture (Render) and nothing on the screen.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/ui/ICamera.h"

namespace engine {

// Layer bits by the engine's layer names (engine/GameObject.h).
struct LayerMask {
    int value = 0;
    // The bits of the named layers; an unknown name adds nothing (logged).
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    static int GetMask(const std::vector<std::string>& layerNames);
    static int NameToLayer(std::string_view layerName);
    static std::string LayerToName(int layer);
};

class Camera : public Component, public ICamera {
    ENGINE_COMPONENT(Camera, Component)
public:
    // The first enabled camera, in the order they were enabled, on an
    // active object tagged "MainCamera"; nothing when there is none.
    static Camera* main();

    bool orthographic() const { return orthographic_; }
    void orthographic(bool on) { orthographic_ = on; }
    // Half the view's height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float s) { orthographicSize_ = s; }
    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float f) { fieldOfView_ = f; }
    float nearClipPlane() const { return near_; }
    void nearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void farClipPlane(float d) { far_ = d; }
    // Layers drawn: bit n for layer n; every layer by default.
    int cullingMask() const { return cullingMask_; }
    void cullingMask(int mask) { cullingMask_ = mask; }
    Color backgroundColor() const { return background_; }
    void backgroundColor(Color c) { background_ = c; }
    // Where the camera draws: a render texture, or the screen when nothing.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void targetTexture(std::shared_ptr<RenderTexture> rt) { target_ = std::move(rt); }

    // The pixel size of what it draws into, and its width over its height.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Viewport: 0..1 across the view from the bottom left; screen: pixels of
    // the target. z is the distance in front of the camera in world units.
    Vector3 WorldToViewportPoint(Vector3 world) const override;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Draws into the target texture, when there is one: the background
    // colour, then every shown sprite renderer on a culled-in layer as a flat
    // box of its colour, far ones first. This stand-in for a renderer is all
    // headless cameras draw (each frame, before the end-of-frame waits), and
    // enough for a capture to see what lies in front of the camera.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at a distance in front.
    Vector2 HalfExtent(float distance) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    int cullingMask_ = -1;
    Color background_{0.192f, 0.302f, 0.475f, 0};
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
