#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// One twinkling star: after each wait it grows from its base scale toward
// its size, and holds it until the next growth starts again from the base.
class StarObj : public engine::Component {
    ENGINE_COMPONENT(StarObj, engine::Component)
public:
    float Wait = 0;
    float Duration = 0;
    float Size = 0;
    // The scale the star had when it began.
    engine::Vector3 m_vScale{1, 1, 0};

    void Begin(float wait, float duration, float size);
    engine::Routine IRun();
    engine::Routine ILoop(float flife);
};
