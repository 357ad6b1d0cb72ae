#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// A marker that shows itself a moment later with its animation from the start.
class WaitActiveUI : public engine::Component {
    ENGINE_COMPONENT(WaitActiveUI, engine::Component)
public:
    float WaitSec = 0.5f;
    engine::Handle<engine::GameObject> m_gvisible;

    void Awake() override;
    void OnDisable() override;
    // 0: show now; otherwise hide now and show 0.1 s later.
    void Begin(int cnt);
    void show();
};
