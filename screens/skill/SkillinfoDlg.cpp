/*
 * Opens the window for one skill by publishing its record as the global selection, and leads on to
 * the learning list. The help popup beside it is a plain text window with a close button.
 */
#include "screens/skill/SkillinfoDlg.h"

#include <string>

#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "ui/ValueUI.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowRegistry.h"

void SkillinfoDlg::Show(int ItemID) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(ItemID) : nullptr;
    if (!rec) {
        engine::Log::Warning("skill info: no item " + std::to_string(ItemID));
        return;
    }
    // The selection is set before Open so that the views find the new record. It is a plain
    // pointer and doesn't keep the record alive.
    ValueUI::g_SelectSlotItem = rec;
    Open();
}

// Opens the window by its registered name, so this code needs no include of that class.
void SkillinfoDlg::OnSkill() { windows::Open("SkillCardLearnDlg"); }

void SkillinfoDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillinfoDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "스킬 정보");
    view.Button("SkillBtn", "스킬 습득").Click("OnSkill");
    view.Button("CloseBtn", "닫기").Click("Close");
}

void SkillHelpDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillHelpDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "스킬 도움말");
    view.Button("CloseBtn", "닫기").Click("Close");
}

// Show and OnSkill are listed so that they can be called by name, as the skill button does.
ENGINE_METHODS(SkillinfoDlg, ENGINE_METHOD(SkillinfoDlg, Show), ENGINE_METHOD(SkillinfoDlg, OnSkill))
ENGINE_NO_METHODS(SkillHelpDlg)
