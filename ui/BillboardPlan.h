#pragma once
#include "engine/Component.h"

// Keeps its object turned toward the main camera, or only about the
// vertical axis.
class BillboardPlan : public engine::Component {
    ENGINE_COMPONENT(BillboardPlan, engine::Component)
public:
    bool bFixUpDown = false;

    void LateUpdate() override { FixUpdate(); }
    void FixUpdate();
};
