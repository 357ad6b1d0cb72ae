#pragma once
#include "ui/SlotItemUI.h"

// A row of the shop: buying it tells the player so once delivered.
class ShopSlot : public SlotItemUI {
    ENGINE_COMPONENT(ShopSlot, SlotItemUI)
public:
    void OnBuy() override;
};
