/*
 * Shows a shop product with its price and goods, and runs the caller's purchase action once it is
 * confirmed. The hook set in Awake forwards to Show, which keeps the action in CBBuy, fills both
 * goods layouts, makes one of them visible and opens the window. OnOK takes the action out, closes
 * and then runs it; _Close drops it. BuildView must fill the icon, title and count lists by the
 * same slot index, since Show pairs them by it.
 */
#include "screens/shop/ShopItemDlg.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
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

// Groups the thousands: 1234567 becomes 1,234,567, and 0 still prints as 0.
std::string Number(int n) { return engine::FormatValue(n, "#,0"); }

}  // namespace

void ShopItemDlg::Show(bool bType, ZQEnum::COIN nCoin, const std::string& szPrice, int GoldKey,
                       const ZQStruct::SLOTITEM& sItem, const std::vector<int>& Items, const std::vector<int>& Counts,
                       const std::string& strlimit, CBFunction func) {
    // Replaces whatever action an earlier Show left behind, so a press buys the product now on
    // display.
    CBBuy = std::move(func);
    for (auto& b : m_gBtns)
        if (auto* g = b.Get()) g->SetActive(false);
    // Only the price button, index 1, comes back on; index 0 stays hidden.
    if (m_gBtns.size() > 1)
        if (auto* g = m_gBtns[1].Get()) g->SetActive(true);
    if (auto* icon = m_kCoinImage.Get()) icon->SetImage(ZQGlobal::GetCoinSpriteStr(nCoin), false);
    if (auto* t = m_limit.Get()) t->text(strlimit);
    // bType picks the layout: false shows the plain goods list, true the timed one with its own
    // price label.
    if (auto* g = m_gList1.Get()) g->SetActive(!bType);
    if (auto* g = m_gList2.Get()) g->SetActive(bType);
    if (const ZQStruct::GITEMDATA* data = sItem.ItemData()) {
        if (auto* t = m_kTitle.Get()) t->text(data->m_szTitle);
        if (auto* t = m_kInfo1.Get()) t->text(data->szInfo);
        if (auto* t = m_kInfo2.Get()) t->text(data->szInfo2);
    }
    // One label sits on the price button and the other in the timed layout, so both get the price
    // whichever layout is visible.
    for (auto* t : {m_kPrice.Get(), m_kPrice2.Get()})
        if (t) t->text(szPrice);
    if (auto* icon = m_ICoin.Get()) icon->SetImageByID(sItem.NItem());
    if (auto* t = m_kGoldKey.Get()) t->text(Number(GoldKey));
    // Finds a slot's node as the parent of its icon, since no handle to the node itself is used.
    // Switching that node takes the title and count along. Null when the index is past the list or
    // the icon is gone.
    const auto slot = [](const std::vector<engine::Handle<ZQImage>>& icons, std::size_t i) -> engine::GameObject* {
        const ZQImage* icon = i < icons.size() ? icons[i].Get() : nullptr;
        return icon ? icon->gameObject()->parent() : nullptr;
    };
    // Clears every slot first: after a product with two goods, one with a single item would
    // otherwise still show the second slot.
    for (std::size_t i = 0; i < std::max(m_Icons.size(), m_Icons2.size()); ++i)
        for (auto* g : {slot(m_Icons, i), slot(m_Icons2, i)})
            if (g) g->SetActive(false);
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    // Items and Counts pair up by index and the shorter one decides: three items with two counts
    // give two goods.
    const std::size_t goods = std::min(Items.size(), Counts.size());
    if (goods > kSlots)
        engine::Log::Warning("ShopItemDlg: " + std::to_string(goods) + " goods, the popup shows " +
                             std::to_string(kSlots));
    for (std::size_t i = 0; i < goods && i < kSlots; ++i) {
        // Without an inventory or a record the title is empty, which overwrites the one from an
        // earlier product; icon and count are still set from the arguments.
        const ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(Items[i]) : nullptr;
        const std::string title = rec && rec->ItemData() ? rec->ItemData()->m_szTitle : std::string();
        // Holds references to the member lists, not copies, so one loop fills the same slot in
        // both layouts.
        const struct {
            const std::vector<engine::Handle<ZQImage>>& icons;
            const std::vector<engine::Handle<ZQText>>& titles;
            const std::vector<engine::Handle<ZQText>>& counts;
        } layouts[] = {{m_Icons, m_Titles, m_Counts}, {m_Icons2, m_Titles2, m_Counts2}};
        for (const auto& l : layouts) {
            if (engine::GameObject* g = slot(l.icons, i)) g->SetActive(true);
            // Each list is checked on its own, since their lengths may differ.
            if (i < l.icons.size())
                if (auto* icon = l.icons[i].Get()) icon->SetImageByID(Items[i]);
            if (i < l.titles.size())
                if (auto* t = l.titles[i].Get()) t->text(title);
            if (i < l.counts.size())
                if (auto* t = l.counts[i].Get()) t->text(Number(Counts[i]));
        }
    }
    Open();
}

void ShopItemDlg::OnOK() {
    // taken out first, so a second press finds nothing to run
    CBFunction func = std::move(CBBuy);
    // A move does not promise to leave the source empty, so the member is cleared explicitly.
    CBBuy = nullptr;
    // Closed before the action runs, so a popup the action opens, even this one again, is not shut
    // by this call. The local copy also survives if closing clears CBBuy.
    Close();
    if (func) func();
}

// After this an OnOK finds no action and only closes the window.
void ShopItemDlg::_Close() { CBBuy = nullptr; }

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
    // The order matters to Show: index 0 is the button it leaves hidden, index 1 the one it turns
    // on.
    view.Button("BuyBtn", "구매").Click("OnOK").Into(&ShopItemDlg::m_gBtns, 0).Active(false);
    auto price = view.Button("PriceBtn", "").Click("OnOK").Into(&ShopItemDlg::m_gBtns, 1);
    price.Image<ZQImage>("Coin", 64, 64).Bind(&ShopItemDlg::m_kCoinImage);
    price.Child("Label").Bind(&ShopItemDlg::m_kPrice);
    view.Button("CloseBtn", "닫기").Click("Close");
    view.Label("Limit").Bind(&ShopItemDlg::m_limit);
    view.Label("Title").Bind(&ShopItemDlg::m_kTitle);
    view.Label("Info").Bind(&ShopItemDlg::m_kInfo1);
    view.Label("Info2").Bind(&ShopItemDlg::m_kInfo2);
    view.Image<ZQImage>("Icon", 160, 160).Bind(&ShopItemDlg::m_ICoin);
    view.Label("GoldKey").Bind(&ShopItemDlg::m_kGoldKey);
    auto goods = view.Node("Goods").Bind(&ShopItemDlg::m_gList1);
    auto timed = view.Node("TimedGoods").Bind(&ShopItemDlg::m_gList2).Active(false);
    timed.Label("Price").Bind(&ShopItemDlg::m_kPrice2);
    for (std::size_t i = 0; i < kSlots; ++i) {
        // Node names count from 1 and list indexes from 0, so Slot1 is index 0.
        const std::string n = "Slot" + std::to_string(i + 1);
        auto a = goods.Node(n, 200, 240);
        // The icon must be a direct child of the slot node, because Show hides and shows the
        // icon's parent.
        a.Image<ZQImage>("Icon", 120, 120).Into(&ShopItemDlg::m_Icons, i);
        a.Label("Title").Into(&ShopItemDlg::m_Titles, i);
        a.Label("Count").Into(&ShopItemDlg::m_Counts, i);
        auto b = timed.Node(n, 200, 240);
        b.Image<ZQImage>("Icon", 120, 120).Into(&ShopItemDlg::m_Icons2, i);
        b.Label("Title").Into(&ShopItemDlg::m_Titles2, i);
        b.Label("Count").Into(&ShopItemDlg::m_Counts2, i);
    }
}

ENGINE_METHODS(ShopItemDlg, ENGINE_METHOD(ShopItemDlg, OnOK))
