#pragma once
#include "ui/SlotItemUI.h"

// The row of every item list window; its row number is m_nNumber.
class InvenSlot : public SlotItemUI {
    ENGINE_COMPONENT(InvenSlot, SlotItemUI)
};
