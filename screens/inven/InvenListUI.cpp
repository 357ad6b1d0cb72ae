#include "screens/inven/InvenListUI.h"

#include <string>

#include "data/ZQInvenManager.h"
#include "ui/SlotItemUI.h"

void InvenListUI::UpdateData() {
    if (auto* list = m_gScrollList.Get()) {
        if (!m_kList.empty()) {
            if (!m_OwnKind) m_OwnKind = list->m_Type;
            list->m_Type = ScrollListUI::TYPE::LIST;
            // the delegates read the item list as it is at each rebuild
            engine::Handle<InvenListUI> self(this);
            list->GetListCount = [self] { return self ? static_cast<int>(self->m_kList.size()) : 0; };
            list->GetListColumnCount = [] { return 1; };
            list->GetListColumn = [](int) { return std::string("ID"); };
            list->GetListValue = [self](int row, int) {
                if (!self || row < 0 || static_cast<std::size_t>(row) >= self->m_kList.size()) return std::string("0");
                const auto& rec = self->m_kList[static_cast<std::size_t>(row)];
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
