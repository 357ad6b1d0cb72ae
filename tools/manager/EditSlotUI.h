#pragma once
#include "screens/inven/InvenSlot.h"

// A row of the operator tool's item list: the normal row click, then the
// record editor for the row's item.
class EditSlotUI : public InvenSlot {
    ENGINE_COMPONENT(EditSlotUI, InvenSlot)
public:
    void OnClick() override;
};
