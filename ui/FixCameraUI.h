#pragma once
#include "engine/Component.h"

// Lifts the battle camera by the screen's extra height over the design and
// leaves the result in ZQGlobal for the battle code.
class FixCameraUI : public engine::Component {
    ENGINE_COMPONENT(FixCameraUI, engine::Component)
public:
    // Height for a screen as tall as the design, and how much of the extra
    // height it follows.
    float m_fPos = 0.3f;
    float m_fDelta = 1;

    void Start() override;
    void Fixfunc();
};
