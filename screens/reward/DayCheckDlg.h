#pragma once
#include "ui/PopupWindow.h"
#include "ui/SlotItemUI.h"

// The daily check-in popup: one row per day of the cycle; each press claims
// the oldest claimable day.
class DayCheckDlg : public PopupWindow<DayCheckDlg> {
    ENGINE_COMPONENT(DayCheckDlg, PopupWindow<DayCheckDlg>)
public:
    // The sheet of the days, one row per day with its gems in "Count".
    static constexpr const char* kSheet = "Tarnwick - 출석";
    static constexpr int kTickets = 5;

    void Awake() override;
    // The claim button.
    void OnReward();

    static void BuildView(engine::GameObject& root);
};

// A check-in day: marked once claimed.
class DayCheckSlot : public SlotItemUI {
    ENGINE_COMPONENT(DayCheckSlot, SlotItemUI)
public:
    engine::Handle<engine::GameObject> m_gCheck;

    bool UpdateData() override;
};
