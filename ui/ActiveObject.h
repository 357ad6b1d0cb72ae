#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// Mirrors its own activation onto a target object.
class ActiveObject : public engine::Component {
    ENGINE_COMPONENT(ActiveObject, engine::Component)
public:
    engine::Handle<engine::GameObject> m_gTarget;
    // The target's name, looked up when the object starts.
    std::string GlobalValue;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
