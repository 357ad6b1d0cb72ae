#pragma once
#include "engine/Component.h"

// Removes its object a set time after it was enabled.
class ZQDestroy : public engine::Component {
    ENGINE_COMPONENT(ZQDestroy, engine::Component)
public:
    float time = 2;

    void OnEnable() override;
};
