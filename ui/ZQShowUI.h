#pragma once
#include "engine/Component.h"

// Shows one group of objects and hides another by a yes/no value.
class ZQShowUI : public engine::Component {
    ENGINE_COMPONENT(ZQShowUI, engine::Component)
public:
    // Reads the value again and shows the matching group.
    virtual void UpdateData();
};
