/*
 * Browses the adventure areas one at a time and keeps the stage window in step with the area
 * chosen. A button press moves the selection through Select, which sets the item id and its record
 * together, and then calls UpdateData, which passes the record to AdventureSubDlg and refreshes
 * this window's own list. That list holds just the selected area, and the arrows are hidden at the
 * ends of the range.
 */
#include "screens/adventure/AdventureListDlg.h"

#include "data/ZQInvenManager.h"
#include "screens/adventure/AdventureSubDlg.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowSteps.h"

using ZQStruct::SLOTITEM;

namespace {

constexpr int kSecondMapFirst = 160;
constexpr int kSecondMapLast = 168;

std::shared_ptr<SLOTITEM> Area(int id) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    // The records lie in id order from 1, so id 151 is at index 150; the GetItem test turns away
    // an id without a record before the index is used.
    if (!inven || !inven->GetItem(id)) return nullptr;
    return inven->m_nInvenDB[static_cast<std::size_t>(id - 1)];
}

}  // namespace

int AdventureListDlg::GetSelectStage() {
    // Searched from the top, so with 151 to 154 open the result is 154.
    for (int id = kLastArea; id >= kFirstArea; --id)
        if (auto area = Area(id); area && area->NUsed() == 1) return id;
    return kFirstArea;
}

void AdventureListDlg::Select(int id) {
    m_Point = id;
    m_SelectItem = Area(id);
}

void AdventureListDlg::SelectFirstMap() {
    m_StartPoint = GetSelectStage();
    Select(m_StartPoint);
    m_MaxPoint = kLastArea;
}

void AdventureListDlg::Open() {
    // The selection must be set before the stage window is shown, which takes m_SelectItem as its
    // area.
    SelectFirstMap();
    if (AdventureSubDlg* sub = AdventureSubDlg::Instance()) sub->Show(m_SelectItem);
    if (auto* second = m_Dungion.Get()) second->SetDisable(true, "업데이트 예정입니다");
    InvenListUI::Open();
}

void AdventureListDlg::OnShow() {
    if (!windowsteps::GamePageShown()) return;
    // each showing of the panel opens it on the highest open area again
    bShow = false;
    Open();
}

void AdventureListDlg::OnAdventure() {
    SelectFirstMap();
    UpdateData();
}

void AdventureListDlg::OnDungion() {
    Select(kSecondMapFirst);
    m_StartPoint = kSecondMapFirst + 1;
    m_MaxPoint = kSecondMapLast;
    UpdateData();
}

void AdventureListDlg::OnPrev() {
    Select(std::max(kFirstArea, m_Point - 1));
    UpdateData();
}

void AdventureListDlg::OnNext() {
    Select(std::min(m_MaxPoint, m_Point + 1));
    UpdateData();
}

void AdventureListDlg::UpdateData() {
    AdventureSubDlg* sub = AdventureSubDlg::Instance();
    // Without a stage window nothing is refreshed, the list included.
    if (!sub) return;
    if (auto* ani = m_kAnimation.Get()) {
        ani->Rewind();
        ani->Play();
    }
    sub->Show(m_SelectItem);
    InvenListUI::UpdateData();
}

void AdventureListDlg::UpDateInven() {
    InvenListUI::UpDateInven();
    // Whatever the base class put in the list is dropped, leaving the selected area as the only
    // row.
    m_kList.clear();
    AddItem(m_SelectItem);
    SetScroll();
    // On 151 there is no way back, and on m_MaxPoint, 159 in the first map, none forward.
    if (auto* prev = m_gPrev.Get()) prev->SetActive(m_Point > kFirstArea);
    if (auto* next = m_gNext.Get()) next->SetActive(m_Point < m_MaxPoint);
}

void AdventureListDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<AdventureListDlg> v(root);
    auto view = v.Node("View").Visible();
    ViewNode<AdventureListDlg>::ListLayout layout;
    layout.rowName = "Slot";
    auto parts = view.List<InvenSlot>("List", layout, [](ViewNode<AdventureListDlg>& r) { invenview::DefaultRow(r.obj()); });
    parts.scroll->WAITCOUNT = 0;
    parts.list.Bind(&AdventureListDlg::m_gScrollList);
    view.Button("PrevBtn", "<").Click("OnPrev").Bind(&AdventureListDlg::m_gPrev);
    view.Button("NextBtn", ">").Click("OnNext").Bind(&AdventureListDlg::m_gNext);
    view.Button("AdventureBtn", "모험").Click("OnAdventure");
    view.Button("DungionBtn", "시공의 지도").Click("OnDungion").Bind(&AdventureListDlg::m_Dungion);
}

ENGINE_METHODS(AdventureListDlg, ENGINE_METHOD(AdventureListDlg, OnPrev), ENGINE_METHOD(AdventureListDlg, OnNext),
               ENGINE_METHOD(AdventureListDlg, OnAdventure), ENGINE_METHOD(AdventureListDlg, OnDungion),
               ENGINE_METHOD(AdventureListDlg, UpdateData))
