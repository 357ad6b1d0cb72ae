/*
 * Runs the training cave popup, from paging through areas to starting a run. Point holds the page
 * and the list holds the selected row; SelectedArea joins them into one area number, which the map
 * icon, the stage lookup, the record and the started run share. Opening hides the start button,
 * and a row click shows it. OnEnter makes its checks first and only then changes the record and
 * the entry count.
 */
#include "screens/dungeon/Dungion1Dlg.h"

#include <algorithm>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "screens/dungeon/DungionSlot.h"
#include "tools/GameEditTool.h"
#include "ui/ListSource.h"
#include "ui/NoticeMessage.h"
#include "ui/ScrollListUI.h"
#include "ui/ViewBuilder.h"

namespace {

void SetText(engine::Handle<ZQText>& t, const std::string& s) {
    if (auto* text = t.Get()) text->text(s);
}

// Gives null without an inventory manager, so callers test the result before they read or raise
// the level.
ZQStruct::SLOTITEM* Record(int id) {
    auto* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

}  // namespace

// The cursor goes back to row 0 but Point is left alone, so the window reopens on the page last
// shown.
void Dungion1Dlg::Open() {
    if (auto* start = m_gStartbtn.Get()) start->SetActive(false);
    if (auto* list = m_gScrollList.Get()) list->NCursor(0);
    PopupWindow<Dungion1Dlg>::Open();
}

// The list gets its type and its source before the base opening runs.
void Dungion1Dlg::_Open() {
    SetScroll();
    PopupWindow<Dungion1Dlg>::_Open();
}

void Dungion1Dlg::SetScroll() {
    ScrollListUI* list = m_gScrollList.Get();
    if (!list) return;
    list->m_Type = ScrollListUI::TYPE::LIST;
    list->m_bStartClick = false;
    BindListSource(*list, *this);
}

// Areas count from 1 across the pages: page index 2, row 3 gives 2 * 10 + 3 + 1 = 24.
std::string Dungion1Dlg::GetListValue(int Raw, int Col) const {
    if (Col != 0) return {};
    return engine::Format("{0}구역", {Point * COUNT + Raw + 1});
}

// Must stay in step with the formula in GetListValue, or the area named in a row and the stage
// started from it would differ. Without a list, row 0 counts as selected.
int Dungion1Dlg::SelectedArea() const {
    const ScrollListUI* list = m_gScrollList.Get();
    return (list ? list->m_nSelect : 0) + Point * COUNT + 1;
}

void Dungion1Dlg::UpdateData() {
    SetText(m_kArea, engine::Format("탐사지역 {0}", {Point + 1}));
    const ZQStruct::SLOTITEM* record = Record(kRecordItem);
    SetText(m_kRecord, engine::Format("이전 진입기록 - {0}구역", {record ? record->NLevel() : 0}));
    SetText(m_kEnterInfo,
            engine::Format("{0}/{1}", {ZQPlayerPrefs::GetInt(kEntriesKey), ZQGlobal::DUNGION_DAYCOUNT}));
    if (auto* icon = m_kMapIcon.Get())
        if (const auto* stages = ZQArrayManager::Instance())
            icon->SetImage(stages->GetStageData(SelectedArea(), ZQEnum::STAGETYPE::DUNGUN1).iconname, false);
    PopupWindow<Dungion1Dlg>::UpdateData();
}

void Dungion1Dlg::OnButtonClick(int num) {
    if (auto* start = m_gStartbtn.Get()) start->SetActive(true);
    PopupWindow<Dungion1Dlg>::OnButtonClick(num);
}

void Dungion1Dlg::OnPrev() {
    if (Point > 0) --Point;
    UpdateData();
}

void Dungion1Dlg::OnNext() {
    const auto* coins = ZQCoinManager::Instance();
    const int a = coins ? static_cast<int>(coins->GetCoin(ZQEnum::COIN::STAGE)) : 0;
    // The number of open pages: one from the start and one more for each 20 stages. With a = 45, b
    // is 65 / 20 = 3, so Point may reach 2; with a = 19, b is 1 and only page 0 is open.
    const int b = (a + 20) / 20;
    if (Point < b - 1) {
        // At MAXCOUNT the page stays put, however far the progress goes.
        Point = std::min(Point + 1, MAXCOUNT);
        UpdateData();
        return;
    }
    // page p + 1 opens at stage 20 (p + 1): name that stage
    NoticeMessage::Show(engine::Format("스테이지 {0} 클리어시 진입가능 현재 스테이지 :{1}", {(Point + 1) * 20, a}));
}

// Each refusal returns before the record, the run and the count are touched, so a failed entry
// costs nothing.
void Dungion1Dlg::OnEnter() {
    const int t = ZQPlayerPrefs::GetInt(kEntriesKey);
    // A super user passes the daily cap, but the entry is still counted below.
    if (!GameEditTool::IsSuperUser() && t >= ZQGlobal::DUNGION_DAYCOUNT) {
        NoticeMessage::Show("일일 입장횟수를 초과하였습니다!");
        return;
    }
    const int area = SelectedArea();
    const auto* stages = ZQArrayManager::Instance();
    if (!stages || !stages->GetStageFile(area, ZQEnum::STAGETYPE::DUNGUN1)) {
        // an area without its stage row would start an empty run and use up the entry
        engine::Log::Warning("Dungion1Dlg: no training-cave stage " + std::to_string(area) + "; not entered");
        return;
    }
    auto* page = GamePlay::Instance();
    if (!page) {
        engine::Log::Error("Dungion1Dlg: no game page to play the cave on");
        return;
    }
    // an entry costs no ticket: only the daily count limits it
    if (auto* record = Record(kRecordItem); record && record->NLevel() < area) record->NLevel(area);
    page->StagePlay(area, ZQEnum::STAGETYPE::DUNGUN1, nullptr);
    ZQPlayerPrefs::SetInt(kEntriesKey, t + 1);
    Close();
}

// Leaving also calls the page's menu, which OnEnter must not do: it closes with Close alone
// because a run has just started.
void Dungion1Dlg::OnExit() {
    Close();
    if (auto* page = GamePlay::Instance()) page->OnMenu(4);
}

void Dungion1Dlg::BuildView(engine::GameObject& root) {
    ViewBuilder<Dungion1Dlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "수련동굴");
    view.Label("Area").Bind(&Dungion1Dlg::m_kArea);
    view.Label("Record").Bind(&Dungion1Dlg::m_kRecord);
    view.Label("EnterInfo").Bind(&Dungion1Dlg::m_kEnterInfo);
    view.Image<ZQImage>("MapIcon").Bind(&Dungion1Dlg::m_kMapIcon);
    auto parts = view.List<DungionSlot>("AreaList", {.cellW = 1000, .cellH = 140, .rowName = "AreaSlot"},
                                        [](ViewNode<Dungion1Dlg>& row) {
                                            // The label carries the name that GetListColumn gives
                                            // for column 0.
                                            row.Label("Title");
                                            auto btn = row.Button("Btn", "선택");
                                            // The listener is the row's own slot and not the
                                            // dialog, so a click stays tied to its row.
                                            btn.Get<ZQButton>()->ClickFunction.AddPersistentListener(
                                                row.Get<DungionSlot>(), "OnBtn");
                                        });
    parts.list.Bind(&Dungion1Dlg::m_gScrollList);
    view.Button("PrevBtn", "이전").Click("OnPrev");
    view.Button("NextBtn", "다음").Click("OnNext");
    view.Button("StartBtn", "입장").Click("OnEnter").Bind(&Dungion1Dlg::m_gStartbtn).Active(false);
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

// BuildView names these methods as strings in Click, so a rename has to change both places.
ENGINE_METHODS(Dungion1Dlg, ENGINE_METHOD(Dungion1Dlg, OnEnter), ENGINE_METHOD(Dungion1Dlg, OnPrev),
               ENGINE_METHOD(Dungion1Dlg, OnNext), ENGINE_METHOD(Dungion1Dlg, OnExit))
