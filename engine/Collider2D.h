#pragma once
// 2D shapes: axis-aligned boxes with a size and an offset, solid or trigger.
// A shape takes part in the physics step (Physics2D.h) while it is enabled on
// an active object; rotation is ignored, the object's scale sizes the box.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody2D;

namespace detail {
// A shape's place in the physics world; copies start outside it.
struct PhysicsSlot {
    int32_t index = -1;
    uint32_t id = 0;  // new on every join, so a shape back in the world meets everything anew
    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
};
}  // namespace detail

// World-space box, min and max corners.
struct Box2D {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Collider2D : public Component {
    ENGINE_ABSTRACT_COMPONENT(Collider2D, Component)
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool on) { isTrigger_ = on; }
    Vector2 offset() const { return offset_; }
    void offset(Vector2 o) { offset_ = o; }

    // The box in world space as the object stands now.
    Box2D bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The box before the object's scale, centred on the offset.
    virtual Vector2 ShapeSize() const = 0;

private:
    friend class Physics2D;
    bool isTrigger_ = false;
    Vector2 offset_;
    detail::PhysicsSlot slot_;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size() const { return size_; }
    void size(Vector2 s) { size_ = s; }

protected:
    Vector2 ShapeSize() const override { return size_; }

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
