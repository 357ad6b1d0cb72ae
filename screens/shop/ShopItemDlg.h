#pragma once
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
    // The coin's icon on the price button.
    engine::Handle<ZQImage> m_kCoinIcon;
    engine::Handle<ZQText> m_kPrice;
    engine::Handle<ZQText> m_kLimit;
    // [0] plain goods, [1] timed goods.
    std::vector<engine::Handle<engine::GameObject>> m_gPanel;
    engine::Handle<ZQText> m_kTitle;
    engine::Handle<ZQText> m_kInfo;
    engine::Handle<ZQText> m_kInfo2;
    engine::Handle<ZQImage> m_kIcon;
    engine::Handle<ZQText> m_kGoldKey;
    // The bundle lines, each with an "Icon", a "Title" and a "Count".
    std::vector<engine::Handle<engine::GameObject>> m_gBundle;

    // Fills the popup and opens it; func runs when the player confirms.
    void Show(bool bType, ZQEnum::COIN nCoin, const std::string& szPrice, int GoldKey,
              const ZQStruct::SLOTITEM& sItem, const std::vector<int>& Items, const std::vector<int>& Counts,
              const std::string& strlimit, CBFunction func);
    // The OK button: the confirmation runs once and the popup closes.
    void OnOK();
    // A confirmation is waiting for the OK button.
    bool HasConfirm() const { return static_cast<bool>(m_Func); }

    void Awake() override;

    static void BuildView(engine::GameObject& root);

    void _Close() override;

private:
    CBFunction m_Func;
};
