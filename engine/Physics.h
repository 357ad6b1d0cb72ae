#pragma once
// 3D shapes and rays: boxes in their object's space (moved, turned and
// scaled with it), the closest point of a box and a ray cast over the boxes
// that are enabled on active objects. No bodies and no contacts: only the
// queries game code makes.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class BoxCollider;

struct RaycastHit {
    Vector3 point;
    float distance = 0;
    BoxCollider* collider = nullptr;
};

class BoxCollider : public Component {
    ENGINE_COMPONENT(BoxCollider, Component)
public:
    Vector3 center() const { return center_; }
    void center(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void size(Vector3 s) { size_ = s; }

    // The point itself when it lies in the box, else the nearest point of it.
    Vector3 ClosestPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

class Physics {
public:
    static constexpr int kDefaultRaycastLayers = -5;  // every layer but "Ignore Raycast"

    // The nearest box the ray meets within the distance, on a layer of the
    // mask; a ray starting inside a box meets it at its origin.
    static bool Raycast(Ray ray, RaycastHit& hit, float maxDistance, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
