#pragma once
#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"

// The skill id a skill row shows now ("ID", else "Item"); 0 for none. Unlike
// the row's kept m_nItemID, a row emptied since reads 0.
inline int RowSkillID(const SlotItemUI& row) {
    const ScrollListUI* list = row.m_gList.Get();
    if (!list) return 0;
    const int id = list->GetInt(row.m_nNumber, "ID");
    return id > 0 ? id : list->GetInt(row.m_nNumber, "Item");
}
