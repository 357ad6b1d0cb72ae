#pragma once
// The 2D physics world: one engine system run at every fixed step (0.02 s of
// scaled time) after the FixedUpdate hooks. Each step moves the bodies, then
// finds the overlaps that began since the last step and calls
// OnTriggerEnter2D on both objects after the step. Two shapes meet when
// their boxes overlap with some area and at least one is a trigger; shapes
// of one object never meet, and every layer meets every layer. Overlaps are
// found by sort and sweep along x, keeping the order between steps, so a
// step costs about the live shapes and the pairs that are close, not every
// pair.
#include <cstdint>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Rigidbody2D.h"

namespace engine {

class Physics2D {
public:
    // World units per second squared, scaled by each body's gravity scale.
    static Vector2 gravity() { return {0.0f, -9.81f}; }
    // Sliding on a box slows a body by friction x its weight.
    static constexpr float kFriction = 0.4f;

    // One fixed step (the engine system; benchmarks call it directly).
    static void Step();

    // Live shapes and bodies, and the overlapping pairs after the last step.
    static int ShapeCount();
    static int BodyCount();
    static int ContactCount();
    static bool InWorld(const Collider2D& c) { return c.slot_.index >= 0; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Join(Collider2D& c);
    static void Leave(Collider2D& c);
    static void Join(Rigidbody2D& b);
    static void Leave(Rigidbody2D& b);
    static void Compact();
    static void MoveBodies(float dt);
    static void FindContacts();
    static void Deliver();
};

}  // namespace engine
