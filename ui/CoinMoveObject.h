#pragma once
#include <string>

#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

// One burst of the coin pool: its direct children are the coin images,
// scattered around the source and drawn in to the kind's counter.
class CoinMoveObject : public engine::Component {
    ENGINE_COMPONENT(CoinMoveObject, engine::Component)
public:
    // Scatter radius around the start point; kept between bursts.
    float Radius = 356;
    engine::Handle<engine::GameObject> m_gTarget;
    ZQEnum::COIN m_CoinType = ZQEnum::COIN::EXP;
    bool m_bPlay = false;

    // What a kind looks like in flight; a kind without a row keeps the
    // children's pictures and the radius, and flies to target 3.
    struct KindRow {
        const char* picture = nullptr;
        float radius = 0;
        int target = 3;
    };
    static const KindRow* FindKind(int cType);
    static int TargetOf(int cType);

    void Begin(int cType, engine::GameObject* From);
    bool IsPlaying() const { return m_bPlay; }
    void Make();
    engine::Routine IRun(float flife);

    // A burst switched off mid-flight ends there and frees its member.
    void OnDisable() override;

private:
    void HideCoins();
};
