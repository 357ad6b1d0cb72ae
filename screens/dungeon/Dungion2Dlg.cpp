/*
 * Runs the tower popup, where a floor and a sub-area together select the stage to start. The list
 * selection gives the floor through FloorOfRow, a sub-area button leaves its index in m_nSelect,
 * and OnRun joins both through StageOf. The record item keeps the highest floor entered; it
 * decides which rows look reached and where the cursor lands, but it does not limit which floor
 * can be started.
 */
#include "screens/dungeon/Dungion2Dlg.h"

#include <algorithm>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "screens/dungeon/DungionSlot.h"
#include "ui/ListSource.h"
#include "ui/ScrollListUI.h"
#include "ui/TypeUI.h"
#include "ui/ViewBuilder.h"

namespace {

void SetText(engine::Handle<ZQText>& t, const std::string& s) {
    if (auto* text = t.Get()) text->text(s);
}

ZQStruct::SLOTITEM* Record() {
    auto* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(Dungion2Dlg::kRecordItem) : nullptr;
}

// A missing record counts as floor 0, below the first floor, so no row looks reached.
int RecordFloor() {
    const ZQStruct::SLOTITEM* r = Record();
    return r ? r->NLevel() : 0;
}

}  // namespace

// The start button is hidden for the opening; UpdateData shows it once the cursor stands on a
// floor.
void Dungion2Dlg::Open() {
    if (auto* start = m_gStartbtn.Get()) start->SetActive(false);
    PopupWindow<Dungion2Dlg>::Open();
}

void Dungion2Dlg::_Open() {
    SetScroll();
    PopupWindow<Dungion2Dlg>::_Open();
}

void Dungion2Dlg::SetScroll() {
    ScrollListUI* list = m_gScrollList.Get();
    if (!list) return;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
    BindListSource(*list, *this);
}

// These names match the "Title" and "Use" nodes that BuildView puts in each row.
std::string Dungion2Dlg::GetListColumn(int Col) {
    if (Col == 0) return "Title";
    if (Col == 1) return "Use";
    return {};
}

// The second column tells reached floors from the rest. With a record of 7, row 13 is floor 7 and
// gives "1", while row 12 is floor 8 and gives "0".
std::string Dungion2Dlg::GetListValue(int Raw, int Col) const {
    const int floor = FloorOfRow(Raw);
    if (Col == 0) return engine::Format("{0}층", {floor});
    if (Col == 1) return RecordFloor() >= floor ? "1" : "0";
    return {};
}

// The cursor row is COUNT - L: a record of 7 gives row 13, which is floor 7. Without a record, L =
// 0 gives 20, and the clamp brings it to row 19, floor 1.
void Dungion2Dlg::UpdateData() {
    const int L = RecordFloor();
    SetText(m_kRecord, engine::Format("이전 진입기록 - {0}층", {L}));
    PopupWindow<Dungion2Dlg>::UpdateData();
    // the cursor on the record's floor (the first floor before any entry)
    if (auto* list = m_gScrollList.Get()) list->NCursor(std::clamp(COUNT - L, 0, COUNT - 1));
    if (auto* start = m_gStartbtn.Get()) start->SetActive(true);
}

// The argument is a row, not a floor: row 0 is floor 20.
void Dungion2Dlg::OnButtonClick(int num) {
    SetText(m_kArea, engine::Format("{0}층", {FloorOfRow(num)}));
    if (auto* start = m_gStartbtn.Get()) start->SetActive(true);
    PopupWindow<Dungion2Dlg>::OnButtonClick(num);
}

// Starts nothing: the sub-area index, 0 to 4 from the buttons, waits in m_nSelect until OnRun
// reads it.
void Dungion2Dlg::OnEnter(int area) { m_nSelect = area; }

void Dungion2Dlg::OnRun() {
    const ScrollListUI* list = m_gScrollList.Get();
    // The clamp keeps the floor between 1 and 20 whatever the selection holds: row -1 would give
    // 21 and becomes 20. Without a list, row 0 stands in, which is floor 20.
    const int floor = std::clamp(FloorOfRow(list ? list->m_nSelect : 0), 1, COUNT);
    // Each floor has five stages in a row. Floor 3 covers 16 to 20, so its second sub-area, index
    // 1, gives 1 + 15 + 1 = 17.
    const int stage = StageOf(floor);
    const auto* stages = ZQArrayManager::Instance();
    // Checked before the record is raised, so a stage that cannot be played never counts as
    // entered.
    if (!stages || !stages->GetStageFile(stage, ZQEnum::STAGETYPE::DUNGUN2)) {
        engine::Log::Warning("Dungion2Dlg: no tower stage " + std::to_string(stage) + "; not entered");
        return;
    }
    auto* page = GamePlay::Instance();
    if (!page) {
        engine::Log::Error("Dungion2Dlg: no game page to play the tower on");
        return;
    }
    // the record is a floor, and an entry costs no ticket
    if (auto* record = Record(); record && record->NLevel() < floor) record->NLevel(floor);
    page->StagePlay(stage, ZQEnum::STAGETYPE::DUNGUN2, nullptr);
    Close();
}

void Dungion2Dlg::OnExit() {
    Close();
    if (auto* page = GamePlay::Instance()) page->OnMenu(4);
}

void Dungion2Dlg::BuildView(engine::GameObject& root) {
    ViewBuilder<Dungion2Dlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "탑");
    view.Label("Record").Bind(&Dungion2Dlg::m_kRecord);
    view.Label("Area").Bind(&Dungion2Dlg::m_kArea);
    auto parts = view.List<DungionSlot>("FloorList", {.cellW = 1000, .cellH = 120, .rowName = "FloorSlot"},
                                        [](ViewNode<Dungion2Dlg>& row) {
                                            row.Label("Title");
                                            // the floors reached so far look reached
                                            auto use = row.Node("Use");
                                            auto* marks = use.Add<TypeUI>();
                                            // The order matters: NotReached sits at index 0 and
                                            // Reached at 1, in line with the "0" and "1" that
                                            // GetListValue gives for "Use".
                                            for (const char* look : {"NotReached", "Reached"})
                                                marks->m_gObject.emplace_back(&use.Image(look).obj());
                                            auto btn = row.Button("Btn", "선택");
                                            btn.Get<ZQButton>()->ClickFunction.AddPersistentListener(
                                                row.Get<DungionSlot>(), "OnBtn");
                                        });
    parts.list.Bind(&Dungion2Dlg::m_gScrollList);
    auto subs = view.Node("SubAreas");
    // The caption counts from 1 but the click passes i from 0, as StageOf expects: the button
    // marked 3 sends 2.
    for (int i = 0; i < kSubAreas; ++i) subs.Button("Sub" + std::to_string(i), std::to_string(i + 1)).Click("OnEnter", i);
    view.Button("StartBtn", "입장").Click("OnRun").Bind(&Dungion2Dlg::m_gStartbtn).Active(false);
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_METHODS(Dungion2Dlg, ENGINE_METHOD(Dungion2Dlg, OnEnter), ENGINE_METHOD(Dungion2Dlg, OnRun),
               ENGINE_METHOD(Dungion2Dlg, OnExit))
