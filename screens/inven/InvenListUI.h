#pragma once
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "ui/SubWindow.h"

// The item list window: rows from its item list.
class InvenListUI : public SubWindow<InvenListUI> {
    ENGINE_COMPONENT(InvenListUI, SubWindow<InvenListUI>)
public:
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_kList;

    // Rebuilds its rows.
    void UpdateData() override;
};
