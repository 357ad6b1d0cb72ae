#pragma once
#include "engine/Component.h"

// Switches its object off a set time after it was enabled.
class ZQDisbale : public engine::Component {
    ENGINE_COMPONENT(ZQDisbale, engine::Component)
public:
    float time = 2;

    void OnEnable() override;
    // A switch-off still pending from an earlier enabling must not cut the
    // next one short.
    void OnDisable() override;
    void Close();
};
