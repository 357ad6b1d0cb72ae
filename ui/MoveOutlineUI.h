#pragma once
#include "engine/Component.h"

// Slides the UI root's tab marker to a set local x once the game has started.
class MoveOutlineUI : public engine::Component {
    ENGINE_COMPONENT(MoveOutlineUI, engine::Component)
public:
    float PosX = 0;

    void OnClick();
};
