#pragma once
#include "engine/Component.h"

// No behaviour: kept so the scenes that carry it still load.
class TextColorbyParent : public engine::Component {
    ENGINE_COMPONENT(TextColorbyParent, engine::Component)
public:
};
