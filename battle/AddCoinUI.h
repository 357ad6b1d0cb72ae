#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "ui/ZQSingleton.h"

class CoinSlotUI;

// An older list of coin gains, newest in the first slot; the game never
// feeds it.
class AddCoinUI : public ZQSingleton<AddCoinUI> {
    ENGINE_COMPONENT(AddCoinUI, ZQSingleton<AddCoinUI>)
public:
    static constexpr std::size_t kKeep = 5;

    struct CData {
        ZQEnum::COIN coin = ZQEnum::COIN::GOLD;
        int64_t val = 0;
        // Scaled game clock when added.
        float fStarttime = 0;
    };

    // Oldest first.
    std::vector<std::shared_ptr<CData>> m_kData;
    std::vector<engine::Handle<CoinSlotUI>> m_kCoins;

    // Adds the gain; past five the oldest goes.
    void AddCoin(ZQEnum::COIN coin, int64_t amount);
    void UpdateData();
    // The loot drop with this list's placements.
    void DropCoin(float x, ZQEnum::COIN coin, double amount);
};
