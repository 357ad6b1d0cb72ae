#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Puts the object back where it woke whenever it is switched on or off.
class ActivePosReset : public engine::Component {
    ENGINE_COMPONENT(ActivePosReset, engine::Component)
public:
    engine::Vector3 m_Pos;

    void Awake() override { m_Pos = transform().localPosition(); }
    void OnEnable() override { transform().localPosition(m_Pos); }
    void OnDisable() override { transform().localPosition(m_Pos); }
};
