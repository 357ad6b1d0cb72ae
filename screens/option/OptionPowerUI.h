#pragma once
#include "data/ZQEnum.h"
#include "screens/inven/InvenListUI.h"
#include "ui/ZQText.h"

// The reroll list of promotion option lines: the hero's page (kind
// USERGRADEPOWER) or a companion's lines (FRIENDGRADEPOWER1-4). Open lines
// are rerolled with dice, fixed lines kept.
class OptionPowerUI : public InvenListUI {
    ENGINE_COMPONENT(OptionPowerUI, InvenListUI)
public:
    static constexpr int kDicePerLine = 5;
    static constexpr int kTopGrade = 6;

    // The open-line count and the price.
    engine::Handle<ZQText> m_Text1, m_Text2;
    // The reroll button, shown while a line is open.
    engine::Handle<engine::GameObject> m_btn;
    int m_Group = 0;

    // Lines rerolled by the next reroll (NUsed 1), and all lines opened (NUsed above 0).
    int CheckCount() const;
    int CheckAllCount() const;
    // Dice: 5 per open line on the hero's page; 5 per fixed line plus 5 on a companion's.
    int GetPrice() const;
    void UpdateData() override;
    void SetType(ZQEnum::INVENTYPE kType);
    // The reroll button: a confirmation first when an open line holds a top-grade value.
    void OnClick();
    // Pays and rerolls every open line.
    void AddPowerFunction();
    void OnButtonClick(int num) override;

    bool IsUser() const { return NType == ZQEnum::INVENTYPE::USERGRADEPOWER; }

private:
    void ShowButton();
};
