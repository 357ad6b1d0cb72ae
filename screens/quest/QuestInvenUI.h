#pragma once
#include <string_view>

#include "screens/inven/InvenListUI.h"

// The quest list of the quest window: the records of its open tab.
class QuestInvenUI : public InvenListUI {
    ENGINE_COMPONENT(QuestInvenUI, InvenListUI)
public:
    enum TAB { DAY = 0, LOOF = 1, ACHIEVE = 2 };
    static constexpr int kTabs = 3;

    // The open tab: 0 daily, 1 repeating, 2 achievements.
    int m_nSelectNumber = DAY;

    // The whole view of the open tab, in its order.
    void UpDateInven() override;

    // The row type word of a tab's records; empty for no tab.
    static std::string_view KindOf(int tab);
};
