#pragma once
#include "engine/Component.h"

// Holds the main camera's orthographic size.
class CameraCtlUI : public engine::Component {
    ENGINE_COMPONENT(CameraCtlUI, engine::Component)
public:
    float Size = 0;

    void Update() override;
};
