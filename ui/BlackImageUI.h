#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/ZQImage.h"

// Colours its image black whenever it is enabled.
class BlackImageUI : public engine::Component {
    ENGINE_COMPONENT(BlackImageUI, engine::Component)
public:
    engine::Handle<ZQImage> m_kImage;

    void OnEnable() override;
};
