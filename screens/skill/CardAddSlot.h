#pragma once
#include <array>

#include "engine/ui/Text.h"
#include "ui/PopupWindow.h"
#include "ui/SlotItemUI.h"
#include "ui/WindowUIX.h"
#include "ui/ZQImage.h"

// A row of the card acquisition table: up to four cards, one per element,
// each taken once after the hero reaches the row's level.
class CardAddSlot : public SlotItemUI {
    ENGINE_COMPONENT(CardAddSlot, SlotItemUI)
public:
    static constexpr int kElements = 4;  // Fire, Water, Wind, Land

    std::array<engine::Handle<ZQImage>, kElements> RImage;
    std::array<engine::Handle<engine::Text>, kElements> kText;
    // The cover of a row not reached yet.
    engine::Handle<engine::GameObject> m_gEmpty;

    bool UpdateData() override;
    // The take buttons, by element.
    void OnBtn(int num);

    // The card record an element cell names; null for an empty cell or an
    // unknown title.
    ZQStruct::SLOTITEM* Card(int num) const;
    bool Reached() const;
    // A card taken from the table carries 10 more in its raw use integer.
    static bool Taken(const ZQStruct::SLOTITEM& rec) { return rec.RawUsed() > 9; }
};

// The window of the card acquisition table.
class SkillCardAddDlg : public WindowUIX<SkillCardAddDlg> {
    ENGINE_COMPONENT(SkillCardAddDlg, WindowUIX<SkillCardAddDlg>)
public:
    static void BuildView(engine::GameObject& root);
};

// The chances of the skill-card summon's tiers.
class SkillRateDlg : public PopupWindow<SkillRateDlg> {
    ENGINE_COMPONENT(SkillRateDlg, PopupWindow<SkillRateDlg>)
public:
    static void BuildView(engine::GameObject& root);
};
