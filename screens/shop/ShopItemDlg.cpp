#include "screens/shop/ShopItemDlg.h"

#include <cstddef>
#include <string>
#include <utility>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/ui/Graphic.h"
#include "lib/ZQLib.h"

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

const std::vector<ViewBinding>& ShopItemDlg::Bindings() {
    static const std::vector<ViewBinding> b = [] {
        std::vector<ViewBinding> v = {
            viewbind::Visible<ShopItemDlg>("View"),
            viewbind::Click("View/PriceBtn", "OnOK"),
            viewbind::Control("View/PriceBtn/Coin", &ShopItemDlg::m_kCoinIcon),
            viewbind::Control("View/PriceBtn/Label", &ShopItemDlg::m_kPrice),
            viewbind::Click("View/CloseBtn", "Close"),
            viewbind::Control("View/Limit", &ShopItemDlg::m_kLimit),
            viewbind::Element("View/Goods", &ShopItemDlg::m_gPanel, 0),
            viewbind::Element("View/TimedGoods", &ShopItemDlg::m_gPanel, 1),
            viewbind::Control("View/Title", &ShopItemDlg::m_kTitle),
            viewbind::Control("View/Info", &ShopItemDlg::m_kInfo),
            viewbind::Control("View/Info2", &ShopItemDlg::m_kInfo2),
            viewbind::Control("View/Icon", &ShopItemDlg::m_kIcon),
            viewbind::Control("View/GoldKey", &ShopItemDlg::m_kGoldKey),
        };
        for (std::size_t i = 0; i < 4; ++i)
            v.push_back(viewbind::Element("View/Bundle" + std::to_string(i + 1), &ShopItemDlg::m_gBundle, i));
        return v;
    }();
    return b;
}

void ShopItemDlg::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<ShopItemDlg>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    engine::GameObject* price = ViewTree::Button(*view, "PriceBtn", "");
    ViewTree::Node(*price, "Coin", 64, 64)->AddComponent<ZQImage>();
    ViewTree::Button(*view, "CloseBtn", "닫기");
    ViewTree::Label(*view, "Limit");
    ViewTree::Node(*view, "Goods");
    ViewTree::Node(*view, "TimedGoods");
    ViewTree::Label(*view, "Title");
    ViewTree::Label(*view, "Info");
    ViewTree::Label(*view, "Info2");
    ViewTree::Node(*view, "Icon", 160, 160)->AddComponent<ZQImage>();
    ViewTree::Label(*view, "GoldKey");
    for (int i = 1; i <= 4; ++i) {
        engine::GameObject* line = ViewTree::Node(*view, "Bundle" + std::to_string(i), 200, 240);
        ViewTree::Node(*line, "Icon", 120, 120)->AddComponent<ZQImage>();
        ViewTree::Label(*line, "Title");
        ViewTree::Label(*line, "Count");
    }
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(ShopItemDlg, ENGINE_METHOD(ShopItemDlg, OnOK))
