#pragma once
#include "data/ZQEnum.h"
#include "ui/ZQSingleton.h"

// The loot that flies out of a killed mob and the loot feed.
class DropCoinUI : public ZQSingleton<DropCoinUI> {
    ENGINE_COMPONENT(DropCoinUI, ZQSingleton<DropCoinUI>)
public:
    // Shows one yield dropping at world x; the balance is already paid.
    void DropCoin(float x, ZQEnum::COIN coin, double amount);
};
