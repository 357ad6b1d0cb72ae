#pragma once
#include "engine/Component.h"

// The operator tool's first scene: it goes on to "ManagerTool" at once, so a
// server switch that loads it builds the tool's scene again.
class StartTool : public engine::Component {
    ENGINE_COMPONENT(StartTool, engine::Component)
public:
    void Start() override;
};
