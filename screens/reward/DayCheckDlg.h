#pragma once
#include "engine/Component.h"

// The daily check-in popup.
class DayCheckDlg : public engine::Component {
    ENGINE_COMPONENT(DayCheckDlg, engine::Component)
public:
    static DayCheckDlg* Instance() { return s_instance.Get(); }

    // Shown exactly while this is set.
    bool bShow = false;

    void Awake() override { s_instance = engine::Handle<DayCheckDlg>(this); }
    // The window open: shows it.
    void Open();

private:
    inline static engine::Handle<DayCheckDlg> s_instance;
};
