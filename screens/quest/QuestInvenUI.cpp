/*
 * Fills the quest list from one of three ready-made views of the inventory manager, chosen by the
 * tab number. KindOf gives the matching record type, so both have to agree on what each tab means.
 */
#include "screens/quest/QuestInvenUI.h"

#include "data/ZQInvenManager.h"

std::string_view QuestInvenUI::KindOf(int tab) {
    switch (tab) {
        case DAY: return ZQStruct::ItemKind::DayQuest;
        case LOOF: return ZQStruct::ItemKind::LoofQuest;
        case ACHIEVE: return ZQStruct::ItemKind::Quest;
        default: return {};
    }
}

// The list is cleared first, so without a manager it is empty rather than stale. A tab number
// other than LOOF or ACHIEVE shows the daily quests.
void QuestInvenUI::UpDateInven() {
    m_kList.clear();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return;
    const ZQInvenManager::ItemList* view = m_nSelectNumber == LOOF      ? &inven->LoofQuest
                                           : m_nSelectNumber == ACHIEVE ? &inven->Quest
                                                                        : &inven->DayQuest;
    m_kList = *view;
    SetScroll();
}

ENGINE_NO_METHODS(QuestInvenUI)
