/*
 * Refreshes a ranking row by hiding all its marks, then showing the second and third again only
 * when the row's "Chai" value is 0.
 */
#include "screens/dungeon/Dugion3Slot.h"

#include "ui/ScrollListUI.h"

bool Dugion3Slot::UpdateData() {
    for (auto& v : m_gValue)
        if (auto* g = v.Get()) g->SetActive(false);
    const ScrollListUI* list = m_gList.Get();
    if (list && list->GetInt(m_nNumber, "Chai") == 0)
        for (std::size_t i : {1u, 2u})
            if (i < m_gValue.size())
                if (auto* g = m_gValue[i].Get()) g->SetActive(true);
    return SlotItemUI::UpdateData();
}

ENGINE_NO_METHODS(Dugion3Slot)
