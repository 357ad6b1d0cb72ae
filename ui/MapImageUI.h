#pragma once
#include "engine/Component.h"

// The running stage's picture: its treasure, or its gauge-bar picture.
class MapImageUI : public engine::Component {
    ENGINE_COMPONENT(MapImageUI, engine::Component)
public:
    bool Gagebar = false;

    void OnEnable() override { UpdateData(); }
    void UpdateData();
};
