#pragma once
#include "engine/Component.h"

// Set on an effect template by the effect editor: the size the effect is
// played at, in place of the size its caller asks for, and the adjusters
// the editor runs over every particle system under the object.
class ParticleEdit : public engine::Component {
    ENGINE_COMPONENT(ParticleEdit, engine::Component)
public:
    float scaleFactor = 1;
    float RotateFactor = 1;
    float SimulFactor = 1;

    // Systems take their size from the whole hierarchy.
    void ModeChange();
    void ParticleScaleChange();
    // Start speed, the velocity's speed modifier and the simulation speed
    // times scaleFactor.
    void ParticleSpeedChange();
    void ParticleRotateSpeed();
    void ParticleSimulSpeed();
};
