#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/ui/Text.h"

// Shows how many physics steps ran per second, measured over half-second
// periods of real time (physics steps, not drawn frames).
class FPSCount : public engine::Component {
    ENGINE_COMPONENT(FPSCount, engine::Component)
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    int32_t m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int32_t m_CurrentFps = 0;
    engine::Handle<engine::Text> m_Text;

    void Start() override;
    void FixedUpdate() override;
};
