#pragma once
// 3D shapes and rays: boxes, spheres and meshes in their object's space
// (moved, turned and scaled with it), the closest point of a box and a ray
// cast over the shapes that are enabled on active objects. No bodies and no
// contacts: only the queries game code makes.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Collider;

struct RaycastHit {
    Vector3 point;
    float distance = 0;
    Collider* collider = nullptr;
};

// A shape rays can meet.
class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)
public:
    // Where the ray (unit direction, world space) first meets the shape, in
    // world space; a ray starting inside a solid shape meets it at its origin.
    virtual bool Intersect(const Ray& ray, Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    Vector3 center() const { return center_; }
    void center(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void size(Vector3 s) { size_ = s; }

    // The point itself when it lies in the box, else the nearest point of it.
    Vector3 ClosestPoint(Vector3 world) const;

    bool Intersect(const Ray& ray, Vector3& point) const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

// A ball in its object's space; a scaled object gives an ellipsoid.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
public:
    Vector3 center() const { return center_; }
    void center(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void radius(float r) { radius_ = r; }

    bool Intersect(const Ray& ray, Vector3& point) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// The triangles of a mesh as a shape (both faces meet a ray; no inside).
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<const Mesh> m) { mesh_ = std::move(m); }

    bool Intersect(const Ray& ray, Vector3& point) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
};

class Physics {
public:
    static constexpr int kDefaultRaycastLayers = -5;  // every layer but "Ignore Raycast"

    // The nearest shape the ray meets within the distance, on a layer of the
    // mask; a ray starting inside a box or a ball meets it at its origin.
    static bool Raycast(Ray ray, RaycastHit& hit, float maxDistance, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
