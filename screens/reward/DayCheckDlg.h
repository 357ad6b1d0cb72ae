#pragma once
#include "ui/PopupWindow.h"

// The daily check-in popup.
class DayCheckDlg : public PopupWindow<DayCheckDlg> {
    ENGINE_COMPONENT(DayCheckDlg, PopupWindow<DayCheckDlg>)
public:
    void Awake() override;

    static void BuildView(engine::GameObject& root);
};
