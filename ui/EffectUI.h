#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// A short flash on a list row, kept up 0.7 s from the last click.
class EffectUI : public engine::Component {
    ENGINE_COMPONENT(EffectUI, engine::Component)
public:
    static constexpr float kShowTime = 0.7f;

    engine::Handle<engine::GameObject> m_Effect;

    void Awake() override;
    void ShowEffect();
    void Close();
    void HideEffect() {}
};
