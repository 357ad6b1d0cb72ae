/*
 * Shows the quests of one tab and claims them together. OnBtn stores the tab in the list
 * component, which picks its records from it; AllReward reads the same tab, so it claims the kind
 * that is on screen. Claims go through QuestReward::Claim, which decides whether a record pays and
 * what state it is left in, while this window supplies the object the coins fly from.
 */
#include "screens/quest/QuestDlg.h"

#include <string>

#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "screens/inven/InvenSlot.h"
#include "screens/quest/QuestReward.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

namespace {

// An achievement pays level by level; a progress far beyond any goal (a
// damaged record) must not hold the frame.
constexpr int kMaxClaimsPerQuest = 10000;

}  // namespace

void QuestDlg::UpdateData() {
    WindowUIX<QuestDlg>::UpdateData();
    // the base refreshed the lists below the window; one held elsewhere too
    if (auto* list = m_kInvenUI.Get())
        if (!ZQLib::SearchObject(gameObject(), list->gameObject())) list->UpdateData();
}

// The tab is stored before the refresh, since the list chooses its records by it. A number outside
// 0 to 2 is logged and the open tab stays.
void QuestDlg::OnBtn(int num) {
    if (num < 0 || num >= QuestInvenUI::kTabs) {
        engine::Log::Warning("QuestDlg: no quest tab " + std::to_string(num));
        return;
    }
    if (auto* list = m_kInvenUI.Get()) list->m_nSelectNumber = num;
    // The scroll cursor goes back to 0 so the new tab does not start at a position left by the
    // previous one. Inactive lists are included.
    for (auto* inven : GetComponentsInChildren<InvenListUI>(true))
        if (auto* scroll = inven->m_gScrollList.Get()) scroll->NCursor(0);
    UpdateData();
}

// The result counts successful claims, not coins or goals: a repeating quest that pays for three
// goals adds 1, an achievement that rises three levels adds 3.
int QuestDlg::AllReward() {
    auto* inven = ZQInvenManager::Instance();
    const QuestInvenUI* list = m_kInvenUI.Get();
    if (!inven || !list) return 0;
    const std::string_view kind = QuestInvenUI::KindOf(list->m_nSelectNumber);
    const bool achievement = kind == ZQStruct::ItemKind::Quest;
    int paid = 0;
    // a claim can change other records (the all-done daily quest): walk a copy
    const auto records = inven->m_nInvenDB;
    for (const auto& rec : records) {
        const ZQStruct::GITEMDATA* row = rec ? rec->ItemData() : nullptr;
        // The whole record store is walked, so the type test is what limits the pass to the open
        // tab. NUsed is tested here as well to keep Claim from logging every record that is not
        // ready.
        if (!row || row->type != kind || rec->NUsed() != 1) continue;
        // Looked up once per record, so the repeated claims of an achievement all start from the
        // same place.
        engine::GameObject* from = GetCoinObject(rec->NItem());
        if (!achievement) {
            paid += QuestReward::Claim(*rec, from) ? 1 : 0;
            continue;
        }
        // every goal the progress already covers; a claim that could not
        // raise the level or the goal leaves the record open and ends this
        int n = 0;
        // With goals 10, 20 and 30 and a progress of 25, the claims at 10 and 20 pay; the second
        // leaves NUsed at 0 because 25 is below 30, and the loop ends with n = 2.
        while (n < kMaxClaimsPerQuest && QuestReward::Claim(*rec, from)) {
            ++n;
            if (rec->NUsed() != 1) break;
        }
        if (n == kMaxClaimsPerQuest)
            engine::Log::Warning("QuestDlg: quest " + std::to_string(rec->NItem()) + " stopped after " +
                                 std::to_string(n) + " claims in one pass");
        paid += n;
    }
    return paid;
}

// Slots that are switched off are passed over, as they may still carry the ID of an earlier row. A
// quest with no active row, or a row without a CoinType child, falls back to the window, so the
// result is not null.
engine::GameObject* QuestDlg::GetCoinObject(int ItemID) const {
    for (const auto* inven : GetComponentsInChildren<InvenListUI>(true)) {
        const ScrollListUI* scroll = inven->m_gScrollList.Get();
        if (!scroll) continue;
        for (SlotItemUI* slot : scroll->GetSlotList())
            if (slot->m_nItemID == ItemID && slot->gameObject()->activeSelf())
                if (engine::GameObject* coin = ZQLib::FindChild(slot->gameObject(), "CoinType")) return coin;
    }
    return gameObject();
}

void QuestDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<QuestDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "퀘스트");
    static const char* const kTabNames[QuestInvenUI::kTabs] = {"일일", "반복", "업적"};
    for (int i = 0; i < QuestInvenUI::kTabs; ++i) {
        auto tab = view.Button("TabBtn" + std::to_string(i), kTabNames[i]).Click("OnBtn", i);
        // Layer 1 groups the tab buttons, and the first is preselected to match the list's
        // starting tab, DAY.
        tab.Get<ZQButton>()->m_nLayer = 1;
        tab.Get<ZQButton>()->m_bFirstSelect = i == 0;
    }
    view.Button("AllRewardBtn", "모두 받기").Click("AllReward");
    view.Button("CloseBtn", "닫기").Click("OnExit");

    auto holder = view.Node("QuestList");
    auto* quests = holder.Add<QuestInvenUI>();
    holder.Bind(&QuestDlg::m_kInvenUI);
    auto parts = holder.List<InvenSlot>("List", {.cellW = 1000, .cellH = 180}, [](auto& row) {
        row.Image("Icon");
        row.Label("Title");
        row.Label("MaxCount");
        row.Label("Price");
        row.Image("CoinType");
        // the row claims its own quest
        auto claim = row.Button("QuestBtn", "받기");
        claim.template Get<ZQButton>()->ClickFunction.AddPersistentListener(row.template Get<InvenSlot>(),
                                                                            "OnQuestBtn");
    });
    // The list component needs both handles: the scroll list that OnBtn and GetCoinObject go
    // through, and the object it shows.
    quests->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
    quests->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
}

ENGINE_METHODS(QuestDlg, ENGINE_METHOD(QuestDlg, OnBtn), ENGINE_METHOD(QuestDlg, AllReward))
