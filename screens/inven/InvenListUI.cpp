#include "screens/inven/InvenListUI.h"

#include <array>
#include <string>

#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "ui/SlotItemUI.h"

namespace {

// The columns each record serves its row.
constexpr std::array<const char*, 2> kColumns = {"ID", "NextValue"};

}  // namespace

std::string InvenListUI::NextValue(ZQStruct::SLOTITEM& rec) {
    const ZQStruct::GITEMDATA* row = rec.ItemData();
    if (!row) return std::string();
    const double now = rec.EquipPower();
    // a scratch record: the real one must not move
    ZQStruct::SLOTITEM next;
    next.Copy(rec);
    const int level = ZQStruct::SLOTITEM::NextLevel(rec.NLevel());
    next.NLevel(level);
    if (row->MaxLevel > 0 && level > row->MaxLevel) {
        // at the top level 92's copy written at its maximum unlocks 93 and 94
        next.NLevel(row->MaxLevel);
        return engine::Format("{0:F1}% MAX", now);
    }
    const double then = next.EquipPower();
    try {
        if (!row->szFormat.empty())
            return engine::Format("{0}->{1}", engine::Format(row->szFormat, now), engine::Format(row->szFormat, then));
    } catch (const engine::FormatError& e) {
        engine::Log::Warning("item " + std::to_string(rec.NItem()) + ": value format \"" + row->szFormat +
                             "\" refused: " + e.what());
        return std::string();
    }
    if (row->DataType == 2) return engine::Format("{0:F1}%->{1:F1}%", now, then);
    return engine::Format("{0:F0}->{1:F0}", now, then);
}

void InvenListUI::UpdateData() {
    if (auto* list = m_gScrollList.Get()) {
        if (!m_kList.empty()) {
            if (!m_OwnKind) m_OwnKind = list->m_Type;
            list->m_Type = ScrollListUI::TYPE::LIST;
            // the delegates read the item list as it is at each rebuild
            engine::Handle<InvenListUI> self(this);
            list->GetListCount = [self] { return self ? static_cast<int>(self->m_kList.size()) : 0; };
            list->GetListColumnCount = [] { return static_cast<int>(kColumns.size()); };
            list->GetListColumn = [](int col) {
                return col >= 0 && static_cast<std::size_t>(col) < kColumns.size() ? std::string(kColumns[col])
                                                                                    : std::string();
            };
            list->GetListValue = [self](int row, int col) {
                if (!self || row < 0 || static_cast<std::size_t>(row) >= self->m_kList.size()) return std::string("0");
                const auto& rec = self->m_kList[static_cast<std::size_t>(row)];
                if (col == 1) return rec ? NextValue(*rec) : std::string();
                return std::to_string(rec ? rec->NItem() : 0);
            };
        } else if (m_OwnKind) {
            list->m_Type = *m_OwnKind;
            m_OwnKind.reset();
            list->GetListCount = nullptr;
            list->GetListColumnCount = nullptr;
            list->GetListColumn = nullptr;
            list->GetListValue = nullptr;
        }
    }
    SubWindow<InvenListUI>::UpdateData();
}

void InvenListUI::SetSlotUI(int number, SlotItemUI* slot) {
    if (m_DontSlotLink || !slot) return;
    const ScrollListUI* list = slot->m_gList.Get();
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!list || !inven) return;
    if (ZQStruct::SLOTITEM* rec = inven->GetItem(list->GetInt(number, "ID"))) rec->AddSlotUI(slot);
}

ENGINE_NO_METHODS(InvenListUI)
