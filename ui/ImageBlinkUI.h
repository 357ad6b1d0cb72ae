#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

// An image that grows and shifts colour over each cycle, again and again.
class ImageBlinkUI : public engine::Component {
    ENGINE_COMPONENT(ImageBlinkUI, engine::Component)
public:
    float m_fLifetime = 0.95f;
    float m_StartSize = 0.2f;
    float m_EndSize = 0.6f;
    float m_fstart = 0;  // start of the cycle
    bool m_bFlag = false;
    engine::Color m_kColor1;  // the image's colour when enabled
    engine::Color m_kColor2;

    void OnEnable() override;
    void Update() override;
};
