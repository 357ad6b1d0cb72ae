#pragma once
#include <functional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Controls.h"

// A free camera for placing objects: right drag turns it, middle drag slides
// it, the wheel moves it along its view and the arrow or WASD keys walk it.
class ZQEditCamera : public engine::Component {
    ENGINE_COMPONENT(ZQEditCamera, engine::Component)
public:
    // Answers whether the camera may follow the mouse this frame.
    using CheckFunction = std::function<bool()>;

    CheckFunction m_CBCheckFunction;
    float m_fSpeed = 75;
    float m_fWheeSpeed = 1.5f;
    float m_fKeySpeed = 10;
    float m_fDagSpeedup = 10;
    float m_fDagSpeedright = 20;
    float m_fPowerDelta = 1;
    engine::Handle<engine::InputField> m_kInput;
    engine::Vector3 m_vPrev;
    bool m_bDrag = false;
    bool m_bDrag2 = false;
    engine::Handle<engine::Camera> m_kCamera;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
};
