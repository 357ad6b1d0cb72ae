#pragma once
#include "ui/PopupWindow.h"

// The auto-skill window.
class AutoSkillDlg : public PopupWindow<AutoSkillDlg> {
    ENGINE_COMPONENT(AutoSkillDlg, PopupWindow<AutoSkillDlg>)
public:
    // Ends auto-skill mode.
    static void StopAutbtn();

    static void BuildView(engine::GameObject& root);
};
