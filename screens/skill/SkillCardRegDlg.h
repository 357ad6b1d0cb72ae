#pragma once
#include <memory>

#include "data/SLOTITEM.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/WindowUIX.h"
#include "ui/ZQImage.h"

// Puts some of one card's free cards into the fusion window's slots.
class SkillCardRegDlg : public WindowUIX<SkillCardRegDlg> {
    ENGINE_COMPONENT(SkillCardRegDlg, WindowUIX<SkillCardRegDlg>)
public:
    engine::Handle<engine::Text> m_kTitle;
    engine::Handle<engine::Text> m_kCount;
    engine::Handle<engine::Text> m_kCount2;
    engine::Handle<ZQImage> m_kItem;
    // Tinted with the skill's element.
    engine::Handle<ZQImage> m_kProperty;
    // Cards to place.
    int m_count = 1;
    // The card's inventory record.
    std::shared_ptr<ZQStruct::SLOTITEM> m_SlotItem;

    // Opens only for a card with free cards.
    void Show(int item);
    void UpdateData() override;
    void OnPluse1();
    void OnPluse10();
    void OnMax();
    void OnReg();

    static void BuildView(engine::GameObject& root);

private:
    int Free() const { return m_SlotItem ? m_SlotItem->SKCount : 0; }
    void Add(int n);
};
