#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// Spins its object every frame.
class RotateObj : public engine::Component {
    ENGINE_COMPONENT(RotateObj, engine::Component)
public:
    // Degrees per second per unit of speed.
    engine::Vector3 VRotate;
    float Speed = 10;

    void Update() override;
};
