#include "screens/quest/TutoQuestDlg.h"

#include "data/ZQInvenManager.h"
#include "tools/GameEditTool.h"

bool TutoQuestDlg::IsTuto() {
    if (GameEditTool::IsSuperUser()) return false;
    auto* inven = ZQInvenManager::Instance();
    auto* rec = inven ? inven->GetItem(310) : nullptr;
    return rec && rec->NLevel() < 2;
}

ENGINE_NO_METHODS(TutoQuestDlg)
