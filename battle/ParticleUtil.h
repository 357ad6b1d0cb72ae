#pragma once
#include "engine/Component.h"

// Gives every particle system of an effect, hidden ones included, the
// effect's simulation speed whenever the effect is switched on.
class ParticleUtil : public engine::Component {
    ENGINE_COMPONENT(ParticleUtil, engine::Component)
public:
    float Speed = 1;

    void OnEnable() override;

    // The plain visual effects the battle plays by name ("Particle/<name>").
    static void RegisterTemplates();
};
