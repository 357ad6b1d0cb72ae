#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "ui/ViewTree.h"
#include "ui/ZQSingleton.h"

class CoinMoveObject;

// Owns the pool of coin bursts that fly a gain to its counter.
class CoinMoveUI : public ZQSingleton<CoinMoveUI> {
    ENGINE_COMPONENT(CoinMoveUI, ZQSingleton<CoinMoveUI>)
public:
    // How long a burst flies before its coins disappear.
    float Lifetime = 0.6f;
    // Base approach rate of the coins, and how fast it grows.
    float m_fSpeed = 4;
    float SpeedInc = 5;
    // Fly targets: [0] gold, [1] gem, [2] emerald, [3] experience and every
    // other kind, [4] ticket.
    std::vector<engine::Handle<engine::GameObject>> CoinUIList;
    // The bursts, tried in order.
    std::vector<engine::Handle<CoinMoveObject>> m_gLists;

    // Starts a burst at From on the first idle member; with every member
    // busy the request is dropped.
    void Begin(int cType, engine::GameObject* From);

    // The scene's pool and targets: bursts of coin images and a mark per
    // target along the top edge.
    static constexpr int kBursts = 3;
    static constexpr int kCoins = 10;
    static const char* const kTargets[5];
    static void BuildView(engine::GameObject& root);
};
