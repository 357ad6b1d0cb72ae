#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQEnum.h"
#include "ui/PopupWindow.h"
#include "ui/ViewTree.h"
#include "ui/ZQImage.h"

// The goods popup of the shop: what a product costs and holds. Its OK
// button confirms the purchase once; closing it any other way buys nothing.
class ShopItemDlg : public PopupWindow<ShopItemDlg> {
    ENGINE_COMPONENT(ShopItemDlg, PopupWindow<ShopItemDlg>)
public:
    static constexpr std::size_t kSlots = 4;

    engine::Handle<ZQText> m_kTitle;
    engine::Handle<ZQText> m_kInfo1;
    engine::Handle<ZQText> m_kInfo2;
    // The price, in both layouts.
    engine::Handle<ZQText> m_kPrice;
    engine::Handle<ZQText> m_kPrice2;
    engine::Handle<ZQText> m_kGoldKey;
    engine::Handle<ZQImage> m_ICoin;
    // The goods slots of the first layout (no duration) and of the second; a
    // slot is its image's parent.
    std::vector<engine::Handle<ZQImage>> m_Icons;
    std::vector<engine::Handle<ZQText>> m_Titles;
    std::vector<engine::Handle<ZQText>> m_Counts;
    std::vector<engine::Handle<ZQImage>> m_Icons2;
    std::vector<engine::Handle<ZQText>> m_Titles2;
    std::vector<engine::Handle<ZQText>> m_Counts2;
    engine::Handle<engine::GameObject> m_gList1;
    engine::Handle<engine::GameObject> m_gList2;
    // The buy buttons; [1] is the one for currency and ad products.
    std::vector<engine::Handle<engine::GameObject>> m_gBtns;
    engine::Handle<ZQImage> m_kCoinImage;
    engine::Handle<ZQText> m_limit;
    // The purchase step of the row, run by OnOK.
    CBFunction CBBuy;

    // Fills the popup and opens it; func runs when the player confirms.
    void Show(bool bType, ZQEnum::COIN nCoin, const std::string& szPrice, int GoldKey, const ZQStruct::SLOTITEM& sItem,
              const std::vector<int>& Items, const std::vector<int>& Counts, const std::string& strlimit,
              CBFunction func);
    // The OK button: the confirmation runs once and the popup closes.
    void OnOK();
    // A confirmation is waiting for the OK button.
    bool HasConfirm() const { return static_cast<bool>(CBBuy); }

    void Awake() override;

    static void BuildView(engine::GameObject& root);

    void _Close() override;
};
