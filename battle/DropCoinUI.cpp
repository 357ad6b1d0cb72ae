#include "battle/DropCoinUI.h"

// The loot objects come with the loot feed; until then a drop shows nothing.
void DropCoinUI::DropCoin(float, ZQEnum::COIN, double) {}

ENGINE_NO_METHODS(DropCoinUI)
