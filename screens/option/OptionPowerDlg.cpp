/*
 * Shows the hero's option lines one page at a time, with tabs to change the page. Show and OnMenu
 * both go through SelectPage, which stores the page in the hero manager and refreshes the embedded
 * list; Show then opens the window, OnMenu redraws it. The reroll itself belongs to the list
 * component wired up in BuildView.
 */
#include "screens/option/OptionPowerDlg.h"

#include <string>

#include "data/ZQHeroManager.h"
#include "engine/Log.h"
#include "screens/inven/InvenSlot.h"
#include "ui/ViewBuilder.h"

std::vector<ZQButton*> OptionPowerDlg::Tabs() const {
    std::vector<ZQButton*> tabs;
    // the window may still be hidden: its tabs count by their own switch
    for (ZQButton* b : GetComponentsInChildren<ZQButton>(true))
        if (b->m_nLayer == 1 && b->gameObject()->activeSelf()) tabs.push_back(b);
    return tabs;
}

// False means nothing was changed, and the callers then neither open nor redraw.
bool OptionPowerDlg::SelectPage(int num) {
    ZQHeroManager* hero = ZQHeroManager::Instance();
    if (!hero) return false;
    if (num < 0 || num >= kPages) {
        engine::Log::Warning("OptionPowerDlg: no option page " + std::to_string(num));
        return false;
    }
    // Stored 1-based: tab 2 becomes page 3. It is set before SetType, which refreshes the list at
    // once, and a reroll later changes just the lines whose Group equals it.
    hero->m_SelectGradePower = num + 1;
    const auto tabs = Tabs();
    // Tab i stands for page i, so the child order of the buttons has to stay the page order.
    for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i]->m_bFirstSelect = static_cast<int>(i) == num;
    if (auto* list = m_kSelectUI.Get()) list->SetType(ZQEnum::INVENTYPE::USERGRADEPOWER);
    return true;
}

void OptionPowerDlg::Show(int num) {
    if (SelectPage(num)) Open();
}

void OptionPowerDlg::OnMenu(int num) {
    if (SelectPage(num)) WindowUIX<OptionPowerDlg>::UpdateData();
}

void OptionPowerDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<OptionPowerDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "승급 옵션");
    auto pages = view.Node("Pages");
    for (int i = 0; i < kPages; ++i) {
        auto tab = pages.Button("PageBtn" + std::to_string(i), std::to_string(i + 1) + "페이지").Click("OnMenu", i);
        // Layer 1 is what Tabs looks for; a tab without it would never be marked as selected.
        tab.Get<ZQButton>()->m_nLayer = 1;
        tab.Get<ZQButton>()->m_bFirstSelect = i == 0;
    }
    view.Button("DiceBtn", "주사위").Click("OnDice");
    view.Button("CloseBtn", "닫기").Click("OnExit");

    auto select = view.Node("SelectUI");
    auto* lines = select.Add<OptionPowerUI>();
    lines->NType = ZQEnum::INVENTYPE::USERGRADEPOWER;
    select.Bind(&OptionPowerDlg::m_kSelectUI);
    auto parts = select.List<OPowerSlot>("List", {.cellW = 1000, .cellH = 120}, [](auto& row) {
        row.Label("Title");
        row.Label("Powername");
        row.Label("EquipPower");
        row.Label("Use");
    });
    lines->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
    lines->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
    lines->m_Text1 = engine::Handle<ZQText>(select.Label("OpenCount", "x0").Get<ZQText>());
    lines->m_Text2 = engine::Handle<ZQText>(select.Label("Price", "x0").Get<ZQText>());
    auto reroll = select.Button("RerollBtn", "변경");
    // The press goes to the list component, not to the window, since the list knows its open lines
    // and their price.
    reroll.Get<ZQButton>()->ClickFunction.AddPersistentListener(lines, "OnClick");
    lines->m_btn = engine::Handle<engine::GameObject>(&reroll.obj());
}

ENGINE_METHODS(OptionPowerDlg, ENGINE_METHOD(OptionPowerDlg, Show), ENGINE_METHOD(OptionPowerDlg, OnMenu),
               ENGINE_METHOD(OptionPowerDlg, OnDice))
