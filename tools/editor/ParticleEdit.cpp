/*
 * Writes the component's factors into the particle systems found under the object, walking the
 * hierarchy afresh on each call. Most of the methods set a value outright, so repeating them
 * changes nothing more, while ParticleSpeedChange multiplies what is already there.
 */
#include "tools/editor/ParticleEdit.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

using engine::MinMaxCurve;
using engine::ParticleSystem;

namespace {
MinMaxCurve Scaled(MinMaxCurve c, float k) {
    c.constantMin *= k;
    c.constantMax *= k;
    c.constant *= k;
    return c;
}
}  // namespace

void ParticleEdit::ModeChange() {
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        ps->main().scalingMode(engine::ParticleSystemScalingMode::Hierarchy);
}

// The scale is set on each system's own transform, so nested systems compound: at factor 2, one
// directly under another ends up 4 times as large.
void ParticleEdit::ParticleScaleChange() {
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        ps->transform().localScale({scaleFactor, scaleFactor, scaleFactor});
}

// Works on the current values, so two calls at factor 2 give 4 times the speed, and a factor of 0
// can't be scaled back.
void ParticleEdit::ParticleSpeedChange() {
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) {
        ps->main().startSpeed(Scaled(ps->main().startSpeed(), scaleFactor));
        ps->velocityOverLifetime().speedModifier(Scaled(ps->velocityOverLifetime().speedModifier(), scaleFactor));
        ps->main().simulationSpeed(ps->main().simulationSpeed() * scaleFactor);
    }
}

// Replaces the speed modifier, including what ParticleSpeedChange made of it.
void ParticleEdit::ParticleRotateSpeed() {
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        ps->velocityOverLifetime().speedModifier(MinMaxCurve(RotateFactor));
}

void ParticleEdit::ParticleSimulSpeed() {
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->main().simulationSpeed(SimulFactor);
}

ENGINE_METHODS(ParticleEdit, ENGINE_METHOD(ParticleEdit, ModeChange), ENGINE_METHOD(ParticleEdit, ParticleScaleChange),
               ENGINE_METHOD(ParticleEdit, ParticleSpeedChange), ENGINE_METHOD(ParticleEdit, ParticleRotateSpeed),
               ENGINE_METHOD(ParticleEdit, ParticleSimulSpeed))
