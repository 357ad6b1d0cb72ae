#pragma once
#include "engine/Component.h"

// Two button handlers left empty.
class Coinfinfo : public engine::Component {
    ENGINE_COMPONENT(Coinfinfo, engine::Component)
public:
    void OnGold() {}
    void OnGem() {}
};
