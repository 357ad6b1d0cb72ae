#pragma once
#include "ui/PopupWindow.h"
#include "ui/WindowUIX.h"

// The information window of one skill (ValueUI.g_SelectSlotItem).
class SkillinfoDlg : public WindowUIX<SkillinfoDlg> {
    ENGINE_COMPONENT(SkillinfoDlg, WindowUIX<SkillinfoDlg>)
public:
    // Shows the skill of that item id; an id without record opens nothing.
    void Show(int ItemID);
    // Leads to the learnable-skill list.
    void OnSkill();

    static void BuildView(engine::GameObject& root);
};

// The skills' help popup.
class SkillHelpDlg : public PopupWindow<SkillHelpDlg> {
    ENGINE_COMPONENT(SkillHelpDlg, PopupWindow<SkillHelpDlg>)
public:
    static void BuildView(engine::GameObject& root);
};
