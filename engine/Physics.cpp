#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

ENGINE_NO_METHODS(BoxCollider)

namespace {

std::vector<Handle<BoxCollider>>& Enabled() {
    static std::vector<Handle<BoxCollider>> boxes;
    return boxes;
}

}  // namespace

void BoxCollider::OnEnable() {
    for (auto& h : Enabled())
        if (h.Get() == this) return;
    Enabled().emplace_back(this);
}

void BoxCollider::OnDisable() {
    std::erase_if(Enabled(), [this](const Handle<BoxCollider>& h) { return !h.Alive() || h.Get() == this; });
}

Vector3 BoxCollider::ClosestPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = t.InverseTransformPoint(world);
    const Vector3 half = size_ * 0.5f;
    const Vector3 lo = center_ - half, hi = center_ + half;
    const Vector3 in{std::clamp(local.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
                     std::clamp(local.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y)),
                     std::clamp(local.z, std::min(lo.z, hi.z), std::max(lo.z, hi.z))};
    if (in == local) return world;
    return t.TransformPoint(in);
}

bool Physics::Raycast(Ray ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    std::vector<Handle<BoxCollider>> boxes = Enabled();
    for (auto& h : boxes) {
        BoxCollider* box = h.Get();
        if (!box || !box->isActiveAndEnabled()) continue;
        const int layer = box->gameObject()->layer();
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
        // slabs in the box's own space, where it is axis-aligned
        const Transform& t = box->transform();
        const Vector3 o = t.InverseTransformPoint(ray.origin);
        const Vector3 d = t.InverseTransformPoint(ray.origin + dir) - o;
        const Vector3 half = box->size() * 0.5f;
        const Vector3 lo = box->center() - half, hi = box->center() + half;
        float enter = 0, leave = std::numeric_limits<float>::infinity();
        bool miss = false;
        const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
        const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
        for (int a = 0; a < 3 && !miss; ++a) {
            const float l = std::min(los[a], his[a]), u = std::max(los[a], his[a]);
            if (std::fabs(ds[a]) < 1e-12f) {
                if (os[a] < l || os[a] > u) miss = true;
                continue;
            }
            float t0 = (l - os[a]) / ds[a], t1 = (u - os[a]) / ds[a];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) miss = true;
        }
        if (miss || !std::isfinite(enter)) continue;
        // enter is in the box's units; measure the hit in the world
        const Vector3 point = t.TransformPoint(o + d * enter);
        const float dist = Vector3::Distance(ray.origin, point);
        if (dist > maxDistance || dist >= best) continue;
        best = dist;
        hit = {point, dist, box};
        found = true;
    }
    return found;
}

}  // namespace engine
