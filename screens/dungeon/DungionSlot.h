#pragma once
#include "ui/SlotItemUI.h"

// A row of the cave and tower lists: its button clicks the row.
class DungionSlot : public SlotItemUI {
    ENGINE_COMPONENT(DungionSlot, SlotItemUI)
public:
    void OnBtn() { OnClick(); }
};
