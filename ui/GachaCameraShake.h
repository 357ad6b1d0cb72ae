#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// One short shake of its object a while after each enabling.
class GachaCameraShake : public engine::Component {
    ENGINE_COMPONENT(GachaCameraShake, engine::Component)
public:
    float m_fLifetime = 0.3f;
    // Distance of each shake offset.
    float m_fSize = 10;
    engine::Vector3 m_vShake;
    float m_fStart = 0;
    // Delay between enabling and the shake.
    float Waittime = 3;
    // Where the shake returns to.
    engine::Vector3 m_vStart;

    void OnEnable() override;
    engine::Routine IRun();
    // One step of the shake; false once it is over and the object is back.
    bool UpdateData();
};
