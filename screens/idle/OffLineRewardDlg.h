#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The offline reward: pays once after login for the minutes away.
class OffLineRewardDlg : public engine::Component {
    ENGINE_COMPONENT(OffLineRewardDlg, engine::Component)
public:
    static OffLineRewardDlg* Instance() { return s_instance.Get(); }

    // Minutes rewarded.
    int Minites = 0;
    // From Show until Close.
    bool m_Open = false;
    // Shown exactly while this is set.
    bool bShow = false;

    void Awake() override { s_instance = engine::Handle<OffLineRewardDlg>(this); }

    // OffSec: seconds away, from the login reply. Schedules the window for
    // a hero above level 9 away for more than 9 minutes.
    void Show(int OffSec);
    // Waits for the game page and a free popup layer, then opens.
    engine::Routine IRun();
    void Open();

private:
    inline static engine::Handle<OffLineRewardDlg> s_instance;
};
