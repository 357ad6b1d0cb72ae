/*
 * Shows the summon chances of one level in two lists, and also builds the gem notice and the two
 * shop tabs. In the chance window, the title and the level are the shared state: the tab and arrow
 * buttons change one of them and then call UpdateData, which rewrites the heading, gives both
 * lists the level's condition and refills them. The two shop tabs get their view from one
 * template, which puts ShopSlot on the rows, and a refresh through their common hook reaches the
 * visible tabs of both kinds.
 */
#include "screens/shop/WeaponRateDlg.h"

#include <algorithm>
#include <utility>

#include "engine/Format.h"
#include "engine/Runtime.h"
#include "screens/shop/ShopSlot.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {
// Serves both the tab captions and the heading. A number outside 0 to 3 gives null, which OnMenu
// takes as "keep the current title".
const char* MenuTitle(int num) {
    switch (num) {
        case 0: return "장비 소환 레벨";
        case 1: return "악세 소환 레벨";
        case 2: return "유물 레벨";
        case 3: return "스킬카드 레벨";
        default: return nullptr;
    }
}
}  // namespace

void WeaponRateDlg::Awake() {
    PopupWindow<WeaponRateDlg>::Awake();
    ScreenHooks::ShowWeaponRate.Set(*this, [](WeaponRateDlg& dlg, int num) { dlg.Show(num); });
}

// Only stores the text, for example "level=3", in both lists; the rows change when the lists are
// updated afterwards.
void WeaponRateDlg::SetCondition() {
    const std::string cond = "level=" + std::to_string(m_Level);
    if (auto* l = m_gScrollList1.Get()) l->m_szCondition = cond;
    if (auto* l = m_gScrollList2.Get()) l->m_szCondition = cond;
}

// Tells just two titles apart: 0 gives the first, any other number the second. The other two
// titles are reached through OnMenu.
void WeaponRateDlg::Show(int num) {
    m_szTitle = num == 0 ? "장비 소환 레벨" : "악세 소환 레벨";
    Open();
}

void WeaponRateDlg::Open() {
    // Comes before the base Open, so a list that fills while opening already has the condition of
    // the current level.
    SetCondition();
    PopupWindow<WeaponRateDlg>::Open();
}

void WeaponRateDlg::OnMenu(int num) {
    if (const char* t = MenuTitle(num)) m_szTitle = t;
    UpdateData();
}

void WeaponRateDlg::OnPrev() {
    // Stops at the lower end: at level 1 the sum is max(1, 0), so the level stays 1.
    m_Level = std::max(kMinLevel, m_Level - 1);
    UpdateData();
}

void WeaponRateDlg::OnNext() {
    // Stops at the upper end: at level 10 the sum is min(10, 11), so the level stays 10.
    m_Level = std::min(kMaxLevel, m_Level + 1);
    UpdateData();
}

void WeaponRateDlg::UpdateData() {
    // m_Level is a public field, so a value set from elsewhere is brought into 1 to 10 before the
    // heading and the condition use it.
    m_Level = std::clamp(m_Level, kMinLevel, kMaxLevel);
    if (auto* t = m_text.Get()) t->text(engine::Format("{0} {1} ", m_szTitle, m_Level));
    SetCondition();
    for (auto* l : {m_gScrollList1.Get(), m_gScrollList2.Get()})
        if (l) l->UpdateData(nullptr, true);
    PopupWindow<WeaponRateDlg>::UpdateData();
}

void WeaponRateDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<WeaponRateDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Heading").Bind(&WeaponRateDlg::m_text);
    for (int i = 0; i < 4; ++i) view.Button("Tab" + std::to_string(i), MenuTitle(i)).Click("OnMenu", i);
    view.Button("PrevBtn", "<").Click("OnPrev");
    view.Button("NextBtn", ">").Click("OnNext");
    typename ViewNode<WeaponRateDlg>::ListLayout layout;
    layout.cellH = 100;
    // Both lists share this row layout, so a change to it shows in both.
    const auto rateRow = [](ViewNode<WeaponRateDlg>& row) {
        row.Label("Name");
        row.Label("rate");
    };
    auto a = view.List("List1", layout, rateRow);
    a.list.Bind(&WeaponRateDlg::m_gScrollList1);
    a.scroll->m_szValues = "Tarnwick - 확률표";
    auto b = view.List("List2", layout, rateRow);
    b.list.Bind(&WeaponRateDlg::m_gScrollList2);
    b.scroll->m_szValues = "Tarnwick - 확률표";
    view.Button("CloseBtn", "닫기").Click("Close");
}

void TakeGemDlg::Show(int gem, CBClose cfclose) {
    // The callback is stored and the count written before Open, so the popup appears with both in
    // place.
    CloseFuction = std::move(cfclose);
    if (auto* t = m_kCount.Get()) t->text(std::to_string(gem));
    Open();
}

void TakeGemDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<TakeGemDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Count").Bind(&TakeGemDlg::m_kCount);
    view.Button("OKBtn", "확인").Click("Close");
}

namespace {
// W needs an m_gScrollList member to bind the list to; both tab classes go through here, so a
// layout change affects both.
template <class W>
void ShopTab(engine::GameObject& root) {
    ViewBuilder<W> v(root);
    auto view = v.Node("View").Visible();
    typename ViewNode<W>::ListLayout layout;
    layout.cellH = 260;
    auto parts = view.List("List", layout, [](ViewNode<W>& row) {
        row.Label("m_szTitle");
        row.Label("Price");
        row.Button("BuyBtn", "구매");
    });
    parts.list.Bind(&W::m_gScrollList);
    parts.scroll->m_szValues = "Tarnwick - 상점";
    engine::GameObject& tmpl = parts.row.obj();
    // A plain slot component on the template row is destroyed at once, before ShopSlot is added,
    // so the row does not carry two slot components. The list's template handle is then pointed at
    // the new one.
    if (auto* plain = tmpl.GetComponent<SlotItemUI>()) engine::Runtime::DestroyNow(*plain);
    parts.scroll->m_kTemplate = engine::Handle<SlotItemUI>(tmpl.AddComponent<ShopSlot>());
}
}  // namespace

namespace {
// Every shown shop tab refreshes, whichever tab set the hook.
void RefreshTabs() {
    for (auto* t : engine::FindObjectsOfType<CoinShopUI>())
        if (t->IsShow()) t->UpdateData();
    for (auto* t : engine::FindObjectsOfType<PacageUI>())
        if (t->IsShow()) t->UpdateData();
}
}  // namespace

void CoinShopUI::Awake() {
    SubWindow<CoinShopUI>::Awake();
    ScreenHooks::RefreshShopTabs.Set(*this, [](CoinShopUI&) { RefreshTabs(); });
}

void PacageUI::Awake() {
    SubWindow<PacageUI>::Awake();
    ScreenHooks::RefreshShopTabs.Set(*this, [](PacageUI&) { RefreshTabs(); });
}

void CoinShopUI::BuildView(engine::GameObject& root) { ShopTab<CoinShopUI>(root); }
void PacageUI::BuildView(engine::GameObject& root) { ShopTab<PacageUI>(root); }

// Buttons name their handlers by string, so renaming one of these methods means changing it here
// and in BuildView.
ENGINE_METHODS(WeaponRateDlg, ENGINE_METHOD(WeaponRateDlg, OnMenu), ENGINE_METHOD(WeaponRateDlg, OnPrev),
               ENGINE_METHOD(WeaponRateDlg, OnNext), ENGINE_METHOD(WeaponRateDlg, Close))
ENGINE_METHODS(TakeGemDlg, ENGINE_METHOD(TakeGemDlg, Close))
ENGINE_NO_METHODS(CoinShopUI)
ENGINE_NO_METHODS(PacageUI)
