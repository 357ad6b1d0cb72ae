#include "screens/skill/AutoSkillDlg.h"

#include "data/ZQHeroManager.h"
#include "engine/Log.h"

void AutoSkillDlg::StopAutbtn() {
    if (auto* hero = ZQHeroManager::Instance()) hero->AutoPlay = 0;
    engine::Log::Info("auto skill stopped");
}

ENGINE_NO_METHODS(AutoSkillDlg)
