#include "screens/skill/AutoSkillDlg.h"

#include "battle/ZQSkillManager.h"
#include "data/ZQHeroManager.h"
#include "engine/Log.h"

void AutoSkillDlg::StopAutbtn() {
    if (auto* hero = ZQHeroManager::Instance()) hero->m_bAutoPlay = false;
    if (auto* skills = ZQSkillManager::Instance()) skills->StopAutoPlay();
    engine::Log::Info("auto skill stopped");
}

ENGINE_NO_METHODS(AutoSkillDlg)
