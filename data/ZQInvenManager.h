#pragma once
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "ui/ZQManager.h"

// The player's whole item state: one record per row of the item sheet.
class ZQInvenManager : public ZQManager<ZQInvenManager> {
    ENGINE_COMPONENT(ZQInvenManager, ZQManager<ZQInvenManager>)
public:
    // The record of item id n sits at position n - 1.
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_nInvenDB;
    // The selected skill loadout, the one the battle casts from; an empty
    // entry is a slot without a skill.
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> ActiveSkill;

    // The record of an item id, or nothing.
    ZQStruct::SLOTITEM* GetItem(int id) const {
        if (id < 1 || static_cast<std::size_t>(id) > m_nInvenDB.size()) return nullptr;
        return m_nInvenDB[static_cast<std::size_t>(id - 1)].get();
    }

    // The daily reset of the item records.
    void TodayFunction();
};
