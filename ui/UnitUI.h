#pragma once
#include "engine/Component.h"

// Empty: its start, enable and per-frame handlers do nothing.
class UnitUI : public engine::Component {
    ENGINE_COMPONENT(UnitUI, engine::Component)
public:
    void Start() override {}
    void OnEnable() override {}
    void Update() override {}
};
