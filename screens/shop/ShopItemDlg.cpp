#include "screens/shop/ShopItemDlg.h"

#include <cstddef>
#include <string>
#include <utility>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/ui/Graphic.h"
#include "lib/ZQLib.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {

template <class C>
C* Under(engine::GameObject* root, const std::string& name) {
    engine::GameObject* g = root ? ZQLib::FindChild(root, name) : nullptr;
    return g ? g->GetComponent<C>() : nullptr;
}

std::string Number(int n) { return engine::FormatValue(n, "#,0"); }

}  // namespace

void ShopItemDlg::Show(bool bType, ZQEnum::COIN nCoin, const std::string& szPrice, int GoldKey,
                       const ZQStruct::SLOTITEM& sItem, const std::vector<int>& Items, const std::vector<int>& Counts,
                       const std::string& strlimit, CBFunction func) {
    if (auto* icon = m_kCoinIcon.Get()) icon->SetImage(ZQGlobal::GetCoinSpriteStr(nCoin), false);
    if (auto* t = m_kLimit.Get()) t->text(strlimit);
    for (std::size_t i = 0; i < m_gPanel.size(); ++i)
        if (auto* g = m_gPanel[i].Get()) g->SetActive(i == (bType ? 1u : 0u));
    const ZQStruct::GITEMDATA* data = sItem.ItemData();
    if (data) {
        if (auto* t = m_kTitle.Get()) t->text(data->m_szTitle);
        if (auto* t = m_kInfo.Get()) t->text(data->szInfo);
        if (auto* t = m_kInfo2.Get()) t->text(data->szInfo2);
    }
    if (auto* t = m_kPrice.Get()) t->text(szPrice);
    if (auto* icon = m_kIcon.Get()) icon->SetImageByID(sItem.NItem());
    if (auto* t = m_kGoldKey.Get()) t->text(Number(GoldKey));
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    for (std::size_t i = 0; i < m_gBundle.size(); ++i) {
        engine::GameObject* line = m_gBundle[i].Get();
        if (!line) continue;
        const bool shown = i < Items.size() && i < Counts.size();
        line->SetActive(shown);
        if (!shown) continue;
        if (auto* icon = Under<ZQImage>(line, "Icon")) icon->SetImageByID(Items[i]);
        const ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(Items[i]) : nullptr;
        if (auto* t = Under<ZQText>(line, "Title")) t->text(rec && rec->ItemData() ? rec->ItemData()->m_szTitle : "");
        if (auto* t = Under<ZQText>(line, "Count")) t->text(Number(Counts[i]));
    }
    m_Func = std::move(func);
    Open();
}

void ShopItemDlg::OnOK() {
    // taken out first, so a second press finds nothing to run
    CBFunction func = std::move(m_Func);
    m_Func = nullptr;
    Close();
    if (func) func();
}

void ShopItemDlg::_Close() { m_Func = nullptr; }

void ShopItemDlg::Awake() {
    PopupWindow<ShopItemDlg>::Awake();
    ScreenHooks::ShowShopItem.Set(
        *this, [](ShopItemDlg& dlg, bool bType, ZQEnum::COIN nCoin, const std::string& szPrice, int GoldKey,
                  const ZQStruct::SLOTITEM& sItem, const std::vector<int>& Items, const std::vector<int>& Counts,
                  const std::string& strlimit, CallBackFunction func) {
            dlg.Show(bType, nCoin, szPrice, GoldKey, sItem, Items, Counts, strlimit, std::move(func));
        });
}

void ShopItemDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ShopItemDlg> v(root);
    auto view = v.Image("View").Visible();
    auto price = view.Button("PriceBtn", "").Click("OnOK");
    price.Image<ZQImage>("Coin", 64, 64).Bind(&ShopItemDlg::m_kCoinIcon);
    price.Child("Label").Bind(&ShopItemDlg::m_kPrice);
    view.Button("CloseBtn", "닫기").Click("Close");
    view.Label("Limit").Bind(&ShopItemDlg::m_kLimit);
    view.Node("Goods").Into(&ShopItemDlg::m_gPanel, 0);
    view.Node("TimedGoods").Into(&ShopItemDlg::m_gPanel, 1);
    view.Label("Title").Bind(&ShopItemDlg::m_kTitle);
    view.Label("Info").Bind(&ShopItemDlg::m_kInfo);
    view.Label("Info2").Bind(&ShopItemDlg::m_kInfo2);
    view.Image<ZQImage>("Icon", 160, 160).Bind(&ShopItemDlg::m_kIcon);
    view.Label("GoldKey").Bind(&ShopItemDlg::m_kGoldKey);
    for (std::size_t i = 0; i < 4; ++i) {
        auto line = view.Node("Bundle" + std::to_string(i + 1), 200, 240).Into(&ShopItemDlg::m_gBundle, i);
        line.Image<ZQImage>("Icon", 120, 120);
        line.Label("Title");
        line.Label("Count");
    }
}

ENGINE_METHODS(ShopItemDlg, ENGINE_METHOD(ShopItemDlg, OnOK))
