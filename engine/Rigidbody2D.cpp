/*
 * Checks what callers set on a physics body and ties its place in the physics world to being
 * enabled. Impulses change the velocity at once, while forces add up in force_ for the physics
 * step.
 */
#include "engine/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Physics2D.h"

namespace engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// a copy starts outside the world with nothing gathered
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      simulated_(o.simulated_),
      bodyType_(o.bodyType_) {}

Rigidbody2D::~Rigidbody2D() {
    // index_ is -1 for a body outside the world, as a fresh copy is.
    if (index_ >= 0) Physics2D::Leave(*this);
}

void Rigidbody2D::mass(float m) {
    // Zero must stay out because AddForce divides by the mass.
    if (!(m > 0) || !std::isfinite(m)) {
        Log::Warning("Rigidbody2D.mass: " + std::to_string(m) + " refused on '" + name() + "'");
        return;
    }
    mass_ = m;
}

void Rigidbody2D::velocity(Vector2 v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody2D.velocity: a value that is not finite refused on '" + name() + "'");
        return;
    }
    velocity_ = v;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::Warning("Rigidbody2D.AddForce: a force that is not finite refused on '" + name() + "'");
        return;
    }
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse of 6 on a mass of 2 adds 3 to the velocity.
        velocity_ = {velocity_.x + force.x / mass_, velocity_.y + force.y / mass_};
    } else {
        force_ = force_ + force;
    }
}

void Rigidbody2D::OnEnable() { Physics2D::Join(*this); }
void Rigidbody2D::OnDisable() { Physics2D::Leave(*this); }

ENGINE_NO_METHODS(Rigidbody2D)

}  // namespace engine
