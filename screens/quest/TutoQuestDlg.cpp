#include "screens/quest/TutoQuestDlg.h"

#include "data/ZQInvenManager.h"
#include "tools/GameEditTool.h"

bool TutoQuestDlg::IsTuto() {
    if (GameEditTool::IsSuperUser()) return false;
    auto* inven = ZQInvenManager::Instance();
    auto* rec = inven ? inven->GetItem(310) : nullptr;
    return rec && rec->NLevel() < 2;
}

ZQStruct::SLOTITEM* TutoQuestDlg::m_Item() const {
    // a position off the chain is no quest
    if (m_point < 0 || static_cast<std::size_t>(m_point) >= m_List.size()) return nullptr;
    return m_List[static_cast<std::size_t>(m_point)].get();
}

bool TutoQuestDlg::IsTutoOpen(int item) const {
    if (GameEditTool::IsSuperUser()) return true;
    const ZQStruct::SLOTITEM* cur = m_Item();
    return cur && cur->NItem() >= item;
}

ENGINE_NO_METHODS(TutoQuestDlg)
