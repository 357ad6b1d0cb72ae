#pragma once
#include "engine/GameObject.h"
#include "ui/ZQSingleton.h"

// The burst of coins out of a killed boss; pure show.
class CoinBomb : public ZQSingleton<CoinBomb> {
    ENGINE_COMPONENT(CoinBomb, ZQSingleton<CoinBomb>)
public:
    void Play(engine::GameObject* target);
};
