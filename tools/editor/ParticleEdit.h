#pragma once
#include "engine/Component.h"

// Set on an effect template by the effect editor: the size the effect is
// played at, in place of the size its caller asks for.
class ParticleEdit : public engine::Component {
    ENGINE_COMPONENT(ParticleEdit, engine::Component)
public:
    float scaleFactor = 1;
};
