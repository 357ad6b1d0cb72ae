#pragma once
#include "engine/Component.h"

// One wedge of a ring cut into m_Count equal parts.
class CircleValue : public engine::Component {
    ENGINE_COMPONENT(CircleValue, engine::Component)
public:
    int m_Count = 0;
    // Which wedge, from 0.
    int m_Number = 0;

    void OnEnable() override { Make(); }
    void Make();
};
