#include "screens/skill/AutoSkillDlg.h"

#include "battle/ZQSkillManager.h"
#include "data/ZQHeroManager.h"
#include "engine/Log.h"
#include "ui/ViewBuilder.h"

void AutoSkillDlg::StopAutbtn() {
    if (auto* hero = ZQHeroManager::Instance()) hero->m_bAutoPlay = false;
    if (auto* skills = ZQSkillManager::Instance()) skills->StopAutoPlay();
    engine::Log::Info("auto skill stopped");
}

void AutoSkillDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<AutoSkillDlg> v(root);
    v.Node("View").Visible();
}

ENGINE_NO_METHODS(AutoSkillDlg)
