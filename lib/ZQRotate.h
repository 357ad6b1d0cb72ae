#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Spins its object every physics step.
class ZQRotate : public engine::Component {
    ENGINE_COMPONENT(ZQRotate, engine::Component)
public:
    float m_fSpeed = 10;
    // Degrees per second per unit of speed about x, y and z.
    engine::Vector3 m_vAnlge;

    void FixedUpdate() override;
};
