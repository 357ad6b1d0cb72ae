#pragma once
#include "engine/Component.h"

// An empty component the layout test scenes carry.
class UITest : public engine::Component {
    ENGINE_COMPONENT(UITest, engine::Component)
};
