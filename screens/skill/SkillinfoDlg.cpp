#include "screens/skill/SkillinfoDlg.h"

#include <string>

#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "ui/MainUI.h"
#include "ui/ValueUI.h"
#include "ui/ViewBuilder.h"

void SkillinfoDlg::Show(int ItemID) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(ItemID) : nullptr;
    if (!rec) {
        engine::Log::Warning("skill info: no item " + std::to_string(ItemID));
        return;
    }
    ValueUI::g_SelectSlotItem = rec;
    if (SkillinfoDlg* w = Instance()) w->Open();
}

void SkillinfoDlg::OnSkill() {
    auto* ui = MainUI::Instance();
    engine::GameObject* g = ui ? ZQLib::Search(ui->gameObject(), "SkillCardLearnDlg") : nullptr;
    BaseUI* w = g ? g->GetComponent<BaseUI>() : nullptr;
    if (!w) {
        engine::Log::Warning("skill info: the scene has no SkillCardLearnDlg");
        return;
    }
    w->Open();
}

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

ENGINE_METHODS(SkillinfoDlg, ENGINE_METHOD(SkillinfoDlg, OnSkill))
ENGINE_NO_METHODS(SkillHelpDlg)
