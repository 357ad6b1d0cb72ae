#pragma once
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/ZQSingleton.h"

// The burst of coins out of a killed boss, drawn into the hero; pure show.
class CoinBomb : public ZQSingleton<CoinBomb> {
    ENGINE_COMPONENT(CoinBomb, ZQSingleton<CoinBomb>)
public:
    // Its children are the coins, each with a 2D physics body.
    engine::Handle<engine::GameObject> m_gDir;
    // Where the current burst started.
    engine::Handle<engine::GameObject> m_gTarget;
    // Free flight, pause after stopping, pull toward the hero, pull rate.
    float TIME1 = 1.0f;
    float TIME3 = 0.21f;
    float TIME2 = 1.0f;
    float SPEED = 12.0f;
    // Bounds of the random impulses.
    float fMinX = 4, fMaxX = 12;
    float fMinUp = 0.4f, fMaxUp = 2;

    void Start() override;
    // A burst still running starts over from the new target.
    void Play(engine::GameObject* target);

    void PosReset();
    void Explosion();
    void ExplosionStop();
    void ExplosionStop2();
    engine::Routine IRun();

    // The container with its coins under root.
    static void BuildView(engine::GameObject& root);
};
