/*
 * Computes anchored boxes and keeps them in step with the transform's local positions. A box
 * depends only on the parent's box and the rect's own anchors, size and pivot, so boxes can be
 * computed from the top down without reading positions. Positions are reconciled lazily: reads and
 * edits first call the sync step, which either adopts a local position written from outside or
 * moves the object to follow its anchor point. Edits sync against the old box, change the fields,
 * then push the new box down to the children it affects.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/Device.h"
#include "engine/ui/UiMath.h"

namespace engine {

using uimath::Mul;
using uimath::XY;

ENGINE_NO_METHODS(RectTransform)

Vector3 ICamera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    float w = static_cast<float>(Device::ScreenWidth());
    float h = static_cast<float>(Device::ScreenHeight());
    // A screen dimension of 0 gives 0 instead of a division by zero; z stays the distance.
    return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z};
}

RectTransform* RectTransform::Of(GameObject* g) {
    if (!g) return nullptr;
    if (auto* rt = g->GetComponent<RectTransform>()) return rt;
    return g->AddComponent<RectTransform>();
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>();
    return g;
}

// ---------------------------------------------------------------- boxes

RectTransform::Box RectTransform::BoxIn(const Box& parent) const {
    // In an 800 wide parent, anchors 0.25 to 0.75 and a sizeDelta of 20 give 800 x 0.5 + 20 = 420.
    return {Mul(parent.size, anchorMax_ - anchorMin_) + sizeDelta_, pivot_};
}

RectTransform::Box RectTransform::ParentBox() const {
    GameObject* g = gameObject();
    GameObject* p = g ? g->parent() : nullptr;
    const RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    if (!prt) return {{0, 0}, {0.5f, 0.5f}};
    // Recurses up to the first parent without a rect, so the cost grows with depth; walks that
    // already hold the box pass it down instead.
    return prt->BoxIn(prt->ParentBox());
}

// The local position that anchored position zero stands for. In an 800 wide parent with pivot 0.5,
// both anchors at 0 give -400; an anchored x of 50 then puts the object at -350.
Vector2 RectTransform::Reference(const Box& parent) const {
    // the parent's pivot is its origin, so its box starts at -pivot x size
    Vector2 parentMin = Mul(parent.pivot, parent.size) * -1.0f;
    Vector2 anchorPoint = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Mul(parent.size, anchorPoint);
}

Rect RectTransform::rect() const {
    Box b = BoxIn(ParentBox());
    return {-pivot_.x * b.size.x, -pivot_.y * b.size.y, b.size.x, b.size.y};
}

// ---------------------------------------------------------------- sync

void RectTransform::WriteLocal(Vector2 local) const {
    Transform& t = gameObject()->transform();
    Vector3 lp = t.localPosition();
    t.localPosition({local.x, local.y, lp.z});
    // Recorded so that the next sync does not take this write for a move from outside.
    lastLocal_ = local;
}

void RectTransform::SyncWith(const Box& parent) const {
    if (!gameObject()) return;
    Vector2 local = XY(gameObject()->transform().localPosition());
    Vector2 ref = Reference(parent);
    // The outside move is tested first and wins: if the anchor point changed too, the offset is
    // taken from the new one and the object stays put. With the anchor point at -400, a local x
    // written as -300 reads back as 100.
    if (!(local == lastLocal_)) {
        // someone moved the object through its transform: that is where it is
        anchored_ = local - ref;
        lastLocal_ = local;
        lastRef_ = ref;
    } else if (!(ref == lastRef_)) {
        // Only the anchor point moved, so the offset is kept: from -400 to -500 with offset 50,
        // local x goes from -350 to -450.
        lastRef_ = ref;
        WriteLocal(ref + anchored_);
    }
}

// Collected from the bottom up but applied from the top down, since each step needs the box of the
// rect above. The chain ends at the first object without a rect.
void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        const RectTransform* rt = g->GetComponent<RectTransform>();
        if (!rt) break;
        chain.push_back(rt);
    }
    Box box{{0, 0}, {0.5f, 0.5f}};
    if (!chain.empty()) box = chain.back()->ParentBox();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->SyncWith(box);
        box = (*it)->BoxIn(box);
    }
}

Vector2 RectTransform::anchoredPosition() const {
    SyncWith(ParentBox());
    return anchored_;
}

void RectTransform::anchoredPosition(Vector2 v) {
    // Brings lastRef_ up to date for the line that places the object; a pending outside move is
    // then overwritten by v.
    SyncWith(ParentBox());
    anchored_ = v;
    WriteLocal(lastRef_ + v);
}

// Changes this rect's box: the object keeps its anchored position, and the
// children that hang on the box follow it.
template <class F>
void RectTransform::Edit(F mutate) {
    Box parent = ParentBox();
    SyncWith(parent);
    // The children are synced against the old box before the change, so that a direct move still
    // pending is measured from the anchor point it was made under.
    Box before = BoxIn(parent);
    GameObject* g = gameObject();
    if (g)
        for (auto& ch : g->children())
            if (auto* rt = ch->GetComponent<RectTransform>()) rt->SyncWith(before);
    mutate();
    SyncWith(parent);
    Box after = BoxIn(parent);
    // Box equality includes the pivot, so a pivot change at equal size also reaches the children,
    // whose anchor points are measured from it.
    if (!(before == after)) Propagate(before, after);
}

void RectTransform::Propagate(const Box& before, const Box& after) const {
    GameObject* g = gameObject();
    if (!g) return;
    for (auto& ch : g->children()) {
        const RectTransform* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->SyncWith(after);
        Box kidBefore = rt->BoxIn(before);
        Box kidAfter = rt->BoxIn(after);
        // Goes deeper only where the child's own box changed. A child with closed anchors keeps
        // its size, so it moves and its descendants need no update.
        if (!(kidBefore == kidAfter)) rt->Propagate(kidBefore, kidAfter);
    }
}

void RectTransform::sizeDelta(Vector2 v) {
    if (!(v == sizeDelta_)) Edit([&] { sizeDelta_ = v; });
}
void RectTransform::anchorMin(Vector2 v) {
    if (!(v == anchorMin_)) Edit([&] { anchorMin_ = v; });
}
void RectTransform::anchorMax(Vector2 v) {
    if (!(v == anchorMax_)) Edit([&] { anchorMax_ = v; });
}
void RectTransform::pivot(Vector2 v) {
    if (!(v == pivot_)) Edit([&] { pivot_ = v; });
}

void RectTransform::FillParent() {
    // One edit for all three fields, so the children see a single change. Edit keeps the anchored
    // position, which is why it is zeroed separately afterwards.
    Edit([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {0, 0};
    });
    anchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    // The world points depend on the transforms of the parents too, so stale positions above must
    // be settled first.
    SyncChain();
    Rect r = rect();
    const Transform& t = gameObject()->transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

// ---------------------------------------------------------------- utility

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const ICamera* cam, Vector2& localPoint) {
    localPoint = {0, 0};
    if (!rect || !rect->gameObject()) return false;
    rect->SyncChain();
    const Transform& t = rect->gameObject()->transform();
    Vector3 origin = t.position();
    Vector3 normal = t.rotation() * Vector3::forward();
    Vector3 world;
    if (!cam) {
        // screen space: the ray runs along z through the screen point
        if (std::fabs(normal.z) < 1e-6f) return false;
        // Solves the plane equation for z; when normal.x and normal.y are 0 this is just origin.z.
        float z = origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
        world = {screenPoint.x, screenPoint.y, z};
    } else {
        Vector3 a = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1});
        Vector3 b = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 2});
        Vector3 dir = b - a;
        float denom = Vector3::Dot(dir, normal);
        if (std::fabs(denom) < 1e-9f) return false;
        // Two points at distances 1 and 2 define the ray, and k counts steps of dir from the
        // first. A plane squarely facing the camera at distance 5 gives k = 4.
        float k = Vector3::Dot(origin - a, normal) / denom;
        world = a + dir * k;
    }
    localPoint = XY(t.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const ICamera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    // The point is already relative to the pivot, as rect() is. For width 200 and pivot 0.5, x =
    // -100 is inside and x = 100 is not.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICamera* cam, Vector3 world) {
    if (!cam) return XY(world);
    return XY(cam->WorldToScreenPoint(world));
}

}  // namespace engine
