#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/ZQImage.h"

// Colours its image with a set colour whenever it is enabled.
class ColorUI : public engine::Component {
    ENGINE_COMPONENT(ColorUI, engine::Component)
public:
    engine::Handle<ZQImage> m_kImage;
    engine::Color m_kColor;

    void OnEnable() override;
};
