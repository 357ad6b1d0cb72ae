/*
 * Lists the stage table one page at a time and starts the stage whose row is clicked. UpdateData
 * copies the current page into m_kList, and the list then reads its cells back through
 * GetListColumn and GetListValue. Row numbers therefore count within the page, and handlers turn
 * them into a stage number before acting. m_Page and m_kList are the shared state: the page
 * buttons change m_Page and call UpdateData to bring m_kList in line.
 */
#include "screens/map/MapListDlg.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "screens/map/StageInfoDlg.h"
#include "tools/GameEditTool.h"
#include "ui/ListSource.h"
#include "ui/NoticeMessage.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

using ZQEnum::STAGETYPE;

namespace {

// The position is the column number that GetListValue switches on: "item" is at 8 and answered by
// case 8. A new name needs a matching case, and moving one shifts the cases after it.
constexpr std::array<const char*, MapListDlg::kColumnCount> kColumns = {
    "stage",   "title",  "subtitle", "filename",   "HP",  "Gold", "exp",
    "qube",    "item",   "droprate", "bosshp", "bossdamage", "Use", "StageInfo"};

const std::vector<ZQStruct::STAGEDATA>* Stages() {
    const ZQArrayManager* table = ZQArrayManager::Instance();
    return table ? table->GetStageInfo(STAGETYPE::STAGE) : nullptr;
}

std::string Translate(const std::string& key) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    return loc ? loc->GetLanguage(key) : key;
}

std::string Num(double v) { return engine::ToText(v); }
// a float's own digits: 0.1f is "0.1", not its double's tail
std::string Num(float v) { return engine::ToText(v); }

}  // namespace

void MapListDlg::Open() {
    if (auto* list = m_gScrollList.Get()) {
        // The window is its own list source. It is bound before the base Open, so the list has
        // somewhere to read from once the window opens.
        BindListSource(*list, *this);
        list->m_Type = ScrollListUI::TYPE::LIST;
        list->m_bStartClick = false;
    }
    WindowUIX<MapListDlg>::Open();
}

int MapListDlg::GetPageTotal() const {
    // A missing or empty table still gives one page, which keeps the upper bound of UpdateData's
    // clamp from falling below 0. If kPage were 10, 21 stages would give (21 + 9) / 10 = 3 pages.
    const auto* stages = Stages();
    const int n = stages ? static_cast<int>(stages->size()) : 0;
    // rounded up: the stages of a last partial page are listed too
    return std::max(1, (n + kPage - 1) / kPage);
}

void MapListDlg::UpdateData() {
    m_kList.clear();
    m_Page = std::clamp(m_Page, 0, GetPageTotal() - 1);
    if (const auto* stages = Stages()) {
        const std::size_t from = static_cast<std::size_t>(m_Page) * kPage;
        for (std::size_t i = from; i < from + kPage && i < stages->size(); ++i) m_kList.push_back((*stages)[i]);
    }
    if (!m_kList.empty()) {
        if (auto* icon = m_IconImage.Get()) icon->SetImage(m_kList.front().iconname, false);
        if (auto* name = m_kName.Get()) name->text(m_kList.front().title);
    }
    // Comes after the refill, since GetListValue answers from m_kList and would otherwise show the
    // previous page.
    WindowUIX<MapListDlg>::UpdateData();
    if (auto* prev = m_gPrev.Get()) prev->SetActive(m_Page > 0);
    if (auto* next = m_gNext.Get()) next->SetActive(m_Page < GetPageTotal() - 1);
}

void MapListDlg::OnPrev() {
    m_Page = std::max(0, m_Page - 1);
    // The selection is a row within the page, so the old number would point to a different stage
    // after the turn.
    if (auto* list = m_gScrollList.Get()) list->m_nSelect = 0;
    UpdateData();
}

void MapListDlg::OnNext() {
    m_Page = std::min(GetPageTotal() - 1, m_Page + 1);
    if (auto* list = m_gScrollList.Get()) list->m_nSelect = 0;
    UpdateData();
}

void MapListDlg::OnButtonClick(int num) {
    WindowUIX<MapListDlg>::OnButtonClick(num);
    if (num < 0 || num >= GetListCount()) return;
    const int stage = m_kList[static_cast<std::size_t>(num)].Stage;
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    // The player's own stage number is the last one open: at 12, stage 12 starts and 13 shows the
    // notice. A super user passes even without a profile.
    if (!GameEditTool::IsSuperUser() && (!profile || stage > profile->StageNumber())) {
        NoticeMessage::Show("들어갈 수 없습니다!");
        return;
    }
    if (GamePlay* page = GamePlay::Instance())
        page->StagePlay(stage, static_cast<STAGETYPE>(page->NStageType()), nullptr);
    Close();
}

std::string MapListDlg::GetListColumn(int Col) {
    return Col >= 0 && Col < kColumnCount ? std::string(kColumns[static_cast<std::size_t>(Col)]) : std::string();
}

std::string MapListDlg::GetListValue(int Raw, int Col) const {
    if (Raw < 0 || Raw >= GetListCount()) return std::string();
    const ZQStruct::STAGEDATA& s = m_kList[static_cast<std::size_t>(Raw)];
    switch (Col) {
        case 0: return std::to_string(s.Stage);
        case 1: return s.title;
        case 2: return s.subtitle;
        case 3: return s.filename;
        case 4: return Num(s.HP);
        case 5: return std::to_string(s.Gold);
        case 6: return std::to_string(s.Exp);
        case 7: return std::to_string(s.Cube);
        case 8: {
            // The stage record names its drop by grade, group and type, so the item id is looked
            // up here; 0 stands for no table.
            const ZQArrayManager* table = ZQArrayManager::Instance();
            return std::to_string(table ? table->FindItem(s.DropGrade, s.DropGroup, s.DropType) : 0);
        }
        case 9: return Num(s.DropRate);
        case 10: return Num(s.BossHP);
        case 11: return Num(s.BossDamage);
        case 12: {
            // With 7.9 in the STAGE coin, stage 7 gives "1" and stage 8 "0". OnButtonClick does
            // not read this cell but makes its own check against the profile.
            const ZQCoinManager* coins = ZQCoinManager::Instance();
            const double progress = coins ? std::trunc(coins->GetCoin(ZQEnum::COIN::STAGE)) : 0;
            return GameEditTool::IsSuperUser() || s.Stage <= progress ? "1" : "0";
        }
        case 13:
            return engine::Format(Translate("{0} 드랍확률{1}%"), Translate(s.DropText), Num(s.DropRate));
        default: return std::string();
    }
}

void MapListDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<MapListDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Image<ZQImage>("Icon").Bind(&MapListDlg::m_IconImage);
    view.Label("Name").Bind(&MapListDlg::m_kName);
    auto parts = view.List<MapListSlot>(
        "StageList", {.cellW = 1000, .cellH = 160, .rowName = "StageSlot"}, [](ViewNode<MapListDlg>& row) {
            // These names repeat entries of kColumns, so a renamed column has to change in both
            // places.
            for (const char* text : {"stage", "title", "subtitle", "Gold", "exp", "qube", "StageInfo"})
                row.Label(text);
            auto* slot = row.Get<MapListSlot>();
            row.Button("PlayBtn", "입장").Get<ZQButton>()->ClickFunction.AddPersistentListener(slot, "OnClick");
            row.Button("InfoBtn", "정보").Get<ZQButton>()->ClickFunction.AddPersistentListener(slot, "OnInfo");
        });
    parts.scroll->WAITCOUNT = 0;
    parts.list.Bind(&MapListDlg::m_gScrollList);
    view.Button("PrevBtn", "<").Click("OnPrev").Bind(&MapListDlg::m_gPrev);
    view.Button("NextBtn", ">").Click("OnNext").Bind(&MapListDlg::m_gNext);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(MapListDlg, ENGINE_METHOD(MapListDlg, OnPrev), ENGINE_METHOD(MapListDlg, OnNext),
               ENGINE_METHOD(MapListDlg, Close))

void MapListSlot::OnInfo() {
    // m_nNumber is the row within the page, so the stage number is read from the list's "stage"
    // column; using the row itself would be wrong on later pages.
    const ScrollListUI* list = m_gList.Get();
    const ZQArrayManager* table = ZQArrayManager::Instance();
    if (!list || !table) return;
    if (StageInfoDlg* info = StageInfoDlg::Instance())
        info->Show(table->GetStageData(list->GetInt(m_nNumber, "stage"), STAGETYPE::STAGE));
}

// PlayBtn calls "OnClick" on this slot by name, but the method belongs to SlotItemUI, so it is
// registered through a base member pointer; the cast picks the form without arguments.
ENGINE_METHODS(MapListSlot, ENGINE_METHOD(MapListSlot, OnInfo),
               ::engine::BindMethod("OnClick", static_cast<void (SlotItemUI::*)()>(&SlotItemUI::OnClick)))
