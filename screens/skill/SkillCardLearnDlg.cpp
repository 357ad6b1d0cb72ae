/*
 * Builds a ranked list of learnable skills straight from the inventory's skill records. A tab
 * stores its number in m_nSelect and asks for an update; AddList filters the records by that type,
 * sorts them by Score and then hands over to the base class. The list shares the records with the
 * inventory instead of copying them. Closing passes a refresh on to the skill inventory window.
 */
#include "screens/skill/SkillCardLearnDlg.h"

#include <algorithm>
#include <string>

#include "data/SKILLDATA.h"
#include "data/ZQInvenManager.h"
#include "engine/ui/Controls.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"
#include "ui/ZQImage.h"

using ZQStruct::SLOTITEM;

namespace {

constexpr int kLearnTypes = 3;

bool Short(int item, int count) {
    // An item id of 0 or less means the skill needs no such material. A needed material without a
    // record counts as short.
    if (item <= 0) return false;
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const SLOTITEM* rec = inven ? inven->GetItem(item) : nullptr;
    return !rec || rec->NCount() < count;
}

}  // namespace

int SkillCardLearnDlg::Score(const SLOTITEM& rec) {
    if (rec.NCount() <= 0) return 0;
    const auto* skill = rec.ItemData() ? rec.ItemData()->SkillData.get() : nullptr;
    // Without skill data there are no materials to miss, so a held card keeps the full score.
    if (!skill) return 2;
    // A skill whose first material is short and whose second id is 0 scores 2 - 1 - 0 = 1. The
    // coin cost plays no part in the order.
    return 2 - (Short(skill->NeedItem, skill->NeedItemCount) ? 1 : 0) -
           (Short(skill->NeedItem2, skill->NeedItemCount2) ? 1 : 0);
}

void SkillCardLearnDlg::OnBtn(int num) {
    // The type must be stored before the update, since AddList filters by it.
    m_nSelect = num;
    UpdateData();
    if (auto* list = m_kInvenList.Get())
        if (auto* scroll = list->m_gScrollList.Get())
            if (auto* rect = scroll->GetComponent<engine::ScrollRect>()) rect->verticalNormalizedPosition(1);
}

void SkillCardLearnDlg::AddList() {
    InvenListUI* list = m_kInvenList.Get();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (list && inven) {
        list->m_kList.clear();
        for (const auto& r : inven->Skill) {
            const auto* skill = r && r->ItemData() ? r->ItemData()->SkillData.get() : nullptr;
            // NUsed 0 marks a skill not learned yet. Records without a card stay in the list and
            // sink to its end with score 0.
            if (skill && skill->LearnType == m_nSelect && r->NUsed() == 0) list->m_kList.push_back(r);
        }
        // equal scores keep the item order
        std::stable_sort(list->m_kList.begin(), list->m_kList.end(),
                         [](const auto& a, const auto& b) { return Score(*a) > Score(*b); });
    }
    // The base class comes last so that it works on the list that was just filled and sorted.
    InvenListDlg<SkillCardLearnDlg>::AddList();
}

void SkillCardLearnDlg::Close() {
    InvenListDlg<SkillCardLearnDlg>::Close();
    // Skills may have been learned here, so the skill inventory is refreshed if it is found.
    if (BaseUI* sub = BaseUI::FindUI(BaseUI::UINUMBER::SKILLINVENSUB)) sub->UpdateData();
}

void SkillCardLearnDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillCardLearnDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "스킬 습득");
    static const char* const kTabs[kLearnTypes] = {"일반", "상급", "각성"};
    for (int i = 0; i < kLearnTypes; ++i) {
        auto tab = view.Button("TypeBtn" + std::to_string(i), kTabs[i]).Click("OnBtn", i);
        tab.Get<ZQButton>()->m_nLayer = 1;
        tab.Get<ZQButton>()->m_bFirstSelect = i == 0;
    }
    auto holder = view.Node("LearnList");
    auto* list = holder.Add<InvenListUI>();
    holder.Bind(&SkillCardLearnDlg::m_kInvenList);
    auto parts = holder.List<InvenSlot>("List", {.cellW = 1000, .cellH = 180}, [](auto& row) {
        // The row's type is a template parameter of this generic lambda, so calls with explicit
        // type arguments need the template keyword.
        row.template Image<ZQImage>("Item");
        for (const char* text : {"Title", "Count", "NeedItemCount", "NeedItemCount2", "NeedCoinCount"})
            row.Label(text);
        // the row checks the materials again itself
        auto learn = row.Button("LearnBtn", "배우기");
        learn.template Get<ZQButton>()->ClickFunction.AddPersistentListener(row.template Get<InvenSlot>(),
                                                                            "OnSkillLearn", 1);
    });
    list->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
    list->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(SkillCardLearnDlg, ENGINE_METHOD(SkillCardLearnDlg, OnBtn))
