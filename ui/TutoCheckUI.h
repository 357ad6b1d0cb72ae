#pragma once
#include "engine/GameObject.h"

// A marker on a screen element: its hint shows while the guide runs, and a
// tap removes the marker for good.
class TutoCheckUI : public engine::Component {
    ENGINE_COMPONENT(TutoCheckUI, engine::Component)
public:
    engine::Handle<engine::GameObject> m_gTutoObject;  // the hint

    void Awake() override;
    void OnEnable() override;
    // Bound to the element's tap.
    void OnClick();
};
