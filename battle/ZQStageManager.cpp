#include "battle/ZQStageManager.h"

#include "battle/GamePlay.h"

using ZQEnum::PROPERTYPE;

float ZQStageManager::AttackRate(PROPERTYPE stage, PROPERTYPE skill) {
    switch (stage) {
        case PROPERTYPE::WIND:
            if (skill == PROPERTYPE::LAND) return 0.7f;
            if (skill == PROPERTYPE::WATER) return 2.0f;
            break;
        case PROPERTYPE::LAND:
            if (skill == PROPERTYPE::FIRE) return 0.7f;
            if (skill == PROPERTYPE::WIND) return 2.0f;
            break;
        case PROPERTYPE::FIRE:
            if (skill == PROPERTYPE::WATER) return 0.7f;
            if (skill == PROPERTYPE::LAND) return 2.0f;
            break;
        case PROPERTYPE::WATER:
            if (skill == PROPERTYPE::WIND) return 0.7f;
            if (skill == PROPERTYPE::FIRE) return 2.0f;
            break;
        case PROPERTYPE::NONE: break;
    }
    return 1.0f;
}

float ZQStageManager::GetAttackRate(PROPERTYPE ktype) {
    auto* page = GamePlay::Instance();
    return AttackRate(page ? page->m_kStageData.Property : PROPERTYPE::NONE, ktype);
}

ENGINE_NO_METHODS(ZQStageManager)
