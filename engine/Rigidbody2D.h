#pragma once
// A 2D physics body, moved by the physics step (Physics2D.h) at the fixed
// step while it is enabled on an active object. A dynamic body falls under
// gravity and stops on solid static boxes only (bodies pass through each
// other); a kinematic one moves by its velocity alone; a static one stays.
// The body moves its own object: under a parent it changes the local offset,
// so it rides along as the parent moves.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D, Component)
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    // World units per second.
    Vector2 velocity() const { return velocity_; }
    void velocity(Vector2 v);  // a value that is not finite is refused (logged)
    // Degrees per second; kept, never applied (shapes do not turn).
    float angularVelocity() const { return angularVelocity_; }
    void angularVelocity(float w) { angularVelocity_ = w; }
    float gravityScale() const { return gravityScale_; }
    void gravityScale(float s) { gravityScale_ = s; }
    // Above zero; anything else is refused (logged).
    float mass() const { return mass_; }
    void mass(float m);
    // Off: the body keeps its place and velocity until it simulates again.
    bool simulated() const { return simulated_; }
    void simulated(bool on) { simulated_ = on; }
    RigidbodyType2D bodyType() const { return bodyType_; }
    void bodyType(RigidbodyType2D t) { bodyType_ = t; }

    // An impulse changes the velocity at once by force / mass; a force acts
    // over the next step. Only dynamic bodies take either; a force that is
    // not finite is refused (logged).
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool simulated_ = true;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vector2 force_;  // gathered until the next step
    int32_t index_ = -1;
};

}  // namespace engine
