#pragma once
#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

// A one-shot flight placed in a template: copies of one coin image go to the
// target one after another, then the object removes itself.
class MoveCoinUI : public engine::Component {
    ENGINE_COMPONENT(MoveCoinUI, engine::Component)
public:
    int m_nCount = 0;
    ZQEnum::COIN m_nCoin = ZQEnum::COIN::EXP;  // not read
    engine::Handle<engine::GameObject> m_gTarget;
    // Flight time of each coin.
    float m_fTime = 0.4f;
    // Copied for every coin but the last, which it is itself.
    engine::Handle<engine::GameObject> m_gVisible;

    void Start() override;
    engine::Routine IRun();

private:
    void Send(engine::GameObject* coin);
};
