#include "engine/Collider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // a shape always leaves in OnDisable; this covers a tree freed without its hooks
    if (slot_.index >= 0) Physics2D::Leave(*this);
}

Box2D Collider2D::bounds() const {
    // TransformPoint(offset) and lossyScale in one walk up the parents
    Vector3 c{offset_.x, offset_.y, 0};
    Vector3 s{1, 1, 1};
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Vector3 scale = t->localScale();
        const Quaternion q = t->localRotation();
        c = Vector3::Scale(scale, c);
        if (q.x != 0 || q.y != 0 || q.z != 0) c = q * c;  // the identity leaves it as it is
        c += t->localPosition();
        s = Vector3::Scale(scale, s);
    }
    const Vector2 size = ShapeSize();
    const float hx = std::fabs(size.x * s.x) * 0.5f;
    const float hy = std::fabs(size.y * s.y) * 0.5f;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

void Collider2D::OnEnable() { Physics2D::Join(*this); }
void Collider2D::OnDisable() { Physics2D::Leave(*this); }

ENGINE_NO_METHODS(BoxCollider2D)

}  // namespace engine
