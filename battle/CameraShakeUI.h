#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// Shakes the camera whenever its object is switched on.
class CameraShakeUI : public engine::Component {
    ENGINE_COMPONENT(CameraShakeUI, engine::Component)
public:
    float Shake = 0.2f;
    // Seconds after which the object switches itself off; 0 never.
    float CloseTime = 0;

    void OnEnable() override;
    void CloseObject();
};
