#include "data/ZQHeroManager.h"

#include <algorithm>

#include "battle/GamePlay.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "screens/reward/ScrollADDlg.h"

void ZQHeroManager::TodayFunction() {
    auto* page = GamePlay::Instance();
    if (!page) return;
    ScrollADDlg::TodayCheck();
    for (const char* key : {"수련동굴", "WeaponGachaADLimt", "AcceryGachaADLimt", "SkillGachaADLimt", "ADMOBManagerCount"})
        ZQPlayerPrefs::SetString(key, "0");
    if (auto* inven = ZQInvenManager::Instance()) inven->TodayFunction();
    page->m_bToday = true;
    // attendance: the next day becomes claimable; a finished cycle starts again
    auto open = std::find(DailyReward.begin(), DailyReward.end(), 0);
    if (open != DailyReward.end()) {
        *open = 1;
    } else if (!DailyReward.empty()) {
        std::fill(DailyReward.begin(), DailyReward.end(), 0);
        DailyReward[0] = 1;
    }
}

ENGINE_NO_METHODS(ZQHeroManager)
