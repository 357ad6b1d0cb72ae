/*
 * Ray casts over a shared list of colliders, which OnEnable joins and OnDisable leaves.
 * Physics::Raycast walks that list, drops shapes by activity and layer, and asks the rest through
 * the virtual Intersect for a world-space point. Boxes and spheres are solved in their object's
 * own space, so one formula serves a moved, turned or scaled object, while mesh triangles are
 * taken to world space. The nearest hit is chosen by world distance between points.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

ENGINE_NO_METHODS(Collider)
ENGINE_NO_METHODS(BoxCollider)
ENGINE_NO_METHODS(SphereCollider)
ENGINE_NO_METHODS(MeshCollider)

namespace {

std::vector<Handle<Collider>>& Enabled() {
    static std::vector<Handle<Collider>> shapes;
    return shapes;
}

// The ray in the object's own space: origin and the image of one world unit
// along the direction, so a parameter t there is t world units here.
void ToLocal(const Transform& t, const Ray& ray, Vector3& o, Vector3& d) {
    // The direction is a difference of two mapped points, so the object's position cancels but its
    // scale stays. With a scale of 2, world (1, 0, 0) becomes (0.5, 0, 0); normalizing it here
    // would break the parameter.
    o = t.InverseTransformPoint(ray.origin);
    d = t.InverseTransformPoint(ray.origin + ray.direction) - o;
}

}  // namespace

bool Collider::Intersect(const Ray&, Vector3&) const { return false; }

void Collider::OnEnable() {
    // A shape already listed is not added again, so a ray tests it once.
    for (auto& h : Enabled())
        if (h.Get() == this) return;
    Enabled().emplace_back(this);
}

void Collider::OnDisable() {
    // Handles whose shape is gone are swept out here too.
    std::erase_if(Enabled(), [this](const Handle<Collider>& h) { return !h.Alive() || h.Get() == this; });
}

Vector3 BoxCollider::ClosestPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = t.InverseTransformPoint(world);
    const Vector3 half = size_ * 0.5f;
    const Vector3 lo = center_ - half, hi = center_ + half;
    // A negative size swaps lo and hi, and std::clamp needs its bounds in order.
    const Vector3 in{std::clamp(local.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
                     std::clamp(local.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y)),
                     std::clamp(local.z, std::min(lo.z, hi.z), std::max(lo.z, hi.z))};
    // Returning the input itself spares an inside point the rounding of a trip through local
    // space.
    if (in == local) return world;
    return t.TransformPoint(in);
}

bool BoxCollider::Intersect(const Ray& ray, Vector3& point) const {
    // slabs in the box's own space, where it is axis-aligned
    const Transform& t = transform();
    Vector3 o, d;
    ToLocal(t, ray, o, d);
    const Vector3 half = size_ * 0.5f;
    const Vector3 lo = center_ - half, hi = center_ + half;
    // Starting enter at 0 makes an origin inside the box its own hit and rejects a box behind,
    // whose leave is negative. From x = 0 along +x, a slab from 2 to 4 gives enter 2 and leave 4.
    float enter = 0, leave = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        const float l = std::min(los[a], his[a]), u = std::max(los[a], his[a]);
        // Parallel to this slab: no division, and the origin alone decides.
        if (std::fabs(ds[a]) < 1e-12f) {
            if (os[a] < l || os[a] > u) return false;
            continue;
        }
        float t0 = (l - os[a]) / ds[a], t1 = (u - os[a]) / ds[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (!std::isfinite(enter)) return false;
    point = t.TransformPoint(o + d * enter);
    return true;
}

bool SphereCollider::Intersect(const Ray& ray, Vector3& point) const {
    const Transform& t = transform();
    Vector3 o, d;
    ToLocal(t, ray, o, d);
    // |o + d s - c|^2 = r^2
    const Vector3 oc = o - center_;
    const float a = Vector3::Dot(d, d), b = 2 * Vector3::Dot(oc, d), c = Vector3::Dot(oc, oc) - radius_ * radius_;
    if (!(a > 0) || !(radius_ >= 0)) return false;
    if (c <= 0) {
        point = ray.origin;
        return true;
    }
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    // The origin is outside here, so both roots share a sign and the smaller is the entry. From x
    // = -3 along +x at a unit ball at 0: a = 1, b = -6, c = 8, disc = 4, s = 2, so x = -1.
    const float s = (-b - std::sqrt(disc)) / (2 * a);
    if (s < 0 || !std::isfinite(s)) return false;
    point = t.TransformPoint(o + d * s);
    return true;
}

bool MeshCollider::Intersect(const Ray& ray, Vector3& point) const {
    if (!mesh_) return false;
    const Transform& t = transform();
    const auto& v = mesh_->vertices;
    const auto& tri = mesh_->triangles;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int ia = tri[i], ib = tri[i + 1], ic = tri[i + 2];
        const int n = static_cast<int>(v.size());
        // A triangle with an index outside the vertices is skipped, not the whole mesh.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        // in the world, so distances need no rescaling
        const Vector3 p0 = t.TransformPoint(v[static_cast<std::size_t>(ia)]);
        const Vector3 e1 = t.TransformPoint(v[static_cast<std::size_t>(ib)]) - p0;
        const Vector3 e2 = t.TransformPoint(v[static_cast<std::size_t>(ic)]) - p0;
        // Möller-Trumbore test: u and w are the hit's weights along e1 and e2, and a det near 0
        // means a parallel ray or a flat triangle.
        const Vector3 p = Vector3::Cross(ray.direction, e2);
        const float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        const Vector3 s = ray.origin - p0;
        const float u = Vector3::Dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float w = Vector3::Dot(ray.direction, q) / det;
        if (w < 0 || u + w > 1) continue;
        const float dist = Vector3::Dot(e2, q) / det;
        if (dist >= 0 && dist < best) best = dist;
    }
    if (!std::isfinite(best)) return false;
    point = ray.origin + ray.direction * best;
    return true;
}

bool Physics::Raycast(Ray ray, RaycastHit& hit, float maxDistance, int layerMask) {
    ray.direction = ray.direction.Normalized();
    if (ray.direction.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    // Looping over a copy keeps the iteration valid if the list changes meanwhile.
    std::vector<Handle<Collider>> shapes = Enabled();
    for (auto& h : shapes) {
        Collider* shape = h.Get();
        if (!shape || !shape->isActiveAndEnabled()) continue;
        const int layer = shape->gameObject()->layer();
        // The range check comes first, since shifting by 32 or more is undefined. The default mask
        // -5 has every bit set but bit 2, so layer 2 is skipped.
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
        Vector3 point;
        if (!shape->Intersect(ray, point)) continue;
        const float dist = Vector3::Distance(ray.origin, point);
        // On equal distances the shape listed earlier stays; hit is written only for a nearer one.
        if (dist > maxDistance || dist >= best) continue;
        best = dist;
        hit = {point, dist, shape};
        found = true;
    }
    return found;
}

}  // namespace engine
