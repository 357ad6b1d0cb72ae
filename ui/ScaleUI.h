#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// Shrinks or grows an element from vMax toward vMin once per enabling.
class ScaleUI : public engine::Component {
    ENGINE_COMPONENT(ScaleUI, engine::Component)
public:
    float Duration = 1;
    engine::Vector2 vMax;
    engine::Vector2 vMin;

    void OnEnable() override;
    engine::Routine IRun();
};
