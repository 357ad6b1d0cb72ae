#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Keeps a gold price shown in a list row white while the player can afford
// it and red while not.
class TextGoldColor : public engine::Component {
    ENGINE_COMPONENT(TextGoldColor, engine::Component)
public:
    void OnEnable() override;
    engine::Routine IRun();
    // One look at the row's price.
    void Check();
};
