/*
 * Runs the ten stages of one adventure area: it shows their state and reward, takes a ticket to
 * enter, and pays the wins. The count in an area's record is its current stage, 1 to 10, and 11
 * means complete; marks, rewards and the stage to enter are worked out from it. Enter notes the
 * running area, OnWon moves it to a queue, and OnSuccess takes it from there, pays, raises the
 * count and may enter the next stage at once. So another area can be selected during a battle
 * without drawing the reward to itself.
 */
#include "screens/adventure/AdventureSubDlg.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "screens/adventure/AdventureListDlg.h"
#include "screens/adventure/DungionRewardDlg.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;
using ZQStruct::SLOTITEM;

namespace {

constexpr int kComplete = AdventureSubDlg::kStages + 1;

bool Locked(const SLOTITEM& area) { return area.NUsed() == 0; }
int Progress(const SLOTITEM& area) { return static_cast<int>(std::trunc(area.NCount())); }

void SetShown(const std::vector<engine::Handle<engine::GameObject>>& views, int shown) {
    // A shown index of -1 matches no view and so hides them all.
    for (std::size_t i = 0; i < views.size(); ++i)
        if (auto* g = views[i].Get()) g->SetActive(static_cast<int>(i) == shown);
}

// Which mark stage row n (from 1) of an open area shows.
int Mark(const SLOTITEM& area, int n) {
    // With progress 4, rows 1 to 3 are won (0), row 4 is current (1) and rows 5 to 10 are closed
    // (2).
    const int progress = Progress(area);
    return progress > n ? 0 : progress == n ? 1 : 2;
}

}  // namespace

void AdventureSubDlg::Awake() {
    WindowUI<AdventureSubDlg>::Awake();
    ScreenHooks::AdventureWon.Set(*this, [](AdventureSubDlg& dlg) { dlg.OnWon(); });
    ScreenHooks::AdventureSuccess.Set(*this, [](AdventureSubDlg& dlg) { dlg.OnSuccess(); });
    if (auto* list = m_gScrollList.Get()) {
        list->m_Type = ScrollListUI::TYPE::LIST;
        list->GetListCount = [] { return kStages; };
        list->GetListColumnCount = [] { return 1; };
        list->GetListColumn = [](int) { return std::string("Stage"); };
        list->GetListValue = [](int row, int) { return std::to_string(row + 1); };
    }
}

int AdventureSubDlg::Reward(const SLOTITEM& area, int k) {
    const ZQStruct::GITEMDATA* row = area.ItemData();
    if (!row) return 0;
    // The reward climbs in two runs of five. With Price 100, Value 10 and Value2 200, k = 0 to 4
    // give 100 to 140, and k = 5 to 9 give 200 to 240.
    if (k <= 4) return static_cast<int>(std::trunc(row->Price + row->Value * static_cast<double>(k)));
    return row->Value2 + row->Value * (k - 5);
}

int AdventureSubDlg::SelectStage(const SLOTITEM& area) {
    const ZQStruct::GITEMDATA* row = area.ItemData();
    // Each grade spans ten stage numbers: grade 2 with progress 3 gives 3 + 20 - 10 = 13.
    return Progress(area) + (row ? row->Grade : 0) * 10 - 10;
}

int AdventureSubDlg::m_nSelect() const {
    const ScrollListUI* list = m_gScrollList.Get();
    return list ? list->m_nSelect : -1;
}

int AdventureSubDlg::GetRewardGem() const {
    if (!m_kSelectItem) return 0;
    const int k = m_nSelect();
    // With no row selected the answer is the first stage's reward, Price alone.
    if (k < 0) {
        const ZQStruct::GITEMDATA* row = m_kSelectItem->ItemData();
        return row ? static_cast<int>(std::trunc(row->Price)) : 0;
    }
    return Reward(*m_kSelectItem, k);
}

int AdventureSubDlg::GetSelectStage() const { return m_kSelectItem ? SelectStage(*m_kSelectItem) : 0; }

void AdventureSubDlg::Show(std::shared_ptr<SLOTITEM> item) {
    SetShown(m_gObject, -1);
    m_kSelectItem = std::move(item);
    // shown again while shown: the open runs once more
    bShow = false;
    Open();
}

void AdventureSubDlg::ShowItem(int id) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven || !inven->GetItem(id)) {
        engine::Log::Warning("AdventureSubDlg: no area record " + std::to_string(id));
        return;
    }
    Show(inven->m_nInvenDB[static_cast<std::size_t>(id - 1)]);
}

void AdventureSubDlg::_Open() {
    if (m_kSelectItem) {
        // the current stage; a complete area shows its last one
        const int sel = std::min(Progress(*m_kSelectItem), kStages) - 1;
        // For progress 4 sel is 3; a complete area, at 11, is capped to 10 and gives 9.
        if (auto* list = m_gScrollList.Get()) list->m_nSelect = sel;
        SelectItem(sel);
    }
    WindowUI<AdventureSubDlg>::_Open();
}

void AdventureSubDlg::SelectItem(int num) {
    if (auto* blind = m_gBlind.Get()) blind->SetActive(false);
    SetShown(m_gObject, -1);
    if (!m_kSelectItem) return;
    // A locked area shows the blind and no mark, whatever row is chosen.
    if (Locked(*m_kSelectItem)) {
        if (auto* blind = m_gBlind.Get()) blind->SetActive(true);
        return;
    }
    SetShown(m_gObject, Progress(*m_kSelectItem) > kStages ? 0 : Mark(*m_kSelectItem, num + 1));
}

void AdventureSubDlg::ShowRewardTexts() {
    const int gems = GetRewardGem();
    if (auto* t = m_ktest1.Get()) t->text(std::to_string(gems));
    // Whole division, as in OnSuccess: 143 gems come with 28 emeralds.
    if (auto* t = m_ktest2.Get()) t->text(std::to_string(gems / 5));
}

void AdventureSubDlg::OnSelect(int num) {
    // The index goes in first, because ShowRewardTexts reads it back through GetRewardGem.
    if (auto* list = m_gScrollList.Get()) list->m_nSelect = num;
    WindowUI<AdventureSubDlg>::OnSelect(num);
    ShowRewardTexts();
    SelectItem(num);
    CheckMessage(num);
}

void AdventureSubDlg::CheckMessage(int num) {
    // With progress 4 a click on index 4, stage 5, brings the notice; index 3 does not.
    if (m_kSelectItem && !Locked(*m_kSelectItem) && Progress(*m_kSelectItem) < num + 1)
        NoticeMessage::Show("이전 스테이지 클리어시 입장가능합니다.");
}

void AdventureSubDlg::UpdateData() {
    WindowUI<AdventureSubDlg>::UpdateData();
    ShowRewardTexts();
}

bool AdventureSubDlg::Enter(const std::shared_ptr<SLOTITEM>& area, bool autoplay) {
    GamePlay* page = GamePlay::Instance();
    ZQCoinManager* coins = ZQCoinManager::Instance();
    // These refusals stand before the ticket is taken, so an entry they turn down costs nothing.
    if (!area || !page || !coins) return false;
    if (Progress(*area) >= kComplete) return false;
    if (Locked(*area)) {
        // the browser shows locked areas too; they cannot be entered
        engine::Log::Info("AdventureSubDlg: area " + std::to_string(area->NItem()) + " is locked");
        return false;
    }
    if (!coins->AddCoin(COIN::TICKET, -1)) return false;
    m_kPlayItem = area;
    // The callback keeps a share of the record, so it stays valid even if another area is selected
    // or entered meanwhile.
    auto success = [area, autoplay] {
        if (auto* inven = ZQInvenManager::Instance()) inven->UpdateAdMap();
        // read while the next stage runs: a tenth win ends the repetition
        if (autoplay && Progress(*area) % 10 == 0)
            if (GamePlay* p = GamePlay::Instance()) p->m_bAdAuto = false;
    };
    // always the area's current stage, whatever row is selected
    page->StagePlay(SelectStage(*area), STAGETYPE::ADVENTURE, std::move(success));
    return true;
}

void AdventureSubDlg::OnClick() {
    if (Enter(m_kSelectItem, false)) Close();
}

void AdventureSubDlg::OnAutoPlay() {
    GamePlay* page = GamePlay::Instance();
    if (!page) return;
    page->m_bAdAuto = true;
    // A refused entry, for a complete area or without a ticket, switches the repetition off again.
    if (!Enter(m_kSelectItem, true)) page->m_bAdAuto = false;
}

void AdventureSubDlg::OnWon() {
    // The slot is emptied with the move, so a second report of the same win adds nothing.
    if (m_kPlayItem) m_kWonItems.push_back(std::move(m_kPlayItem));
    m_kPlayItem.reset();
}

void AdventureSubDlg::OnSuccess() {
    // the win belongs to the area that was entered, and is paid once; a
    // report without the note of the win takes the running area
    if (m_kWonItems.empty()) OnWon();
    std::shared_ptr<SLOTITEM> area;
    if (!m_kWonItems.empty()) {
        area = std::move(m_kWonItems.front());
        m_kWonItems.pop_front();
    }
    if (!area) {
        engine::Log::Warning("AdventureSubDlg: an adventure win without an entered area; nothing paid");
        return;
    }
    // The count still stands at the stage just won: progress 4 pays index 3. The clamp keeps an
    // odd count inside the ten rewards.
    const int k = std::clamp(Progress(*area) - 1, 0, kStages - 1);
    const int gems = Reward(*area, k);
    const int emeralds = gems / 5;
    if (ZQCoinManager* coins = ZQCoinManager::Instance()) {
        coins->AddCoin(COIN::GEM, gems);
        coins->AddCoin(COIN::EMERALD, emeralds);
        coins->AddCoin(COIN::ADVENTURE, 1);
    }
    area->NUsed(1);
    // The count must rise before OnAutoPlay, which picks the next stage from it; m_kSelectItem
    // must be set by then too, since that is the area it enters.
    area->NCount(area->NCount() + 1);
    m_kSelectItem = area;
    GamePlay* page = GamePlay::Instance();
    // This comes before the popup, which reads m_bAdAuto: if the next entry was refused, the flag
    // is already off and the popup does not start its countdown.
    if (page && page->m_bAdAuto) OnAutoPlay();
    const int progress = Progress(*area);
    if (DungionRewardDlg* popup = DungionRewardDlg::Instance()) {
        const ZQLocalization* loc = ZQLocalization::Instance();
        const ZQStruct::GITEMDATA* row = area->ItemData();
        const std::string title = row ? (loc ? loc->GetLanguage(row->m_szTitle) : row->m_szTitle) : std::string();
        // The count is already raised, so progress - 1 names the stage just won; 11 tells the
        // popup that the area is complete.
        popup->Show(engine::Format("{0}-{1}", title, progress - 1), gems, emeralds, progress == kComplete);
    }
    // Winning stage 10 opens the next area, the item id plus one, at stage 1. The type test keeps
    // this from reaching into items of another type.
    if (progress > kStages) {
        ZQInvenManager* inven = ZQInvenManager::Instance();
        SLOTITEM* next = inven ? inven->GetItem(area->NItem() + 1) : nullptr;
        // an area already open keeps its progress
        if (next && next->ItemData() && area->ItemData() && next->ItemData()->type == area->ItemData()->type &&
            (next->NUsed() == 0 || next->NCount() < 1)) {
            next->NCount(1);
            next->NUsed(1);
        }
    }
    UpdateData();
}

void AdventureSubDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<AdventureSubDlg> v(root);
    auto view = v.Node("View").Visible();
    view.Label("Gem").Bind(&AdventureSubDlg::m_ktest1);
    view.Label("Emerald").Bind(&AdventureSubDlg::m_ktest2);
    view.Node("Blind").Bind(&AdventureSubDlg::m_gBlind).Active(false);
    static const char* const kMarks[3] = {"Cleared", "Current", "Closed"};
    // The indexes are the values Mark returns, so the order of kMarks matters.
    for (std::size_t i = 0; i < 3; ++i) view.Node(kMarks[i]).Into(&AdventureSubDlg::m_gObject, i).Active(false);
    auto parts = view.List<AdvSlot>(
        "StageList", {.cellW = 200, .cellH = 200, .columns = 5, .rowName = "StageSlot"}, [](ViewNode<AdventureSubDlg>& row) {
            auto* slot = row.Get<AdvSlot>();
            slot->m_kBkImage = engine::Handle<ZQImage>(row.Image<ZQImage>("BkImage").Get<ZQImage>());
            slot->m_kNumberImage = engine::Handle<ZQImage>(row.Image<ZQImage>("NumberImage").Get<ZQImage>());
            for (const char* mark : {"Cleared", "Current", "Closed"}) {
                auto m = row.Node(mark).Active(false);
                slot->m_gObject.emplace_back(&m.obj());
            }
        });
    parts.scroll->WAITCOUNT = 0;
    parts.list.Bind(&AdventureSubDlg::m_gScrollList);
    view.Button("EnterBtn", "입장").Click("OnClick");
    view.Button("AutoBtn", "반복").Click("OnAutoPlay");
}

// Show is bound to ShowItem: a call by that name passes an item id, not a record.
ENGINE_METHODS(AdventureSubDlg, ENGINE_METHOD(AdventureSubDlg, OnClick), ENGINE_METHOD(AdventureSubDlg, OnAutoPlay),
               ENGINE_METHOD(AdventureSubDlg, OnSuccess), ::engine::BindMethod("Show", &AdventureSubDlg::ShowItem))

bool AdvSlot::UpdateData() {
    const auto* browser = GetComponentInParent<AdventureListDlg>();
    if (browser) {
        if (auto* bk = m_kBkImage.Get()) bk->SetImage(engine::Format("Sprite_Ad_Stage{0}_01", browser->GetStage()), false);
        // m_nNumber counts from 0, so the first row loads Sprite_Ad_Num_01.
        if (auto* num = m_kNumberImage.Get()) num->SetImage(engine::Format("Sprite_Ad_Num_{0:00}", m_nNumber + 1), true);
    }
    SetShown(m_gObject, -1);
    const AdventureSubDlg* dlg = AdventureSubDlg::Instance();
    const SLOTITEM* area = dlg ? dlg->m_kSelectItem.get() : nullptr;
    if (area) SetShown(m_gObject, Locked(*area) ? 2 : Mark(*area, m_nNumber + 1));
    return SlotItemUI::UpdateData();
}

ENGINE_NO_METHODS(AdvSlot)
