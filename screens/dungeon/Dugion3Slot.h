#pragma once
#include <vector>

#include "ui/SlotItemUI.h"

// A row of the dungeon ranking: the marks of a row level with the one above
// ("Chai", the score gap, is 0).
class Dugion3Slot : public SlotItemUI {
    ENGINE_COMPONENT(Dugion3Slot, SlotItemUI)
public:
    std::vector<engine::Handle<engine::GameObject>> m_gValue;

    bool UpdateData() override;
};
