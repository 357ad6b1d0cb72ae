#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The restart scene: waits, then loads the game scene again.
class LoadGame : public engine::Component {
    ENGINE_COMPONENT(LoadGame, engine::Component)
public:
    void Start() override;
    engine::Routine ILoad();
};
