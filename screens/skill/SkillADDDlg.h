#pragma once
#include "engine/ui/Text.h"
#include "ui/WindowUIX.h"

// Buys the loadout bar's next slot for emeralds.
class SkillADDDlg : public WindowUIX<SkillADDDlg> {
    ENGINE_COMPONENT(SkillADDDlg, WindowUIX<SkillADDDlg>)
public:
    engine::Handle<engine::Text> m_Title;
    engine::Handle<engine::Text> m_kPrice;
    // Emerald price of the next slot.
    int Coin = 0;
    // The player level at which it opens by itself.
    int Level = 0;

    void Open() override;
    void UpdateData() override;
    // The buy button: pays, then opens the slot; the window closes either way.
    void OnClick();

    static void BuildView(engine::GameObject& root);
};
