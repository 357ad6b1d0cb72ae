// Element advantage of skills against the running stage.
#include <gtest/gtest.h>

#include "battle/ZQStageManager.h"

using ZQEnum::PROPERTYPE;

TEST(StageManager, ElementAdvantageTable) {
    struct Case {
        PROPERTYPE stage, skill;
        float rate;
    };
    const Case cases[] = {
        {PROPERTYPE::WIND, PROPERTYPE::LAND, 0.7f},   {PROPERTYPE::WIND, PROPERTYPE::WATER, 2.0f},
        {PROPERTYPE::LAND, PROPERTYPE::FIRE, 0.7f},   {PROPERTYPE::LAND, PROPERTYPE::WIND, 2.0f},
        {PROPERTYPE::FIRE, PROPERTYPE::WATER, 0.7f},  {PROPERTYPE::FIRE, PROPERTYPE::LAND, 2.0f},
        {PROPERTYPE::WATER, PROPERTYPE::WIND, 0.7f},  {PROPERTYPE::WATER, PROPERTYPE::FIRE, 2.0f},
        {PROPERTYPE::WIND, PROPERTYPE::WIND, 1.0f},   {PROPERTYPE::FIRE, PROPERTYPE::NONE, 1.0f},
        {PROPERTYPE::NONE, PROPERTYPE::WATER, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ZQStageManager::AttackRate(c.stage, c.skill), c.rate)
            << static_cast<int>(c.stage) << " vs " << static_cast<int>(c.skill);
    // no game page: no stage element
    EXPECT_FLOAT_EQ(ZQStageManager::GetAttackRate(PROPERTYPE::LAND), 1.0f);
}
