#pragma once
#include <cstdint>

#include "data/ZQEnum.h"
#include "engine/Component.h"
#include "engine/Routine.h"

// One loot object: pops up when given out, and is collected when the hero
// reaches or touches it.
class DropItem : public engine::Component {
    ENGINE_COMPONENT(DropItem, engine::Component)
public:
    ZQEnum::COIN m_Coin = ZQEnum::COIN::GOLD;
    int64_t m_val = 0;

    void OnEnable() override;
    // Closed by its pool (lifetime, stage clear): nothing is watched any more.
    void OnDisable() override { m_bDrop = false; }
    // Takes the currency and amount and starts watching for the hero; until
    // then a reused object cannot be collected with what it held before.
    void SetCoin(ZQEnum::COIN coin, int64_t amount);
    // The pick-up flash, the feed row, and back to the pool.
    void Close();
    bool IsWatched() const { return m_bDrop; }

    // Checks at once, then every 0.1 s, whether the hero has passed it.
    engine::Routine IRun();

    // The loot templates "Particle/DropExp", "DropGold" and "DropQube".
    static void RegisterTemplates();

private:
    bool m_bDrop = false;
};
