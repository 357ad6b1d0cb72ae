#pragma once
#include "engine/Component.h"

// A marker the row designs carry; it does nothing.
class SlotWaitUI : public engine::Component {
    ENGINE_COMPONENT(SlotWaitUI, engine::Component)
};
