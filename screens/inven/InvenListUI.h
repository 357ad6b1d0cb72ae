#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "ui/ScrollListUI.h"
#include "ui/SubWindow.h"

// The item list window: rows from its item list, or from its list's own
// kind while that is empty. Each row view is bound to the record it shows,
// so a change of the record refreshes the row.
class InvenListUI : public SubWindow<InvenListUI> {
    ENGINE_COMPONENT(InvenListUI, SubWindow<InvenListUI>)
public:
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_kList;
    // Rows are not bound to their records.
    bool m_DontSlotLink = false;

    // Rebuilds its rows.
    void UpdateData() override;
    // Binds the row view to the record of row `number`, once.
    void SetSlotUI(int number, SlotItemUI* slot) override;

    // The power column: the record's power and what one more level would give,
    // or its power with "MAX" when no level is left.
    static std::string NextValue(ZQStruct::SLOTITEM& rec);

private:
    // The list's kind before the item list first fed it.
    std::optional<ScrollListUI::TYPE> m_OwnKind;
};
