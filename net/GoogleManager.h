#pragma once
#include "engine/Component.h"

// Starts the game-services sign-in that the sign-in dialogs use.
class GoogleManager : public engine::Component {
    ENGINE_COMPONENT(GoogleManager, engine::Component)
public:
    void Start() override;
};
