#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// Slides a marker sideways to a set local x (the option switches' knobs).
class MoveCursor : public engine::Component {
    ENGINE_COMPONENT(MoveCursor, engine::Component)
public:
    float Duration = 0.3f;
    engine::Handle<engine::GameObject> m_gTarget;
    float PosX = 0;

    void OnClick();
};
