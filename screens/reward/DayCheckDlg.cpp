/*
 * Runs the daily check-in popup on the profile's DailyReward vector, where 1 marks a day open to
 * claim and 2 a claimed one. OnReward changes the first open day to 2, then sends the daily data,
 * refreshes the view and pays. Each DayCheckSlot reads the same vector to decide whether its check
 * mark shows, so the change has to come before the refresh.
 */
#include "screens/reward/DayCheckDlg.h"

#include <algorithm>
#include <string>

#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQTableManager.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "net/FirebaseManager.h"
#include "net/ZQSocketManager.h"
#include "ui/CoinMoveUI.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ScrollListUI.h"
#include "ui/ViewBuilder.h"

void DayCheckDlg::Awake() {
    PopupWindow<DayCheckDlg>::Awake();
    ScreenHooks::OpenDayCheck.Set(*this, [](DayCheckDlg& dlg) { dlg.Open(); });
}

void DayCheckDlg::OnReward() {
    auto* profile = ZQHeroManager::Instance();
    if (!profile) return;
    auto& days = profile->DailyReward;
    // One press claims one day, the earliest open one: in {2, 1, 1} that is index 1, and index 2
    // waits for the next press.
    const auto open = std::find(days.begin(), days.end(), 1);
    if (open == days.end()) {
        NoticeMessage::Show("이미 보상을 받았습니다");
        return;
    }
    // Counts from 0, unlike the sheet: for {2, 2, 1} day is 2 and the row read is 3.
    const int day = static_cast<int>(open - days.begin());
    const ZQTableManager* tables = ZQTableManager::Instance();
    // the sheet's rows are keyed by day, from 1
    const std::string count = tables ? tables->GetTable(kSheet, "Count", day + 1) : std::string();
    if (count.empty()) {
        // a claim without its row would mark the day paid for nothing
        engine::Log::Warning("DayCheckDlg: no check-in row for day " + std::to_string(day + 1) + "; nothing claimed");
        return;
    }
    // A negative Count is raised to 0, so a claim cannot take gems away.
    const double gems = std::max(0.0, ZQLib::ConvertDouble(count));
    *open = 2;
    // Sent after the day is marked, so the daily data already includes this claim.
    if (auto* sock = ZQSocketManager::Instance()) sock->UpdateDailyData();
    UpdateData();
    if (auto* coins = ZQCoinManager::Instance()) {
        coins->AddCoin(ZQEnum::COIN::GEM, gems);
        coins->AddCoin(ZQEnum::COIN::TICKET, kTickets);
    }
    if (auto* fly = CoinMoveUI::Instance()) {
        const ScrollListUI* list = m_gScrollList.Get();
        // The gems fly from the selected row, or from the dialog itself when no row is selected.
        const SlotItemUI* from = list ? list->m_kSelect.Get() : nullptr;
        fly->Begin(static_cast<int>(ZQEnum::COIN::GEM), from ? from->gameObject() : gameObject());
    }
    FirebaseManager::LogEvent("Daily_Compensation", "출석일자", std::to_string(profile->DayCount));
}

void DayCheckDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<DayCheckDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "출석 보상");
    auto parts = view.List<DayCheckSlot>("DayList", {.cellW = 1000, .cellH = 160, .rowName = "DaySlot"},
                                         [](ViewNode<DayCheckDlg>& row) {
                                             row.Label("Count");
                                             auto check = row.Node("Check").Active(false);
                                             // The slot keeps a handle to its mark, which starts
                                             // hidden until UpdateData decides.
                                             row.Get<DayCheckSlot>()->m_gCheck = engine::Handle<engine::GameObject>(&check.obj());
                                         });
    parts.scroll->m_Type = ScrollListUI::TYPE::TABLE;
    parts.scroll->m_szValues = kSheet;
    parts.list.Bind(&DayCheckDlg::m_gScrollList);
    view.Button("RewardBtn", "받기").Click("OnReward");
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(DayCheckDlg, ENGINE_METHOD(DayCheckDlg, OnReward), ENGINE_METHOD(DayCheckDlg, Close))

bool DayCheckSlot::UpdateData() {
    // m_nNumber is the row's position in DailyReward, counted from 0. Without a profile, or for a
    // row beyond the vector, the day counts as unclaimed.
    const auto* profile = ZQHeroManager::Instance();
    const bool claimed = profile && m_nNumber >= 0 && m_nNumber < static_cast<int>(profile->DailyReward.size()) &&
                         profile->DailyReward[static_cast<std::size_t>(m_nNumber)] == 2;
    // Called with false as well, so a mark shown earlier is hidden again when the day is no longer
    // claimed.
    if (auto* check = m_gCheck.Get()) check->SetActive(claimed);
    return SlotItemUI::UpdateData();
}

ENGINE_NO_METHODS(DayCheckSlot)
