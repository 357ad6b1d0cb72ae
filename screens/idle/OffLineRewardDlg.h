#pragma once
#include "engine/Routine.h"
#include "ui/PopupWindow.h"

// The offline reward: pays once after login for the minutes away.
class OffLineRewardDlg : public PopupWindow<OffLineRewardDlg> {
    ENGINE_COMPONENT(OffLineRewardDlg, PopupWindow<OffLineRewardDlg>)
public:
    // Minutes rewarded.
    int Minites = 0;
    // From Show until Close.
    bool m_Open = false;

    void Awake() override;

    // OffSec: seconds away, from the login reply. Schedules the window for
    // a hero above level 9 away for more than 9 minutes.
    void Show(int OffSec);
    // Waits for the game page and a free popup layer, then opens.
    engine::Routine IRun();
    void Close() override;

    static void BuildView(engine::GameObject& root);
};
