#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The boot scene: the analytics check, then the game scene.
class StartGame : public engine::Component {
    ENGINE_COMPONENT(StartGame, engine::Component)
public:
    void Start() override;
    engine::Routine ILoad();
};
