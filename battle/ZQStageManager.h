#pragma once
#include "data/ZQEnum.h"
#include "ui/ZQManager.h"

// The stage scene.
class ZQStageManager : public ZQManager<ZQStageManager> {
    ENGINE_COMPONENT(ZQStageManager, ZQManager<ZQStageManager>)
public:
    // Advantage of a skill element against the running stage's element:
    // 0.7, 2.0, or 1.0 for every other pair and a stage without element.
    static float GetAttackRate(ZQEnum::PROPERTYPE ktype);
    static float AttackRate(ZQEnum::PROPERTYPE stage, ZQEnum::PROPERTYPE skill);
};
