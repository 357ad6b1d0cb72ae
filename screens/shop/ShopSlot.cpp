/*
 * Stores the purchase message before SlotItemUI::OnBuy runs the purchase.
 */
#include "screens/shop/ShopSlot.h"

#include "data/ZQGlobal.h"

void ShopSlot::OnBuy() {
    ZQGlobal::g_strBuyMessage = "구매를 하였습니다!";
    SlotItemUI::OnBuy();
}

ENGINE_METHODS(ShopSlot, ENGINE_METHOD(ShopSlot, OnBuy))
