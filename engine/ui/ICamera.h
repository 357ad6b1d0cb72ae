#pragma once
// What the UI asks of a camera: the projection between world and screen.
// Cameras proper live elsewhere and implement this; without one the UI works
// in screen space, where a world unit is a screen pixel.
#include "engine/Math.h"

namespace engine {

class ICamera {
public:
    virtual ~ICamera() = default;
    // Screen pixels (origin bottom left); z is the distance in front.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    // The inverse: the world point at the screen point and distance z.
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
    // 0..1 across the view; by default the screen point over the screen size,
    // a camera with a target of its own answers for that target.
    virtual Vector3 WorldToViewportPoint(Vector3 world) const;
};

// Screen space itself: world x, y are screen pixels, z the distance.
class ScreenCamera : public ICamera {
public:
    Vector3 WorldToScreenPoint(Vector3 world) const override { return world; }
    Vector3 ScreenToWorldPoint(Vector3 screen) const override { return screen; }
};

}  // namespace engine
