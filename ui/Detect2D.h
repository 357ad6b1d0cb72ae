#pragma once
#include "engine/Collider2D.h"
#include "engine/Component.h"

// A placeholder that takes the trigger calls and does nothing with them.
class Detect2D : public engine::Component {
    ENGINE_COMPONENT(Detect2D, engine::Component)
public:
    void Start() override {}
    void Update() override {}
    void OnTriggerEnter2D(engine::Collider2D*) override {}
    void OnTriggerStay2D(engine::Collider2D*) {}
    void OnTriggerExit2D(engine::Collider2D*) {}
};
